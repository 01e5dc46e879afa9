#include "ui/zadezavu/DeviceReorderCommand.h"

#include "ui/kit/input/WindowUndo.h"
#include "zadezavu/store/ZadezavuStore.h"

#include <QUndoStack>

DeviceReorderCommand::DeviceReorderCommand(ZadezavuStore* store, DeviceReorder::Snapshot before,
                                           DeviceReorder::Snapshot after)
    : QUndoCommand(DeviceReorder::undoName())
    , m_store(store)
    , m_before(std::move(before))
    , m_after(std::move(after))
{
}

void DeviceReorderCommand::undo()
{
    if (m_store)
        DeviceReorder::restore(m_before, *m_store);
    m_applied = false;
}

void DeviceReorderCommand::redo()
{
    if (m_applied)
        return; // pushed after the change was made
    if (m_store)
        DeviceReorder::restore(m_after, *m_store);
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
