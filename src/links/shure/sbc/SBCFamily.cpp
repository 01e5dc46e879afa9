#include "links/shure/sbc/SBCFamily.h"

#include "foundation/settings/AppLanguage.h"
#include "links/family/FamilyRegistry.h"
#include "links/shure/sbc/SBCManager.h"
#include "links/shure/sbc/SBCViewRules.h"

namespace {

class SBCDescriptor final : public FamilyDescriptor
{
public:
    SBCDescriptor()
        : FamilyDescriptor(OtherSystemKind::sbc)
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
