#include "selfcheck/SelfCheckWidgets.h"

#include <QCoreApplication>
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

int documentHeight(const QAbstractScrollArea* area)
{
    if (!area)
        return 0;
    if (const auto* plain = qobject_cast<const QScrollArea*>(area))
        return plain->widget() ? plain->widget()->height() : 0;
    return area->viewport()->height() + area->verticalScrollBar()->maximum();
}

} // namespace SelfCheckWidgets
