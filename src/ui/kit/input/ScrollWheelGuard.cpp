#include "ui/kit/input/ScrollWheelGuard.h"

#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QPointer>
#include <QScrollBar>
#include <QWheelEvent>

namespace {

bool isValueControl(const QObject* object)
{
    return qobject_cast<const QComboBox*>(object) || qobject_cast<const QAbstractSpinBox*>(object) ||
           (qobject_cast<const QAbstractSlider*>(object) && !qobject_cast<const QScrollBar*>(object));
}

bool hasFocusWithin(const QWidget* control)
{
    const QWidget* focus = QApplication::focusWidget();
    return focus && (focus == control || control->isAncestorOf(focus));
}

} // namespace

void ScrollWheelGuard::install()
{
    static QPointer<ScrollWheelGuard> guard;
    if (guard || !qApp)
        return;
    guard = new ScrollWheelGuard(qApp);
    qApp->installEventFilter(guard);
}

QWidget* ScrollWheelGuard::scrollTarget(QWidget* control)
{
    if (!control || !isValueControl(control) || hasFocusWithin(control))
        return nullptr;
    for (QWidget* parent = control->parentWidget(); parent; parent = parent->parentWidget()) {
        if (auto* area = qobject_cast<QAbstractScrollArea*>(parent);
            area && area->viewport()->isAncestorOf(control))
            return area->viewport();
    }
    return nullptr;
}

bool ScrollWheelGuard::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Polish && isValueControl(watched)) {
        // The wheel would otherwise focus the control on its way in, and a
        // focused control takes the wheel.
        auto* control = static_cast<QWidget*>(watched);
        if ((control->focusPolicy() & Qt::WheelFocus) == Qt::WheelFocus)
            control->setFocusPolicy(Qt::StrongFocus);
        return false;
    }
    if (event->type() != QEvent::Wheel || !watched->isWidgetType())
        return false;
    auto* control = static_cast<QWidget*>(watched);
    QWidget* viewport = scrollTarget(control);
    if (!viewport)
        return false;
    const auto* wheel = static_cast<QWheelEvent*>(event);
    QWheelEvent scroll(control->mapTo(viewport, wheel->position()), wheel->globalPosition(),
                       wheel->pixelDelta(), wheel->angleDelta(), wheel->buttons(), wheel->modifiers(),
                       wheel->phase(), wheel->inverted(), wheel->source());
    QCoreApplication::sendEvent(viewport, &scroll);
    return true;
}
