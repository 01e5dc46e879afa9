#include "selfcheck/SelfCheckWidgets.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>

namespace SelfCheckWidgets {

void deliverWheel(QWidget* window, QPointF point, QPoint delta)
{
    if (!window)
        return;
    QWidget* widget = window->childAt(point.toPoint());
    const QPointF global = window->mapToGlobal(point);
    for (QWidget* w = widget ? widget : window; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
        QWheelEvent wheel(w->mapFromGlobal(global), global, delta, delta, Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(w, &wheel);
        if (wheel.isAccepted())
            return;
    }
}

QWidget* deliverMouse(QWidget* window, QEvent::Type type, QPointF point, Qt::MouseButton button,
                      Qt::MouseButtons buttons, QWidget* target)
{
    if (!window)
        return nullptr;
    QWidget* first = target ? target : window->childAt(point.toPoint());
    if (!first)
        first = window;
    const QPointF global = window->mapToGlobal(point);
    for (QWidget* w = first; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
        QMouseEvent mouse(type, w->mapFromGlobal(global), point, global, button, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &mouse);
        if (mouse.isAccepted())
            break;
    }
    return first;
}

int documentHeight(const QAbstractScrollArea* area)
{
    if (!area)
        return 0;
    if (const auto* plain = qobject_cast<const QScrollArea*>(area))
        return plain->widget() ? plain->widget()->height() : 0;
    return area->viewport()->height() + area->verticalScrollBar()->maximum();
}

} // namespace SelfCheckWidgets
