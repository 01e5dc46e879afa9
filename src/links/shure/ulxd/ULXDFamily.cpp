#include "links/shure/ulxd/ULXDFamily.h"

#include "foundation/families/FamilyColors.h"
#include "foundation/settings/AppLanguage.h"
#include "links/family/FamilyRegistry.h"
#include "links/shure/common/ShureReceiverDescriptor.h"
#include "links/shure/ulxd/ULXDManager.h"

namespace {

FamilyFacts ulxdFacts()
{
    FamilyFacts facts;
    facts.raw = QStringLiteral("ulxd");
    facts.title = FamilyText::same(QStringLiteral("ULX-D"));
    facts.fullTitle = FamilyText::same(QStringLiteral("Shure ULX-D"));
    facts.welcomeHint = {QStringLiteral("Shure ULXD4 / 4D / 4Q vastuvõtjad"),
                         QStringLiteral("Shure ULXD4 / 4D / 4Q receivers")};
    facts.icon = QStringLiteral("mic.circle");
    facts.group = FamilyGroup::shure;
    // Its pages are explained in the Shure chapter.
    facts.manualAnchor = QStringLiteral("axient.ulxd");
    facts.sessionKeyPrefixes = {QStringLiteral("ulxd.")};
    facts.selfChecks = {{QStringLiteral("TELLARION_ULXD_TEST"), true}};
    return facts;
}

class ULXDDescriptor final : public ShureReceiverDescriptor
{
public:
    ULXDDescriptor()
        : ShureReceiverDescriptor(OtherSystemKind::ulxd, ulxdFacts())
    {
    }

    QString chipName() const override { return QStringLiteral("ULX-D"); }
    QColor carrierColor() const override { return FamilyColors::ulxd(); }
    QString spectrumSwitchKey() const override { return QStringLiteral("hub.showULXD"); }
    std::optional<int> rank(FamilyOrder order) const override
    {
        switch (order) {
        case FamilyOrder::coordination: return 4;
        case FamilyOrder::liveFeed: return 2;
        case FamilyOrder::backups: return 4;
        case FamilyOrder::planning: return 4;
        }
        return std::nullopt;
    }
    QList<FamilyPlannableModel> plannableModels() const override
    {
        return {{QStringLiteral("ULXD4"), QStringLiteral("ULXD4"), QStringLiteral("ULXD4"), 1},
                {QStringLiteral("ULXD4D"), QStringLiteral("ULXD4D"), QStringLiteral("ULXD4D"), 2},
                {QStringLiteral("ULXD4Q"), QStringLiteral("ULXD4Q"), QStringLiteral("ULXD4Q"), 4}};
    }
    QString removalText() const override
    {
        return L(
            "Vastuvõtja eemaldatakse ainult selle programmi nimekirjast koos kõigi kanalitega. Seadet ennast "
            "ei muudeta. Automaatne otsing seda tagasi ei lisa; uuesti kasutamiseks lisa see "
            "(Vastuvõtjad…).",
            "The receiver is removed only from this app’s list, together with all channels. The device "
            "itself is not changed. Automatic discovery will not add it back; to use it again, add it "
            "(Receivers…).");
    }
    QString importMaker() const override { return QStringLiteral("shure"); }
    QStringList importSeries() const override { return {QStringLiteral("ulxd"), QStringLiteral("ulx")}; }
    // Imported rows get two-channel receivers.
    std::optional<FamilyImportDevice> importDevice() const override
    {
        return FamilyImportDevice{QStringLiteral("ULXD4D"), QStringLiteral("ULXD4D")};
    }

protected:
    QString defaultModel(qsizetype channels) const override { return ULXRecordTable::product(channels); }
    QString removalModel() const override { return QStringLiteral("ULXD4"); }
    QString unknownTransmitter() const override { return QStringLiteral("UNKN"); }
};

} // namespace

namespace ULXDFamily {

void registerIn(FamilyRegistry& registry)
{
    registry.add(std::make_unique<ULXDDescriptor>(), []() -> Family& { return ULXDManager::shared(); });
}

} // namespace ULXDFamily
