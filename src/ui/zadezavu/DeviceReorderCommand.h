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
    /// Pushes one step from before to the store's state now onto the widget's
    /// window stack when they differ; true when a step was recorded.
    static bool push(ZadezavuStore* store, const QWidget* widget, const DeviceReorder::Snapshot& before);

private:
    /// Puts a snapshot back and flashes the rows whose place changed.
    void apply(const DeviceReorder::Snapshot& target);

    QPointer<ZadezavuStore> m_store;
    DeviceReorder::Snapshot m_before;
    DeviceReorder::Snapshot m_after;
    bool m_applied = true;
};

namespace DeviceReorder {
/// A finished drop of the rows ids before (or after) the target device: the
/// rows join the target's group (or leave every group), then go next to it.
/// Nothing when the target is dragged along or unknown. A change that did
/// not take is put back with a toast; one that did is one undo step of the
/// undo host's window and the rows flash.
void drop(const QList<qint64>& ids, qint64 target, bool after, ZadezavuStore* store, const QWidget* undoHost);
/// A drop on a section's header: the rows join its group (none: leave every
/// group) and go after the section's last other device (where they are
/// when it has none), as one undo step like drop(). Nothing for a group
/// the station no longer has.
void dropAtGroupEnd(const QList<qint64>& ids, const std::optional<QUuid>& group, ZadezavuStore* store,
                    const QWidget* undoHost);
/// "Uut järjekorda ei õnnestunud salvestada – eelmine järjekord taastati" / English.
[[nodiscard]] QString dropFailedText();
} // namespace DeviceReorder

template<class Change>
bool DeviceReorderCommand::record(ZadezavuStore* store, const QWidget* widget, Change&& change)
{
    if (!store)
        return false;
    const DeviceReorder::Snapshot before = DeviceReorder::snapshot(*store);
    change();
    return push(store, widget, before);
}
