#include "ui/frequency/scans/ScanScrollBar.h"

#include "foundation/settings/AppLanguage.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitText.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/shell/ShellTip.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

ScanScrollBar::ScanScrollBar(QWidget* parent)
    : QWidget(parent)
{
    UIScale::track(this, [this] { applyMetrics(); });
}

void ScanScrollBar::applyMetrics()
{
    const QFontMetrics fm(labelFont());
    setFixedHeight(UIScale::px(this, kTrackHeight) + UIScale::px(this, 2) + fm.height());
    ShellTip::set(this,
                  L("Lohista liugurit, et suumitud vaadet sageduses nihutada; klõps ribal hüppab sinna. "
                    "Sinised kriipsud = RF Channelid",
                    "Drag the thumb to move the zoomed view; click the bar to jump there. Blue ticks = RF "
                    "Channels"));
}

QFont ScanScrollBar::labelFont() const
{
    return KitText::steadyDigits(UIScale::font(this, 9));
}

QSize ScanScrollBar::sizeHint() const
{
    return {UIScale::px(this, 200), height()};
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

double ScanScrollBar::track() const
{
    return double(UIScale::px(this, kTrackHeight));
}

QRectF ScanScrollBar::thumb() const
{
    const double w = width();
    const double full = std::max(m_full.highMHz - m_full.lowMHz, 0.0001);
    const double view = m_view.highMHz - m_view.lowMHz;
    const double tw = std::max(view / full * w, kLeastThumb * UIScale::factorFor(this));
    const double x = (m_view.lowMHz - m_full.lowMHz) / std::max(full - view, 0.0001) * (w - tw);
    return {x, 0, tw, track()};
}

double ScanScrollBar::lowerCentredAt(double x) const
{
    const double full = std::max(m_full.highMHz - m_full.lowMHz, 0.0001);
    return x / std::max(1, width()) * full + m_full.lowMHz - (m_view.highMHz - m_view.lowMHz) / 2;
}

QStringList ScanScrollBar::labels() const
{
    return {RFPlanning::decimalText(m_full.lowMHz, 0) + QStringLiteral(" MHz"),
            RFPlanning::decimalText(m_view.lowMHz, 3) + QStringLiteral("–") +
                RFPlanning::decimalText(m_view.highMHz, 3) + QStringLiteral(" MHz"),
            RFPlanning::decimalText(m_full.highMHz, 0) + QStringLiteral(" MHz")};
}

void ScanScrollBar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, true);
    const double s = UIScale::factorFor(this);
    const QColor secondary = KitColors::secondary(palette());
    const QColor accent = palette().color(QPalette::Highlight);
    const double w = width();
    const double full = std::max(m_full.highMHz - m_full.lowMHz, 0.0001);
    p.setPen(Qt::NoPen);
    p.setBrush(KitColors::withAlpha(secondary, 0.15));
    p.drawRoundedRect(QRectF(0, 0, w, track()), 4 * s, 4 * s);
    p.setBrush(KitColors::withAlpha(accent, 0.8));
    const double tick = 8 * s;
    for (const double m : m_markers)
        p.drawRect(QRectF(w * (m - m_full.lowMHz) / full - 1 * s, (track() - tick) / 2, 2 * s, tick));
    p.setBrush(KitColors::withAlpha(secondary, 0.55));
    p.drawRoundedRect(thumb(), 4 * s, 4 * s);

    p.setFont(labelFont());
    p.setPen(secondary);
    const QRectF row(0, track() + 2 * s, w, height() - track() - 2 * s);
    const QStringList texts = labels();
    p.drawText(row, Qt::AlignLeft | Qt::AlignVCenter, texts[0]);
    p.drawText(row, Qt::AlignHCenter | Qt::AlignVCenter, texts[1]);
    p.drawText(row, Qt::AlignRight | Qt::AlignVCenter, texts[2]);
}

void ScanScrollBar::dragTo(double x)
{
    if (!m_pressX)
        return;
    if (!m_dragStartLo && !m_jumping) {
        const QRectF t = thumb();
        if (*m_pressX >= t.left() && *m_pressX <= t.right())
            m_dragStartLo = m_view.lowMHz;
        else
            m_jumping = true;
    }
    if (!m_onMove)
        return;
    if (!m_dragStartLo) {
        m_onMove(lowerCentredAt(x));
        return;
    }
    const double full = m_full.highMHz - m_full.lowMHz;
    const double view = m_view.highMHz - m_view.lowMHz;
    const double free = std::max(width() - thumb().width(), 1.0);
    m_onMove(*m_dragStartLo + (x - *m_pressX) / free * (full - view));
}

void ScanScrollBar::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_pressX = event->position().x();
    dragTo(*m_pressX);
}

void ScanScrollBar::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() & Qt::LeftButton)
        dragTo(event->position().x());
}

void ScanScrollBar::mouseReleaseEvent(QMouseEvent*)
{
    m_pressX.reset();
    m_dragStartLo.reset();
    m_jumping = false;
}
