#include "links/sennheiser/l6000/L6000Family.h"

#include "foundation/settings/AppLanguage.h"
#include "links/family/FamilyRegistry.h"
#include "links/sennheiser/l6000/ChargerManager.h"

namespace {

FamilyFacts l6000Facts()
{
    FamilyFacts facts;
    facts.raw = QStringLiteral("l6000");
    facts.title = FamilyText::same(QStringLiteral("L 6000"));
    facts.fullTitle = FamilyText::same(QStringLiteral("Sennheiser L 6000"));
    facts.welcomeHint = {QStringLiteral("L 6000 laadijad ja akud"),
                         QStringLiteral("L 6000 chargers and batteries")};
    facts.icon = QStringLiteral("battery.100.bolt");
    facts.group = FamilyGroup::sennheiser;
    facts.hiddenOnOfflineStation = false;
    facts.onByDefault = true;
    facts.manualAnchor = QStringLiteral("d6k.chargers");
    facts.sessionKeyPrefixes = {QStringLiteral("chargers.")};
    return facts;
}

class L6000Descriptor final : public FamilyDescriptor
{
public:
    L6000Descriptor()
        : FamilyDescriptor(OtherSystemKind::l6000, l6000Facts())
    {
    }

    bool hearsAccessChanges() const override { return true; }
    // Its typed addresses, removed chargers and aliases belong to the work.
    bool reloadsWithSession() const override { return true; }

    // A charger with a problem never counts as online, however recently heard.
    bool countsOnline(const FamilyDevice& device, const QDateTime& now) const override
    {
        return !device.error && device.lastSeen && device.lastSeen->msecsTo(now) < 20'000;
    }

    // Only chargers the manager holds are listed.
    std::optional<FamilyRemovalRow> removalRow(const QString& id,
                                               const std::optional<FamilyDeviceListing>& c) const override
    {
        Q_UNUSED(id);
        if (!c)
            return std::nullopt;
        return FamilyRemovalRow{c->name, QStringLiteral("L 6000 · ") + c->host};
    }
    QString removalText() const override
    {
        return L(
            "Laadija peidetakse selle programmi nimekirjast; laadijat ennast ei muudeta. Automaatne otsing "
            "seda tagasi ei too; uuesti näitamiseks: Lisa IP… → Näita eemaldatud laadijaid.",
            "The charger is hidden from this app’s list; the charger itself is not changed. Automatic "
            "discovery will not bring it back; to show it again: Add IP… → Show removed chargers.");
    }
};

} // namespace

namespace L6000Family {

void registerIn(FamilyRegistry& registry)
{
    registry.add(std::make_unique<L6000Descriptor>(), []() -> Family& { return ChargerManager::shared(); });
}

} // namespace L6000Family
