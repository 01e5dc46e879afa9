#include "ui/zadezavu/DeviceReorderCommand.h"

#include "devices/DeviceGroupSections.h"
#include "foundation/kit/ToastCenter.h"
#include "foundation/settings/AppLanguage.h"
#include "ui/kit/input/WindowUndo.h"
#include "ui/zadezavu/DeviceReorderKit.h"
#include "zadezavu/store/ZadezavuStore.h"

#include <QUndoStack>

namespace {

QList<qint64> reorderCurrentOrder(const ZadezavuStore& store)
{
    QList<qint64> order;
    for (const MobileDevice& device : store.devices())
        order.append(device.id);
    return order;
}

/// The index of the first group listing the member key, if any.
std::optional<qsizetype> reorderGroupIndex(const QList<DeviceGroup>& groups, const QString& member)
{
    for (qsizetype i = 0; i < groups.size(); ++i)
        if (groups[i].members.contains(member))
            return i;
    return std::nullopt;
}

} // namespace

DeviceReorderCommand::DeviceReorderCommand(ZadezavuStore* store, DeviceReorder::Snapshot before,
                                           DeviceReorder::Snapshot after)
    : QUndoCommand(DeviceReorder::undoName())
    , m_store(store)
    , m_before(std::move(before))
    , m_after(std::move(after))
{
}

void DeviceReorderCommand::apply(const DeviceReorder::Snapshot& target)
{
    if (!m_store)
        return;
    const QList<qint64> from = reorderCurrentOrder(*m_store);
    DeviceReorder::restore(target, *m_store);
    DeviceDragSession::shared().flash(DeviceReorder::movedIds(from, reorderCurrentOrder(*m_store)));
}

void DeviceReorderCommand::undo()
{
    apply(m_before);
    m_applied = false;
}

void DeviceReorderCommand::redo()
{
    if (m_applied)
        return; // pushed after the change was made
    apply(m_after);
    m_applied = true;
}

bool DeviceReorderCommand::push(ZadezavuStore* store, const QWidget* widget,
                                const DeviceReorder::Snapshot& before)
{
    QUndoStack* stack = WindowUndo::stack(widget);
    const DeviceReorder::Snapshot after = DeviceReorder::snapshot(*store);
    if (!stack || after == before)
        return false;
    stack->push(new DeviceReorderCommand(store, before, after));
    return true;
}

QString DeviceReorder::dropFailedText()
{
    return L("Uut järjekorda ei õnnestunud salvestada – eelmine järjekord taastati",
             "The new order could not be saved – the previous order was restored");
}

void DeviceReorder::drop(const QList<qint64>& ids, qint64 target, bool after, ZadezavuStore* store,
                         const QWidget* undoHost)
{
    if (!store || ids.contains(target))
        return;
    const std::optional<MobileDevice> anchor = store->device(target);
    if (!anchor)
        return;
    const Snapshot before = snapshot(*store);

    // The rows join the target's group, or leave every group.
    QList<DeviceGroup> groups = before.groups;
    const std::optional<qsizetype> into = reorderGroupIndex(groups, groupMemberKey(*anchor));
    QStringList members;
    for (qint64 id : ids)
        if (const std::optional<MobileDevice> device = store->device(id))
            members.append(groupMemberKey(*device));
    if (!before.groupsKey.isEmpty() && !groups.isEmpty()) {
        for (DeviceGroup& group : groups)
            for (const QString& member : std::as_const(members))
                group.members.removeAll(member);
        if (into)
            groups[*into].members.append(members);
        if (groups != before.groups)
            DeviceGroupStore::shared().setGroups(before.groupsKey, groups);
    }
    const std::optional<QList<qint64>> placed = store->placeDevices(ids, target, after);

    // Kept only when order and groups are what the drop meant.
    const QList<qint64> expectedOrder = placed.value_or(before.order);
    bool kept = reorderCurrentOrder(*store) == expectedOrder;
    if (kept && !before.groupsKey.isEmpty() && !groups.isEmpty()) {
        const QList<DeviceGroup> now = DeviceGroupStore::shared().groups(before.groupsKey);
        const std::optional<QUuid> wanted = into ? std::optional<QUuid>(groups[*into].id) : std::nullopt;
        for (const QString& member : std::as_const(members)) {
            const std::optional<qsizetype> in = reorderGroupIndex(now, member);
            if ((in ? std::optional<QUuid>(now[*in].id) : std::nullopt) != wanted)
                kept = false;
        }
    }
    if (!kept) {
        restore(before, *store);
        ToastCenter::shared().show(dropFailedText());
        return;
    }
    DeviceReorderCommand::push(store, undoHost, before);
    DeviceDragSession::shared().flash(ids);
}
