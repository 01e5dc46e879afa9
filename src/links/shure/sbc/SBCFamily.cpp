#include "links/shure/sbc/SBCFamily.h"

#include "foundation/settings/AppLanguage.h"
#include "links/family/FamilyRegistry.h"
#include "links/shure/sbc/SBCManager.h"
#include "links/shure/sbc/SBCViewRules.h"

namespace {

FamilyFacts sbcFacts()
{
    FamilyFacts facts;
    facts.raw = QStringLiteral("sbc");
    facts.title = {QStringLiteral("Shure laadijad"), QStringLiteral("Shure chargers")};
    facts.sidebarTitle = {QStringLiteral("Laadijad"), QStringLiteral("Chargers")};
    facts.welcomeHint = {QStringLiteral("SBRC, SBC840, SBC220/240 võrgulaadijad"),
                         QStringLiteral("SBRC, SBC840, SBC220/240 networked chargers")};
    facts.icon = QStringLiteral("battery.100percent.bolt");
    facts.group = FamilyGroup::shure;
    facts.hiddenOnOfflineStation = false;
    // Its pages are explained in the Shure chapter.
    facts.manualAnchor = QStringLiteral("axient.sbc");
    facts.sessionKeyPrefixes = {QStringLiteral("sbc.")};
    facts.selfChecks = {{QStringLiteral("TELLARION_SBC_TEST"), true}};
    return facts;
}

class SBCDescriptor final : public FamilyDescriptor
{
public:
    SBCDescriptor()
        : FamilyDescriptor(OtherSystemKind::sbc, sbcFacts())
    {
    }

    bool countsOnline(const FamilyDevice& device, const QDateTime& now) const override
    {
        return SBCViewRules::isLive(device.connected, device.lastSeen, now);
    }

    std::optional<FamilyRemovalRow> removalRow(const QString& id,
                                               const std::optional<FamilyDeviceListing>& c) const override
    {
        const QString chargerId = c ? c->id : id;
        const QString where =
            chargerId.startsWith(SBCManager::kSimulatorPrefix) ? L("simulaator", "simulator") : chargerId;
        return FamilyRemovalRow{c ? c->name : id,
                                (c && !c->model.isEmpty() ? c->model : QStringLiteral("Shure")) +
                                    QStringLiteral(" · ") + where};
    }
    QString removalText() const override
    {
        return L(
            "Laadija eemaldatakse ainult selle programmi nimekirjast; laadijat ennast ei muudeta. Automaatne "
            "otsing seda tagasi ei lisa; uuesti kasutamiseks lisa see (Laadijad…).",
            "The charger is removed only from this app’s list; the charger itself is not changed. Automatic "
            "discovery will not add it back; to use it again, add it (Chargers…).");
    }
};

} // namespace

namespace SBCFamily {

void registerIn(FamilyRegistry& registry)
{
    registry.add(std::make_unique<SBCDescriptor>(), []() -> Family& { return SBCManager::shared(); });
}

} // namespace SBCFamily
