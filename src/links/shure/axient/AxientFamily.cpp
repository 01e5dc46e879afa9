#include "links/shure/axient/AxientFamily.h"

#include "foundation/families/FamilyColors.h"
#include "foundation/settings/AppLanguage.h"
#include "links/family/FamilyRegistry.h"
#include "links/shure/axient/AxientManager.h"
#include "links/shure/common/ShureReceiverDescriptor.h"

namespace {

FamilyFacts axientFacts()
{
    FamilyFacts facts;
    facts.raw = QStringLiteral("axient");
    facts.title = FamilyText::same(QStringLiteral("Axient Digital"));
    facts.fullTitle = FamilyText::same(QStringLiteral("Shure Axient Digital"));
    facts.welcomeHint = {QStringLiteral("Shure AD4D / AD4Q vastuvõtjad, AD/ADX saatjad"),
                         QStringLiteral("Shure AD4D / AD4Q receivers, AD/ADX transmitters")};
    facts.icon = QStringLiteral("mic.badge.xmark");
    facts.group = FamilyGroup::shure;
    facts.manualAnchor = QStringLiteral("axient.app");
    facts.manualSystem = {QStringLiteral("axient"), QStringLiteral("Shure")};
    facts.sessionKeyPrefixes = {QStringLiteral("axient.")};
    facts.selfChecks = {{QStringLiteral("TELLARION_AXIENT_TEST"), true}};
    return facts;
}

class AxientDescriptor final : public ShureReceiverDescriptor
{
public:
    AxientDescriptor()
        : ShureReceiverDescriptor(OtherSystemKind::axient, axientFacts())
    {
    }

    QString chipName() const override { return QStringLiteral("Axient Digital"); }
    QColor carrierColor() const override { return FamilyColors::axient(); }
    QString spectrumSwitchKey() const override { return QStringLiteral("hub.showAxient"); }
    std::optional<int> rank(FamilyOrder order) const override
    {
        switch (order) {
        case FamilyOrder::coordination: return 3;
        case FamilyOrder::liveFeed: return 3;
        case FamilyOrder::backups: return 3;
        case FamilyOrder::planning: return 3;
        }
        return std::nullopt;
    }
    QList<FamilyPlannableModel> plannableModels() const override
    {
        return {{QStringLiteral("AD4D"), QStringLiteral("AD4D"), QStringLiteral("AD4D"), 2},
                {QStringLiteral("AD4Q"), QStringLiteral("AD4Q"), QStringLiteral("AD4Q"), 4}};
    }
    QString removalText() const override
    {
        return L(
            "Vastuvõtja eemaldatakse ainult selle programmi nimekirjast koos kõigi kanalitega. Seadet ennast "
            "ei muudeta. Automaatne otsing seda tagasi ei lisa; uuesti kasutamiseks lisa see (Lisa "
            "vastuvõtjaid…).",
            "The receiver is removed only from this app’s list, together with all channels. The device "
            "itself is not changed. Automatic discovery will not add it back; to use it again, add it (Add "
            "receivers…).");
    }
    QString importMaker() const override { return QStringLiteral("shure"); }
    QStringList importSeries() const override
    {
        return {QStringLiteral("axientdigital"), QStringLiteral("ad4"), QStringLiteral("adx")};
    }
    // Imported rows get two-channel receivers.
    std::optional<FamilyImportDevice> importDevice() const override
    {
        return FamilyImportDevice{QStringLiteral("AD4D"), QStringLiteral("AD4D")};
    }

protected:
    QString defaultModel(qsizetype channels) const override { return AXRecordTable::product(channels); }
    QString removalModel() const override { return QStringLiteral("AD4"); }
    QString unknownTransmitter() const override { return QStringLiteral("UNKNOWN"); }
};

} // namespace

namespace AxientFamily {

void registerIn(FamilyRegistry& registry)
{
    registry.add(std::make_unique<AxientDescriptor>(), []() -> Family& { return AxientManager::shared(); });
}

} // namespace AxientFamily
