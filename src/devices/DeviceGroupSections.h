#pragma once

#include "devices/DeviceGroupStore.h"
#include "records/zadezavu/MobileDevice.h"

#include <QList>
#include <QSet>
#include <QString>
#include <optional>

/// The key under which groups list a device: its serial, or "uid:" and the
/// device id for a device without one.
[[nodiscard]] QString groupMemberKey(const MobileDevice& device);

/// One section of a grouped device list; no group for the devices in none.
struct DeviceGroupSection
{
    std::optional<DeviceGroup> group;
    QList<MobileDevice> devices;

    /// The group's id as canonical upper-case text, or "ungrouped".
    [[nodiscard]] QString key() const;
};

/// The note over a bulk-edit control naming the devices it changes: of the
/// group, of all devices the list shows, or of the ungrouped ones, with the
/// type filter when there is one.
[[nodiscard]] QString deviceScopeNote(qsizetype count, const std::optional<DeviceGroup>& group,
                                      bool allDevices, const QString& typeFilter);

/// One section per group in the groups' order, each with the devices (in
/// their given order) it lists, a device going only to the first group that
/// lists it; then always a last section without a group for the rest, even
/// when it is empty.
[[nodiscard]] QList<DeviceGroupSection> deviceGroupSections(const QList<MobileDevice>& devices,
                                                            const QList<DeviceGroup>& groups);

/// The collapsed sections of a grouped table, stored as one text of section
/// keys, sorted and joined with ",".
namespace CollapsedGroups {
inline constexpr auto kUngrouped = "ungrouped";
/// The keys of the stored text, empty pieces dropped. Group ids stored in
/// lower case by earlier versions read as the upper-case keys they are now,
/// so groups folded then stay folded.
[[nodiscard]] QSet<QString> set(const QString& raw);
/// raw with key added (collapsed) or removed, sorted and joined again.
[[nodiscard]] QString toggled(const QString& raw, const QString& key, bool collapsed);
} // namespace CollapsedGroups
