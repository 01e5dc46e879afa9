#include "ui/frequency/scans/ScanScrollBar.h"

#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/UIScale.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

ScanScrollBar::ScanScrollBar(QWidget* parent)
    : QWidget(parent)
{
    UIScale::track(this, [this] { setFixedHeight(UIScale::px(this, 14)); });
}

QSize ScanScrollBar::sizeHint() const
{
    return {UIScale::px(this, 200), UIScale::px(this, 14)};
}

void ScanScrollBar::setRanges(const MHzRange& full, const MHzRange& view, const QList<double>& markers)
{
    if (full == m_full && view == m_view && markers == m_markers)
        return;
    m_full = full;
    m_view = view;
    m_markers = markers;
    update();
}

double ScanScrollBar::xOf(double mhz) const
{
    const double span = std::max(1e-6, m_full.highMHz - m_full.lowMHz);
    return (mhz - m_full.lowMHz) / span * width();
}

QRectF ScanScrollBar::thumb() const
{
    const double a = xOf(m_view.lowMHz);
    const double b = xOf(m_view.highMHz);
    const double least = UIScale::px(this, 12);
    const double w = std::max(least, b - a);
    const double left = std::clamp(a - (w - (b - a)) / 2, 0.0, std::max(0.0, width() - w));
    return {left, 1, w, double(height()) - 2};
}

double ScanScrollBar::lowerCentredAt(double x) const
{
    const double fullSpan = m_full.highMHz - m_full.lowMHz;
    const double span = m_view.highMHz - m_view.lowMHz;
    const double centre = m_full.lowMHz + std::clamp(x / std::max(1, width()), 0.0, 1.0) * fullSpan;
    return centre - span / 2;
}

void ScanScrollBar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, true);
    const QColor text = palette().color(QPalette::WindowText);
    const double r = height() / 2.0;
    p.setPen(Qt::NoPen);
    p.setBrush(KitColors::withAlpha(text, 0.08));
    p.drawRoundedRect(QRectF(rect()), r, r);
    p.setPen(QPen(KitColors::withAlpha(KitColors::orange(), 0.8), 1));
    for (const double m : m_markers) {
        if (m < m_full.lowMHz || m > m_full.highMHz)
            continue;
        const double x = xOf(m);
        p.drawLine(QPointF(x, 2), QPointF(x, height() - 2));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(KitColors::withAlpha(palette().color(QPalette::Highlight), 0.55));
    const QRectF t = thumb();
    p.drawRoundedRect(t, t.height() / 2, t.height() / 2);
}

void ScanScrollBar::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const double x = event->position().x();
    m_beside = !thumb().contains(QPointF(x, height() / 2.0));
    if (m_beside) {
        if (m_onMove)
            m_onMove(lowerCentredAt(x));
        return;
    }
    m_grabX = x;
    m_grabLower = m_view.lowMHz;
}

void ScanScrollBar::mouseMoveEvent(QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton) || !m_onMove)
        return;
    const double x = event->position().x();
    if (m_beside) {
        m_onMove(lowerCentredAt(x));
        return;
    }
    if (m_grabX && m_grabLower) {
        const double perPixel = (m_full.highMHz - m_full.lowMHz) / std::max(1, width());
        m_onMove(*m_grabLower + (x - *m_grabX) * perPixel);
    }
}

void ScanScrollBar::mouseReleaseEvent(QMouseEvent*)
{
    m_grabX.reset();
    m_grabLower.reset();
    m_beside = false;
}
