#pragma once

#include "devices/DeviceGroupStore.h"
#include "zadezavu/records/MobileDevice.h"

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

    /// The group's id as text, or "ungrouped".
    [[nodiscard]] QString key() const;
};

/// One section per group in the groups' order, each with the devices (in
/// their given order) it lists, a device going only to the first group that
/// lists it; then always a last section without a group for the rest, even
/// when it is empty.
[[nodiscard]] QList<DeviceGroupSection> deviceGroupSections(const QList<MobileDevice>& devices,
                                                            const QList<DeviceGroup>& groups);

/// The collapsed sections of a grouped table, stored as one comma-joined
/// text of section keys.
namespace CollapsedGroups {
inline constexpr auto kUngrouped = "ungrouped";
[[nodiscard]] QSet<QString> set(const QString& raw);
/// raw with key added (collapsed) or removed; every other key kept.
[[nodiscard]] QString toggled(const QString& raw, const QString& key, bool collapsed);
} // namespace CollapsedGroups
