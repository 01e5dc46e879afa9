/*
 * Turns a change of the device order and groups into a step on the window's undo stack. push()
 * compares the snapshot taken before the change with the store's state now and keeps both in the
 * step. undo() and redo() go through apply(), which restores one of them and reports the rows that
 * moved. Once the writes object is gone, a step left on the stack does nothing.
 */
#include "ui/zadezavu/reorder/DeviceReorderCommand.h"

#include "ui/kit/input/WindowUndo.h"
#include "zadezavu/store/StationRead.h"
#include "zadezavu/store/StationWrites.h"

#include <QUndoStack>

namespace {

QList<qint64> reorderCurrentOrder(const StationRead& store)
{
    QList<qint64> order;
    for (const MobileDevice& device : store.devices())
        order.append(device.id);
    return order;
}

} // namespace

DeviceReorderCommand::DeviceReorderCommand(StationWrites* writes, DeviceReorder::Snapshot before,
                                           DeviceReorder::Snapshot after, MovedRows moved)
    : QUndoCommand(DeviceReorder::undoName())
    , m_writes(writes)
    , m_before(std::move(before))
    , m_after(std::move(after))
    , m_moved(std::move(moved))
{
}

void DeviceReorderCommand::apply(const DeviceReorder::Snapshot& target)
{
    if (!m_writes)
        return;
    // The order has to be read before restore() replaces it, as movedIds() compares both.
    const QList<qint64> from = reorderCurrentOrder(m_writes->read());
    DeviceReorder::restore(target, *m_writes);
    if (m_moved)
        m_moved(DeviceReorder::movedIds(from, reorderCurrentOrder(m_writes->read())));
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

DeviceReorder::Snapshot DeviceReorderCommand::snapshot(StationWrites* writes)
{
    return DeviceReorder::snapshot(writes->read());
}

bool DeviceReorderCommand::push(StationWrites* writes, const QWidget* widget,
                                const DeviceReorder::Snapshot& before, MovedRows moved)
{
    QUndoStack* stack = WindowUndo::stack(widget);
    const DeviceReorder::Snapshot after = snapshot(writes);
    if (!stack || after == before)
        return false;
    // The stack takes ownership and calls redo() at once, which m_applied turns into a no-op.
    stack->push(new DeviceReorderCommand(writes, before, after, std::move(moved)));
    return true;
}
