#include "links/dante/network/DanteFamily.h"

#include "links/dante/network/DanteManager.h"
#include "links/family/FamilyRegistry.h"

namespace {

class DanteDescriptor final : public FamilyDescriptor
{
public:
    DanteDescriptor()
        : FamilyDescriptor(OtherSystemKind::dante)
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
