#include "ui/kit/meters/LevelMeters.h"

#include "foundation/kit/MeterScale.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitPoints.h"

#include <QPainter>
#include <QPainterPath>

QColor meterLevelColor(double dbfs)
{
    switch (MeterScale::levelColor(dbfs)) {
    case MeterScale::LevelColor::red: return KitColors::red();
    case MeterScale::LevelColor::yellow: return KitColors::yellow();
    case MeterScale::LevelColor::green: break;
    }
    return KitColors::green();
}

ThinLevelMeter::ThinLevelMeter(double widthPt, double heightPt, QString label, QWidget* parent)
    : QWidget(parent)
    , m_widthPt(widthPt)
    , m_heightPt(heightPt)
    , m_label(std::move(label))
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void ThinLevelMeter::setLevel(std::optional<MeterLevel> level)
{
    if (level == m_level)
        return;
    m_level = level;
    update();
}

QSize ThinLevelMeter::sizeHint() const
{
    return {KitPoints::px(this, m_widthPt), KitPoints::px(this, m_heightPt)};
}

void ThinLevelMeter::paintMeter(QPainter& p, const QRectF& area, const std::optional<MeterLevel>& level,
                                const QColor& track, double radiusPx)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    const double radius = std::min(radiusPx, area.height() / 2);
    clip.addRoundedRect(area, radius, radius);
    p.setClipPath(clip);
    p.fillRect(area, KitColors::withAlpha(track, 0.15));
    if (level) {
        p.fillRect(
            QRectF(area.left(), area.top(), MeterScale::position(level->rms) * area.width(), area.height()),
            KitColors::withAlpha(meterLevelColor(level->rms), 0.85));
        const double peakX = MeterScale::position(level->peak) * area.width();
        if (peakX > 1)
            p.fillRect(QRectF(area.left() + std::max(0.0, peakX - 2), area.top(), 2, area.height()),
                       meterLevelColor(level->peak));
    }
    p.restore();
}

void ThinLevelMeter::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QColor secondary = KitPoints::secondary(this);
    QRectF area(rect());
    if (!m_label.isEmpty()) {
        const double labelW = KitPoints::scale(this) * 6;
        QFont f = font();
        f.setPixelSize(std::max(6, int(height() * 1.1)));
        f.setBold(true);
        p.setFont(f);
        p.setPen(secondary);
        p.drawText(QRectF(0, 0, labelW, height()), Qt::AlignCenter, m_label);
        area.setLeft(labelW + KitPoints::scale(this) * 2);
    }
    paintMeter(p, area, m_level, secondary, 1.5 * KitPoints::scale(this));
}

LevelBar::LevelBar(double widthPt, double heightPt, QWidget* parent)
    : ThinLevelMeter(widthPt, heightPt, {}, parent)
{
}

void LevelBar::setLevel(std::optional<MeterLevel> level, const QString& tip)
{
    ThinLevelMeter::setLevel(level);
    QString text = tip;
    if (level)
        text += QStringLiteral("\nPeak %1 dBFS · RMS %2 dBFS")
                    .arg(level->peak, 0, 'f', 1)
                    .arg(level->rms, 0, 'f', 1);
    KitPoints::setTip(this, text);
}

LQIBars::LQIBars(qint64 maxValue, QWidget* parent)
    : QWidget(parent)
    , m_max(std::max<qint64>(1, maxValue))
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void LQIBars::setValue(std::optional<qint64> value)
{
    if (value == m_value)
        return;
    m_value = value;
    update();
}

void LQIBars::setBarScale(double factor)
{
    if (factor == m_barScale)
        return;
    m_barScale = factor;
    updateGeometry();
    update();
}

QSize LQIBars::sizeHint() const
{
    return {KitPoints::px(this, 4.0 * double(m_max) * m_barScale), KitPoints::px(this, 12 * m_barScale)};
}

void LQIBars::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double s = KitPoints::scale(this) * m_barScale;
    const double barW = 3 * s;
    const double gap = 1 * s;
    const double total = double(m_max) * barW + double(m_max - 1) * gap;
    double x = (width() - total) / 2;
    const double fullH = std::min(double(height()), 12 * s);
    const double bottom = (height() + fullH) / 2;
    const QColor lit = KitPoints::accent(this);
    const QColor faint = KitColors::withAlpha(KitPoints::secondary(this), 0.2);
    for (qint64 i = 0; i < m_max; ++i) {
        const double h = fullH * double(i + 1) / double(m_max);
        p.setPen(Qt::NoPen);
        p.setBrush(m_value && i < *m_value ? lit : faint);
        p.drawRoundedRect(QRectF(x, bottom - h, barW, h), 1, 1);
        x += barW + gap;
    }
}
