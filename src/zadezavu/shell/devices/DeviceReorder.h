#pragma once

#include "devices/DeviceGroupStore.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <optional>

class StationRead;
class StationWrites;
struct MobileDevice;

/// The application's own order of a station's devices and its groups, taken
/// before a reorder so an undo step can put them back. The window's undo
/// stack (a widget matter) holds the steps; this is their widget-free part.
namespace DeviceReorder {

struct Snapshot
{
    QList<qint64> order;
    QList<DeviceGroup> groups;
    QString groupsKey;
    friend bool operator==(const Snapshot&, const Snapshot&) = default;
};

/// The store's device order and the groups under its groups key now.
[[nodiscard]] Snapshot snapshot(const StationRead& store);
/// Puts order and groups back (the groups under the snapshot's key).
void restore(const Snapshot& snapshot, StationWrites& writes);
/// The ids whose place differs between two orders (in the order `to`).
[[nodiscard]] QList<qint64> movedIds(const QList<qint64>& from, const QList<qint64>& to);
/// The groups after the member keys joined the group into (none: left every
/// group): a member that group already lists keeps its place in it, so a
/// move inside a group leaves the group as it was; it leaves every other
/// group; a newcomer joins at the end.
[[nodiscard]] QList<DeviceGroup> regrouped(QList<DeviceGroup> groups, const QStringList& members,
                                           const std::optional<QUuid>& into);
/// The device that rows dropped at the end of a section go after: the
/// section's last device (in the given order) that is not among ids; none
/// when the section holds no other device or the group is not among groups.
/// group: the section's group, none for the section without a group.
[[nodiscard]] std::optional<qint64> groupEndAnchor(const QList<MobileDevice>& devices,
                                                   const QList<DeviceGroup>& groups, const QList<qint64>& ids,
                                                   const std::optional<QUuid>& group);
/// "Järjekorra muutmine" / "Reorder devices".
[[nodiscard]] QString undoName();

} // namespace DeviceReorder
