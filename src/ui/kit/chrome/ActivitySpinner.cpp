/*
 * Turns a short arc over a faint ring while the widget is shown: showEvent starts a timer, its
 * ticks move m_angle on and repaint, and hideEvent stops it.
 */
#include "ui/kit/chrome/ActivitySpinner.h"

#include "platform/Clock.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"

#include <QPainter>

ActivitySpinner::ActivitySpinner(double size, QWidget* parent)
    : QWidget(parent)
    , m_size(size)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_timer = Clock::shared().createTimer(this);
    connect(m_timer, &ClockTimer::timeout, this, [this] {
        // Twelve steps of 30 degrees make a turn, 12 * 80 = 960 ms at the interval set in
        // showEvent.
        m_angle = (m_angle + 30) % 360;
        update();
    });
}

QSize ActivitySpinner::sizeHint() const
{
    const int side = UIScale::px(this, m_size);
    return {side, side};
}

void ActivitySpinner::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_timer->start(80);
}

void ActivitySpinner::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    m_timer->stop();
}

void ActivitySpinner::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double side = std::min(width(), height());
    const double pen = std::max(1.5, side * 0.14);
    // Inset by a whole pen width, as half the stroke lies outside the rectangle.
    const QRectF r((width() - side) / 2 + pen, (height() - side) / 2 + pen, side - 2 * pen, side - 2 * pen);
    QColor track = KitLook::secondary(this);
    track.setAlphaF(0.3f);
    p.setPen(QPen(track, pen));
    p.drawEllipse(r);
    p.setPen(QPen(KitLook::secondary(this), pen, Qt::SolidLine, Qt::RoundCap));
    // Qt counts arcs in sixteenths of a degree, counter-clockwise, so the minus sign turns the
    // mark clockwise.
    p.drawArc(r, -m_angle * 16, 100 * 16);
}
