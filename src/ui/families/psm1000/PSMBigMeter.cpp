#include "ui/families/psm1000/PSMBigMeter.h"

#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/UIScale.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

PSMBigMeter::PSMBigMeter(const QString& label, bool big, QWidget* parent)
    : QWidget(parent)
    , m_label(label)
    , m_big(big)
{
    setObjectName(QStringLiteral("psmBigMeter"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void PSMBigMeter::setReading(std::optional<double> value, bool clip, bool calibrated)
{
    if (value == m_value && clip == m_clip && calibrated == m_calibrated)
        return;
    m_value = value;
    m_clip = clip;
    m_calibrated = calibrated;
    update();
}

void PSMBigMeter::setRange(double lower, double upper)
{
    m_lower = lower;
    m_upper = upper;
    update();
}

double PSMBigMeter::fraction(std::optional<double> value, double lower, double upper)
{
    if (!value || !(upper > lower))
        return 0;
    const double x = (*value - lower) / (upper - lower);
    if (std::isnan(x) || x < 0)
        return 0;
    return std::min(x, 1.0);
}

double PSMBigMeter::fraction() const
{
    return fraction(m_value, m_lower, m_upper);
}

QColor PSMBigMeter::fillColor() const
{
    if (m_clip)
        return KitColors::red();
    if (m_calibrated && fraction() > 0.8)
        return KitColors::yellow();
    return KitColors::green();
}

QString PSMBigMeter::valueText(std::optional<double> value, bool calibrated)
{
    if (!value)
        return QStringLiteral("–");
    return calibrated ? QString::asprintf("%.0f dB", *value) : QString::asprintf("≈ %.0f dBFS", *value);
}

QString PSMBigMeter::valueText() const
{
    return valueText(m_value, m_calibrated);
}

QSize PSMBigMeter::sizeHint() const
{
    const QFontMetrics fm(UIScale::textFont(this, UIScale::kCaption));
    return {UIScale::px(this, 200), std::max(fm.height(), UIScale::px(this, m_big ? 14 : 8))};
}

QSize PSMBigMeter::minimumSizeHint() const
{
    return {UIScale::px(this, 100), sizeHint().height()};
}

void PSMBigMeter::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor secondary = KitColors::secondary(palette());
    const double gap = UIScale::pt(this, 6);
    const double labelWidth = UIScale::pt(this, 12);
    const QFont valueFont = UIScale::textFont(this, UIScale::kCaption);
    // 52 pt holds the widest reading only in narrow fonts; a cut "≈ -138 dBFS" would read as +138.
    const double valueWidth = std::max<double>(
        UIScale::pt(this, 52), QFontMetricsF(valueFont).horizontalAdvance(QStringLiteral("≈ -000 dBFS")));
    const QRectF labelBox(0, 0, labelWidth, height());
    const QRectF valueBox(width() - valueWidth, 0, valueWidth, height());
    const double barHeight = UIScale::pt(this, m_big ? 14 : 8);
    const QRectF track(labelWidth + gap, (height() - barHeight) / 2,
                       std::max(0.0, width() - labelWidth - valueWidth - 2 * gap), barHeight);
    const double radius = UIScale::pt(this, 3);

    p.setPen(secondary);
    p.setFont(UIScale::textFont(this, UIScale::kCaption, QFont::Bold));
    p.drawText(labelBox, Qt::AlignCenter, m_label);
    p.setFont(valueFont);
    p.drawText(valueBox, Qt::AlignRight | Qt::AlignVCenter, valueText());

    p.setPen(Qt::NoPen);
    p.setBrush(KitColors::withAlpha(secondary, 0.2));
    p.drawRoundedRect(track, radius, radius);
    if (const double f = fraction(); f > 0) {
        p.setBrush(fillColor());
        p.drawRoundedRect(QRectF(track.topLeft(), QSizeF(track.width() * f, track.height())), radius, radius);
    }
}

PSMSparkline::PSMSparkline(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("psmSparkline"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void PSMSparkline::setPoints(const QList<QPointF>& left, const QList<QPointF>& right)
{
    if (left == m_left && right == m_right)
        return;
    m_left = left;
    m_right = right;
    update();
}

QPainterPath PSMSparkline::path(const QList<QPointF>& points, const QSizeF& size)
{
    QPainterPath path;
    for (qsizetype i = 0; i < points.size(); ++i) {
        const QPointF at(points[i].x() * size.width(), (1 - points[i].y()) * size.height());
        if (i == 0)
            path.moveTo(at);
        else
            path.lineTo(at);
    }
    return path;
}

QSize PSMSparkline::sizeHint() const
{
    return {UIScale::px(this, 200), UIScale::px(this, 60)};
}

void PSMSparkline::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double radius = UIScale::pt(this, 4);
    p.setPen(Qt::NoPen);
    p.setBrush(KitColors::withAlpha(KitColors::secondary(palette()), 0.08));
    p.drawRoundedRect(QRectF(rect()), radius, radius);
    p.setBrush(Qt::NoBrush);
    const double width = UIScale::pt(this, 1.2);
    p.setPen(QPen(KitColors::green(), width));
    p.drawPath(path(m_left, size()));
    p.setPen(QPen(KitColors::withAlpha(KitColors::blue(), 0.8), width));
    p.drawPath(path(m_right, size()));
}
