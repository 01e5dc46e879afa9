#include "links/dante/network/DanteFamily.h"

#include "links/dante/network/DanteManager.h"
#include "links/family/FamilyRegistry.h"

namespace {

FamilyFacts danteFacts()
{
    FamilyFacts facts;
    facts.raw = QStringLiteral("dante");
    facts.title = FamilyText::same(QStringLiteral("Dante"));
    facts.welcomeHint = {QStringLiteral("Dante võrgu seadmed (ainult vaatamine)"),
                         QStringLiteral("Dante network devices (view only)")};
    facts.icon = QStringLiteral("point.3.connected.trianglepath.dotted");
    facts.hiddenOnOfflineStation = false;
    facts.readOnly = true;
    facts.sessionKeyPrefixes = {QStringLiteral("dante.readRouting")};
    return facts;
}

class DanteDescriptor final : public FamilyDescriptor
{
public:
    DanteDescriptor()
        : FamilyDescriptor(OtherSystemKind::dante, danteFacts())
    {
    }

    bool hearsAccessChanges() const override { return true; }

    // A device is listed only while the network announces it.
    bool countsOnline(const FamilyDevice& device, const QDateTime& now) const override
    {
        Q_UNUSED(device);
        Q_UNUSED(now);
        return true;
    }

    // The family is read only: its devices are not removed.
    bool removable() const override { return false; }
};

} // namespace

namespace DanteFamily {

void registerIn(FamilyRegistry& registry)
{
    registry.add(std::make_unique<DanteDescriptor>(), []() -> Family& { return DanteManager::shared(); });
}

} // namespace DanteFamily
