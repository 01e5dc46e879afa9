#include "ui/kit/meters/VMeter.h"

#include "foundation/kit/MeterScale.h"
#include "ui/kit/meters/LevelMeters.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

VMeter::VMeter(double widthPt, double heightPt, QWidget* parent)
    : QWidget(parent)
    , m_widthPt(widthPt)
    , m_heightPt(heightPt)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void VMeter::setLevel(std::optional<MeterLevel> level)
{
    if (level == m_level)
        return;
    m_level = level;
    update();
}

void VMeter::setBarSize(double widthPt, double heightPt)
{
    if (widthPt == m_widthPt && heightPt == m_heightPt)
        return;
    m_widthPt = widthPt;
    m_heightPt = heightPt;
    updateGeometry();
    update();
}

QSize VMeter::sizeHint() const
{
    return {UIScale::px(this, m_widthPt), UIScale::px(this, m_heightPt)};
}

std::optional<double> VMeter::peakLineTop(double peakDb, double height)
{
    const double y = (1 - MeterScale::position(peakDb)) * height;
    if (!(y < height - 1))
        return std::nullopt;
    return std::max(y, 0.0);
}

void VMeter::paintBar(QPainter& painter, const QRectF& area, const std::optional<MeterLevel>& level,
                      const QColor& track, double pointPx)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    const double radius = 2 * pointPx;
    clip.addRoundedRect(area, radius, radius);
    painter.setClipPath(clip);
    painter.fillRect(area, track);
    if (level) {
        const double h = area.height();
        const double body = MeterScale::position(level->rms) * h;
        QColor bodyColor = meterLevelColor(level->rms);
        bodyColor.setAlphaF(0.85f);
        painter.fillRect(QRectF(area.left(), area.bottom() - body, area.width(), body), bodyColor);
        if (const std::optional<double> top = peakLineTop(level->peak, h))
            painter.fillRect(QRectF(area.left(), area.top() + *top, area.width(), 2 * pointPx),
                             meterLevelColor(level->peak));
    }
    painter.restore();
}

void VMeter::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    paintBar(p, QRectF(rect()), m_level, KitColors::withAlpha(KitLook::secondary(this), 0.15),
             UIScale::factorFor(this));
}
