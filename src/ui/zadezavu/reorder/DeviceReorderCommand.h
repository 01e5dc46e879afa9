#pragma once

#include "zadezavu/shell/devices/DeviceReorder.h"

#include <QList>
#include <QPointer>
#include <QUndoCommand>
#include <functional>

class StationWrites;

/// One undo step of a change of the application's own device order (and
/// groups): undo puts the order from before back, redo the one after. The
/// change itself is made before the step is pushed, so the first redo does
/// nothing.
class DeviceReorderCommand : public QUndoCommand
{
public:
    /// Gets the rows whose place an undo or redo changed (the drag kit flashes them).
    using MovedRows = std::function<void(const QList<qint64>& ids)>;

    DeviceReorderCommand(StationWrites* writes, DeviceReorder::Snapshot before, DeviceReorder::Snapshot after,
                         MovedRows moved);
    void undo() override;
    void redo() override;

    /// Takes a snapshot, runs change, and pushes one step onto the widget's
    /// window stack when the order or groups differ; nothing otherwise (also
    /// without a stack). True when a step was recorded.
    template<class Change>
    static bool record(StationWrites* writes, const QWidget* widget, Change&& change, MovedRows moved);
    /// Pushes one step from before to the store's state now onto the widget's
    /// window stack when they differ; true when a step was recorded.
    static bool push(StationWrites* writes, const QWidget* widget, const DeviceReorder::Snapshot& before,
                     MovedRows moved);

private:
    /// The order and groups now of the station the writes change.
    [[nodiscard]] static DeviceReorder::Snapshot snapshot(StationWrites* writes);
    /// Puts a snapshot back and hands on the rows whose place changed.
    void apply(const DeviceReorder::Snapshot& target);

    QPointer<StationWrites> m_writes;
    DeviceReorder::Snapshot m_before;
    DeviceReorder::Snapshot m_after;
    MovedRows m_moved;
    bool m_applied = true;
};

template<class Change>
bool DeviceReorderCommand::record(StationWrites* writes, const QWidget* widget, Change&& change,
                                  MovedRows moved)
{
    if (!writes)
        return false;
    const DeviceReorder::Snapshot before = snapshot(writes);
    change();
    return push(writes, widget, before, std::move(moved));
}
