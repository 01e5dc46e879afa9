#pragma once

#include "zadezavu/shell/DeviceReorder.h"

#include <QPointer>
#include <QUndoCommand>

class ZadezavuStore;

/// One undo step of a change of the application's own device order (and
/// groups): undo puts the order from before back, redo the one after. The
/// change itself is made before the step is pushed, so the first redo does
/// nothing.
class DeviceReorderCommand : public QUndoCommand
{
public:
    DeviceReorderCommand(ZadezavuStore* store, DeviceReorder::Snapshot before, DeviceReorder::Snapshot after);
    void undo() override;
    void redo() override;

    /// Takes a snapshot, runs change, and pushes one step onto the widget's
    /// window stack when the order or groups differ; nothing otherwise (also
    /// without a stack). True when a step was recorded.
    template<class Change> static bool record(ZadezavuStore* store, const QWidget* widget, Change&& change);

private:
    static bool push(ZadezavuStore* store, const QWidget* widget, const DeviceReorder::Snapshot& before);

    QPointer<ZadezavuStore> m_store;
    DeviceReorder::Snapshot m_before;
    DeviceReorder::Snapshot m_after;
    bool m_applied = true;
};

template<class Change>
bool DeviceReorderCommand::record(ZadezavuStore* store, const QWidget* widget, Change&& change)
{
    if (!store)
        return false;
    const DeviceReorder::Snapshot before = DeviceReorder::snapshot(*store);
    change();
    return push(store, widget, before);
}
