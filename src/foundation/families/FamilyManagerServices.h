#pragma once

#include "foundation/families/OtherSystemKind.h"
#include "links/family/FamilyRecords.h"

#include <QStringList>
#include <functional>
#include <optional>

/// What the link manager of a device family offers the family switchboard
/// and the pages that show the family: the switch, the viewer count and the
/// removal of devices.
class FamilyManagerService
{
public:
    virtual ~FamilyManagerService();
    /// Re-reads the family's switch and mode and starts or stops its network
    /// work to match. GUI thread; never fails.
    virtual void accessChanged() = 0;

    /// One party more that wants the family's live values (a tile section, a
    /// page). The first one starts or wakes the family's work the family's
    /// own way (only while it is switched on and not offline). GUI thread.
    virtual void viewerArrived();
    /// One party less, never counted below 0. When none is left (also when
    /// none was counted) the family stops or idles its work again.
    virtual void viewerLeft();
    [[nodiscard]] virtual int viewerCount() const { return m_viewers; }
    /// The device the manager lists under `id` (planned "offline-…" ones
    /// included); nothing when it holds no such device.
    [[nodiscard]] virtual std::optional<FamilyDeviceListing> listedDevice(const QString& id) const
    {
        Q_UNUSED(id);
        return std::nullopt;
    }
    /// Forgets real devices (hosts or device ids as the family keys them) so
    /// that discovery does not bring them back (simulated devices aside);
    /// no device is contacted.
    virtual void removeDevices(const QStringList& ids) { Q_UNUSED(ids); }

protected:
    /// The first viewer arrived (the count went from 0 to 1).
    virtual void firstViewerArrived() {}
    /// No viewer is left.
    virtual void lastViewerLeft() {}

private:
    int m_viewers = 0;
};

/// How the family switchboard reaches the link managers without depending
/// on them: each manager registers a provider of its shared instance (the
/// provider creates it on first use). The Digital 6000, EW-DX, L 6000 and
/// Dante managers are called directly after their family's switch or mode
/// changed; the other families follow OtherSystems::accessChanged.
namespace FamilyManagerServices {

/// Returns the family's shared manager, creating it if needed.
using Provider = std::function<FamilyManagerService&()>;

/// Registers the family's manager; an empty provider removes it. GUI thread.
void setProvider(OtherSystemKind kind, Provider provider);
/// Calls accessChanged() on the family's manager; false when none is
/// registered. GUI thread.
bool notifyAccessChanged(OtherSystemKind kind);
/// The family's registered manager (created if needed); nullptr when none
/// is registered. GUI thread.
[[nodiscard]] FamilyManagerService* service(OtherSystemKind kind);

} // namespace FamilyManagerServices
