#pragma once

#include "devices/DeviceGroupStore.h"
#include "records/zadezavu/MobileDevice.h"

#include <QList>
#include <QString>
#include <optional>

class StationRead;
class StationWrites;

/// What the Device View decides without widgets: the connection count, the
/// drop of a device onto another, the rename chain over the visible tiles
/// and the collapse state of its groups.
namespace DeviceTilesRules {

/// One stored text for the collapsed groups of every station.
inline constexpr auto kCollapsedKey = "groupsCollapsed.deviceView";

/// "C / N connected" / "C / N ühendatud".
[[nodiscard]] QString connectionCount(const QList<MobileDevice>& devices);
/// The width handed to the other families' sections: 170, 215, 275 (size clamped).
[[nodiscard]] double tileWidth(qint64 size);

/// A dropped text as a device id: an optional sign, then decimal digits
/// only (nothing for "12a", "" or a number beyond 64 bits).
[[nodiscard]] std::optional<qint64> droppedId(const QString& text);
/// Moves the dragged device into the target's group (or out of every group
/// when the target has none) when the station has groups and the two differ,
/// then moves it to the target's place in the station's order.
void dropDevice(StationWrites& writes, DeviceGroupStore& groups, qint64 dragged, qint64 target);

/// The device whose name editor opens after a Tab (+1) or Shift-Tab (-1) in
/// `from`'s; nothing at either end (no wrap) or when `from` is not shown.
[[nodiscard]] std::optional<qint64> renameStep(const QList<qint64>& visibleOrder, qint64 from, int step);

/// The stored text that collapses every group of the station and the
/// ungrouped section (sorted keys), or expands all (empty).
[[nodiscard]] QString allGroups(const QList<DeviceGroup>& groups, bool collapsed);
/// When a change of the stored text moved two or more keys at once: fold
/// (true) or open (false) every tile section too; else nothing.
[[nodiscard]] std::optional<bool> sectionsFollow(const QString& before, const QString& after);

} // namespace DeviceTilesRules

#include "zadezavu/shell/tiles/TileSummary.h"

/// What a station knows about its devices beyond their records, for the
/// summaries of the tile sections.
class StoreDeviceFacts final : public TileSummary::DeviceFacts
{
public:
    explicit StoreDeviceFacts(const StationRead& store)
        : m_store(store)
    {
    }
    [[nodiscard]] std::optional<QString> firmwareWarning(const MobileDevice& device) const override;
    [[nodiscard]] std::optional<int> interferenceLevel(const MobileDevice& device) const override;

private:
    const StationRead& m_store;
};
