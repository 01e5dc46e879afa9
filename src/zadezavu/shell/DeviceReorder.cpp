/*
 * Copies a station's device order and groups into one value and writes them back, while movedIds()
 * works on two plain id lists.
 */
#include "zadezavu/shell/DeviceReorder.h"

#include "foundation/settings/AppLanguage.h"
#include "zadezavu/store/ZadezavuStore.h"

DeviceReorder::Snapshot DeviceReorder::snapshot(const ZadezavuStore& store)
{
    Snapshot taken;
    for (const MobileDevice& device : store.devices())
        taken.order.append(device.id);
    taken.groupsKey = store.groupsKey();
    if (!taken.groupsKey.isEmpty())
        taken.groups = DeviceGroupStore::shared().groups(taken.groupsKey);
    return taken;
}

void DeviceReorder::restore(const Snapshot& snapshot, ZadezavuStore& store)
{
    // An empty key means snapshot() read no groups, so only the device order goes back.
    if (!snapshot.groupsKey.isEmpty())
        DeviceGroupStore::shared().setGroups(snapshot.groupsKey, snapshot.groups);
    store.setDeviceOrder(snapshot.order);
}

QList<qint64> DeviceReorder::movedIds(const QList<qint64>& from, const QList<qint64>& to)
{
    QList<qint64> moved;
    // Compares place by place, so one move marks every row it shifts: 1, 2, 3 to 3, 1, 2 returns
    // all three ids.
    for (qsizetype i = 0; i < to.size(); ++i)
        if (i >= from.size() || from[i] != to[i])
            moved.append(to[i]);
    return moved;
}

QString DeviceReorder::undoName()
{
    return L("Järjekorra muutmine", "Reorder devices");
}
