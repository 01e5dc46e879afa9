#include "zadezavu/shell/devices/DeviceReorder.h"

#include "devices/DeviceGroupSections.h"
#include "foundation/settings/AppLanguage.h"
#include "zadezavu/store/StationIdentity.h"
#include "zadezavu/store/StationRead.h"
#include "zadezavu/store/StationWrites.h"
#include "zadezavu/store/operations/PreferenceWrites.h"

DeviceReorder::Snapshot DeviceReorder::snapshot(const StationRead& store)
{
    Snapshot taken;
    for (const MobileDevice& device : store.devices())
        taken.order.append(device.id);
    taken.groupsKey = StationIdentity::groupsKey(store);
    if (!taken.groupsKey.isEmpty())
        taken.groups = DeviceGroupStore::shared().groups(taken.groupsKey);
    return taken;
}

void DeviceReorder::restore(const Snapshot& snapshot, StationWrites& writes)
{
    if (!snapshot.groupsKey.isEmpty())
        DeviceGroupStore::shared().setGroups(snapshot.groupsKey, snapshot.groups);
    writes.preferences().setDeviceOrder(snapshot.order);
}

QList<qint64> DeviceReorder::movedIds(const QList<qint64>& from, const QList<qint64>& to)
{
    QList<qint64> moved;
    for (qsizetype i = 0; i < to.size(); ++i)
        if (i >= from.size() || from[i] != to[i])
            moved.append(to[i]);
    return moved;
}

QList<DeviceGroup> DeviceReorder::regrouped(QList<DeviceGroup> groups, const QStringList& members,
                                            const std::optional<QUuid>& into)
{
    for (DeviceGroup& group : groups) {
        const bool target = into && group.id == *into;
        for (const QString& member : members) {
            if (!target)
                group.members.removeAll(member);
            else if (!group.members.contains(member))
                group.members.append(member);
        }
    }
    return groups;
}

std::optional<qint64> DeviceReorder::groupEndAnchor(const QList<MobileDevice>& devices,
                                                    const QList<DeviceGroup>& groups,
                                                    const QList<qint64>& ids,
                                                    const std::optional<QUuid>& group)
{
    for (const DeviceGroupSection& section : deviceGroupSections(devices, groups)) {
        if ((section.group ? std::optional<QUuid>(section.group->id) : std::nullopt) != group)
            continue;
        for (auto it = section.devices.crbegin(); it != section.devices.crend(); ++it)
            if (!ids.contains(it->id))
                return it->id;
        return std::nullopt;
    }
    return std::nullopt;
}

QString DeviceReorder::undoName()
{
    return L("Järjekorra muutmine", "Reorder devices");
}
