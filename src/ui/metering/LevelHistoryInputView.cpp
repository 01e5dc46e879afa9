#include "ui/metering/LevelHistoryInputView.h"

#include "foundation/kit/ChartKeyZoomer.h"
#include "ui/kit/scale/UIScale.h"

#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QUuid>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

LevelHistoryInputView::LevelHistoryInputView(QWidget* parent)
    : QWidget(parent)
    , m_gateId(QStringLiteral("levelHistory.") + QUuid::createUuid().toString(QUuid::WithoutBraces))
{
    setMouseTracking(true);
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_TranslucentBackground);
}

LevelHistoryInputView::~LevelHistoryInputView()
{
    ChartInputGate::hovering().remove(m_gateId);
}

double LevelHistoryInputView::scale() const
{
    const double f = UIScale::factorFor(this);
    return f > 0 ? f : 1;
}

QPointF LevelHistoryInputView::toPoints(QPointF pixels) const
{
    return pixels / scale();
}

double LevelHistoryInputView::widthPoints() const
{
    return width() / scale();
}

double LevelHistoryInputView::limited(double x) const
{
    return std::clamp(x, 0.0, widthPoints());
}

void LevelHistoryInputView::hover(std::optional<QPointF> at)
{
    if (at)
        ChartInputGate::hovering().insert(m_gateId);
    else
        ChartInputGate::hovering().remove(m_gateId);
    if (onHover)
        onHover(at);
}

bool LevelHistoryInputView::event(QEvent* event)
{
    if (event->type() == QEvent::NativeGesture) {
        auto* gesture = static_cast<QNativeGestureEvent*>(event);
        if (gesture->gestureType() == Qt::ZoomNativeGesture) {
            if (onMagnify)
                onMagnify(gesture->value(), toPoints(gesture->position()).x());
            return true;
        }
    }
    return QWidget::event(event);
}

void LevelHistoryInputView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (onWidth)
        onWidth(widthPoints());
}

void LevelHistoryInputView::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    hover(toPoints(event->position()));
}

void LevelHistoryInputView::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    hover(std::nullopt);
}

void LevelHistoryInputView::hideEvent(QHideEvent* event)
{
    ChartInputGate::hovering().remove(m_gateId);
    QWidget::hideEvent(event);
}

void LevelHistoryInputView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    m_downX = limited(toPoints(event->position()).x());
    m_dragging = false;
    event->accept();
}

void LevelHistoryInputView::mouseDoubleClickEvent(QMouseEvent* event)
{
    m_downX.reset();
    m_dragging = false;
    if (onDoubleClick)
        onDoubleClick();
    event->accept();
}

void LevelHistoryInputView::mouseMoveEvent(QMouseEvent* event)
{
    const QPointF at = toPoints(event->position());
    if (!m_downX || !(event->buttons() & Qt::LeftButton)) {
        hover(at);
        return;
    }
    const double x = limited(at.x());
    if (!m_dragging && std::abs(x - *m_downX) < kDragSlack)
        return;
    m_dragging = true;
    if (onSelect)
        onSelect(*m_downX, x, false);
    hover(at);
    event->accept();
}

void LevelHistoryInputView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mouseReleaseEvent(event);
    if (m_dragging && m_downX && onSelect)
        onSelect(*m_downX, limited(toPoints(event->position()).x()), true);
    m_downX.reset();
    m_dragging = false;
    event->accept();
}

void LevelHistoryInputView::wheelEvent(QWheelEvent* event)
{
    // A pixel delta comes from a trackpad (precise); a notch of a mouse
    // wheel is 120 angle units, taken as one step here.
    const bool precise = !event->pixelDelta().isNull();
    const QPointF delta =
        precise ? QPointF(event->pixelDelta()) / scale() : QPointF(event->angleDelta()) / 120.0;
    // Positive x scrolls left: back in time, as the chart reads it.
    const double dx = delta.x();
    const double dy = delta.y();
    const double x = toPoints(event->position()).x();
    if ((event->modifiers() & Qt::ControlModifier) && std::abs(dy) >= std::abs(dx)) {
        if (dy != 0 && onCommandScroll)
            onCommandScroll(dy, precise, x);
        event->accept();
        return;
    }
    if (std::abs(dx) > std::abs(dy)) {
        if (onScrollX)
            onScrollX(precise ? dx : dx * 10, widthPoints());
        event->accept();
        return;
    }
    event->ignore();
}
