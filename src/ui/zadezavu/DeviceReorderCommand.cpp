#include "ui/zadezavu/DeviceReorderCommand.h"

#include "devices/DeviceGroupSections.h"
#include "foundation/kit/ToastCenter.h"
#include "foundation/settings/AppLanguage.h"
#include "ui/kit/input/WindowUndo.h"
#include "ui/zadezavu/DeviceReorderKit.h"
#include "zadezavu/store/ZadezavuStore.h"

#include <QUndoStack>
#include <algorithm>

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

namespace {

/// Moves the rows into a group (none: out of every group) and, with an
/// anchor, next to it. Kept only when order and groups came out as meant:
/// then one undo step and the rows flash; otherwise the state from before
/// is put back with a toast.
void reorderInto(const QList<qint64>& ids, const std::optional<QUuid>& into, std::optional<qint64> anchor,
                 bool after, ZadezavuStore& store, const QWidget* undoHost)
{
    const DeviceReorder::Snapshot before = DeviceReorder::snapshot(store);
    QStringList members;
    for (qint64 id : ids)
        if (const std::optional<MobileDevice> device = store.device(id))
            members.append(groupMemberKey(*device));
    const bool grouped = !before.groupsKey.isEmpty() && !before.groups.isEmpty();
    if (grouped) {
        const QList<DeviceGroup> groups = DeviceReorder::regrouped(before.groups, members, into);
        if (groups != before.groups)
            DeviceGroupStore::shared().setGroups(before.groupsKey, groups);
    }
    const std::optional<QList<qint64>> placed =
        anchor ? store.placeDevices(ids, *anchor, after) : std::optional<QList<qint64>>();

    bool kept = reorderCurrentOrder(store) == placed.value_or(before.order);
    if (kept && grouped) {
        const QList<DeviceGroup> now = DeviceGroupStore::shared().groups(before.groupsKey);
        for (const QString& member : std::as_const(members)) {
            const std::optional<qsizetype> in = reorderGroupIndex(now, member);
            if ((in ? std::optional<QUuid>(now[*in].id) : std::nullopt) != into)
                kept = false;
        }
    }
    if (!kept) {
        DeviceReorder::restore(before, store);
        ToastCenter::shared().show(DeviceReorder::dropFailedText());
        return;
    }
    DeviceReorderCommand::push(&store, undoHost, before);
    DeviceDragSession::shared().flash(ids);
}

} // namespace

void DeviceReorder::drop(const QList<qint64>& ids, qint64 target, bool after, ZadezavuStore* store,
                         const QWidget* undoHost)
{
    if (!store || ids.contains(target))
        return;
    const std::optional<MobileDevice> anchor = store->device(target);
    if (!anchor)
        return;
    // The rows join the target's group, or leave every group.
    std::optional<QUuid> into;
    const QList<DeviceGroup> groups = store->groupsKey().isEmpty()
                                          ? QList<DeviceGroup>()
                                          : DeviceGroupStore::shared().groups(store->groupsKey());
    if (const std::optional<qsizetype> at = reorderGroupIndex(groups, groupMemberKey(*anchor)))
        into = groups[*at].id;
    reorderInto(ids, into, target, after, *store, undoHost);
}

void DeviceReorder::dropAtGroupEnd(const QList<qint64>& ids, const std::optional<QUuid>& group,
                                   ZadezavuStore* store, const QWidget* undoHost)
{
    if (!store || ids.isEmpty())
        return;
    const QList<DeviceGroup> groups = store->groupsKey().isEmpty()
                                          ? QList<DeviceGroup>()
                                          : DeviceGroupStore::shared().groups(store->groupsKey());
    // A group removed while the rows were dragged takes nothing.
    if (group && std::ranges::none_of(groups, [&](const DeviceGroup& g) { return g.id == *group; }))
        return;
    reorderInto(ids, group, groupEndAnchor(store->devices(), groups, ids, group), true, *store, undoHost);
}
