#include "ui/kit/meters/ThermometerView.h"

#include "platform/Clock.h"
#include "ui/kit/chrome/WarningTip.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/KitText.h"
#include "ui/kit/scale/UIScale.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace {

constexpr qint64 kPulseMs = 50;

} // namespace

ThermometerView::ThermometerView(double scale, QWidget* parent)
    : QWidget(parent)
    , m_scale(scale > 0 ? scale : 1.0)
{
    setObjectName(QStringLiteral("thermometer"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize ThermometerView::sizeHint() const
{
    return {UIScale::px(this, 30 * m_scale), UIScale::px(this, 64 * m_scale)};
}

void ThermometerView::setReading(std::optional<double> celsius, double warnAt)
{
    m_celsius = ThermometerScale::usable(celsius);
    m_warnAt = warnAt;
    updateTip();
    updatePulse();
    update();
}

void ThermometerView::setShowsTip(bool on)
{
    m_showsTip = on;
    updateTip();
}

QColor ThermometerView::stateColor() const
{
    switch (heat()) {
    case ThermometerScale::Heat::hot: return KitColors::red();
    case ThermometerScale::Heat::warm: return KitColors::orange();
    case ThermometerScale::Heat::ok: return KitColors::green();
    case ThermometerScale::Heat::none: break;
    }
    return KitLook::secondary(this);
}

bool ThermometerView::isPulsing() const
{
    return m_pulse && m_pulse->isActive();
}

void ThermometerView::updateTip()
{
    const bool bubble = m_showsTip && ThermometerScale::tipWarns(m_celsius, m_warnAt);
    const QString text = bubble ? tipText() : QString();
    if (!m_tip)
        m_tip = WarningTip::attach(this, text);
    else
        m_tip->setText(text);
    if (m_showsTip)
        KitLook::setTip(this, bubble ? QString() : tipText());
}

void ThermometerView::updatePulse()
{
    const bool on = warning() && isVisible();
    if (on && !m_pulse) {
        m_pulse = Clock::shared().createTimer(this);
        connect(m_pulse, &ClockTimer::timeout, this, qOverload<>(&QWidget::update));
    }
    if (!m_pulse)
        return;
    if (on && !m_pulse->isActive())
        m_pulse->start(kPulseMs);
    else if (!on)
        m_pulse->stop();
}

void ThermometerView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    updatePulse();
}

void ThermometerView::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    updatePulse();
}

void ThermometerView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const double pulse = warning() ? ThermometerScale::pulse(Clock::shared().monotonicMs() / 1000.0) : 1.0;
    canvas(p, QRectF(rect()), pulse);
}

void ThermometerView::canvas(QPainter& p, const QRectF& rect, double pulse) const
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // Centred in the rectangle at 30 × 64 units.
    const double u = std::min(rect.width() / 30.0, rect.height() / 64.0);
    const double w = 30 * u;
    const double h = 64 * u;
    p.translate(rect.left() + (rect.width() - w) / 2, rect.top() + (rect.height() - h) / 2);

    const QColor secondary = KitLook::secondary(this);
    const QColor state = stateColor();
    const QPointF bulbCentre(12 * u, h - 12 * u);
    const double bulbRadius = 11 * u;
    const double bottom = h - 12 * u - 0.6 * bulbRadius;
    const QRectF tube(8 * u, 4 * u, 8 * u, std::max(0.0, bottom - 4 * u));
    const double top = ThermometerScale::top(m_warnAt);
    const auto yOf = [&](double t) { return bottom - (bottom - 6 * u) * ThermometerScale::ratio(t, top); };

    QPainterPath tubePath;
    tubePath.addRoundedRect(tube, 4 * u, 4 * u);
    QPainterPath bulbPath;
    bulbPath.addEllipse(bulbCentre, bulbRadius, bulbRadius);
    p.setPen(Qt::NoPen);
    p.setBrush(KitColors::withAlpha(secondary, 0.14));
    p.drawPath(tubePath);
    p.drawPath(bulbPath);

    if (m_celsius) {
        QColor fill = state;
        fill.setAlphaF(float(std::clamp(pulse, 0.0, 1.0)));
        p.setBrush(fill);
        const double y = yOf(*m_celsius);
        const double columnHeight = std::max(0.0, bulbCentre.y() - y);
        p.drawRoundedRect(QRectF(9.5 * u, y, 5 * u, columnHeight), 2.5 * u, 2.5 * u);
        const double inner = bulbRadius - 1.5 * u;
        p.drawEllipse(bulbCentre, inner, inner);
    }

    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(KitColors::withAlpha(secondary, 0.55), std::max(0.9 * u, 0.6)));
    p.drawPath(tubePath.united(bulbPath));

    p.setPen(QPen(KitColors::withAlpha(secondary, 0.7), std::max(0.7 * u, 0.5)));
    for (const int t : ThermometerScale::ticks(top)) {
        const double y = yOf(t);
        const double length = (ThermometerScale::longTick(t) ? 4 : 2.5) * u;
        p.drawLine(QPointF(17.5 * u, y), QPointF(17.5 * u + length, y));
    }

    p.setPen(QPen(KitColors::withAlpha(KitColors::red(), 0.85), std::max(1.2 * u, 0.8)));
    const double limitY = yOf(m_warnAt);
    p.drawLine(QPointF(6.5 * u, limitY), QPointF(22 * u, limitY));

    QFont unitFont = font();
    unitFont.setBold(true);
    unitFont.setPixelSize(std::max(1, int(std::lround(8 * u))));
    p.setFont(unitFont);
    p.setPen(secondary);
    p.drawText(QRectF(21 * u, 3 * u, 8 * u, 10 * u), Qt::AlignCenter, QStringLiteral("C"));

    const QString label = ThermometerScale::bulbLabel(m_celsius);
    QFont labelFont = KitText::steadyDigits(font());
    labelFont.setBold(true);
    labelFont.setPixelSize(std::max(1, int(std::lround((label.size() >= 3 ? 7.5 : 9) * u))));
    p.setFont(labelFont);
    p.setPen(m_celsius ? QColor(Qt::white) : secondary);
    p.drawText(
        QRectF(bulbCentre.x() - bulbRadius, bulbCentre.y() - bulbRadius, 2 * bulbRadius, 2 * bulbRadius),
        Qt::AlignCenter, label);
    p.restore();
}
