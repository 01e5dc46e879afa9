#pragma once

#include <QEvent>
#include <QPoint>
#include <QPointF>

class QAbstractScrollArea;
class QWidget;

/// What the checks that drive real windows share: input delivered as the
/// window system would deliver it, and what a scroll area holds. GUI thread.
namespace SelfCheckWidgets {

/// One wheel step of `delta` pixels at a point of the window (window
/// coordinates), handed to the widget under it, then up its parents until
/// one takes it: an event made here is not one of the window system's,
/// which Qt alone passes on to the parents.
void deliverWheel(QWidget* window, QPointF point, QPoint delta);

/// One mouse event at a point of the window (window coordinates), handed
/// to `target` (the widget that took the press: it has the mouse until the
/// release) or else to the widget under the point, then up its parents
/// until one takes it. Returns the widget it was handed to first.
QWidget* deliverMouse(QWidget* window, QEvent::Type type, QPointF point, Qt::MouseButton button,
                      Qt::MouseButtons buttons, QWidget* target = nullptr);

/// The height of what the area scrolls over: its widget's, else the visible
/// height plus the vertical range.
[[nodiscard]] int documentHeight(const QAbstractScrollArea* area);

} // namespace SelfCheckWidgets
