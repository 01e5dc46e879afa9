#pragma once

class QUndoStack;
class QWidget;

/// The undo stack of a top-level window: one per window, found from any
/// widget inside it, so a page records its steps where the window's Edit
/// menu undoes them.
namespace WindowUndo {
/// Gives the window its stack (once; later calls return the same one).
QUndoStack* install(QWidget* window);
/// The stack of the widget's window; nullptr when the window has none.
[[nodiscard]] QUndoStack* stack(const QWidget* widget);
} // namespace WindowUndo
