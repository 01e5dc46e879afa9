#include "ui/kit/meters/LevelMeters.h"

#include "foundation/kit/LevelBarText.h"
#include "foundation/kit/MeterScale.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"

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
    return {UIScale::px(this, m_widthPt), UIScale::px(this, m_heightPt)};
}

void ThinLevelMeter::paintMeter(QPainter& p, const QRectF& area, const std::optional<MeterLevel>& level,
                                const QColor& track, double radiusPx, double trackAlpha)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    const double radius = std::min(radiusPx, area.height() / 2);
    clip.addRoundedRect(area, radius, radius);
    p.setClipPath(clip);
    p.fillRect(area, KitColors::withAlpha(track, trackAlpha));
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
    KitLook::dimWhenDisabled(p, this);
    const QColor secondary = KitLook::secondary(this);
    QRectF area(rect());
    if (!m_label.isEmpty()) {
        const double labelW = UIScale::factorFor(this) * 6;
        QFont f = font();
        f.setPixelSize(std::max(6, int(height() * 1.1)));
        f.setBold(true);
        p.setFont(f);
        p.setPen(secondary);
        p.drawText(QRectF(0, 0, labelW, height()), Qt::AlignCenter, m_label);
        area.setLeft(labelW + UIScale::factorFor(this) * 2);
    }
    paintMeter(p, area, m_level, secondary, 1.5 * UIScale::factorFor(this));
}

LevelBar::LevelBar(double widthPt, double heightPt, QWidget* parent)
    : ThinLevelMeter(widthPt, heightPt, {}, parent)
{
    KitLook::setTip(this, LevelBarText::tip(std::nullopt));
}

void LevelBar::setLevel(std::optional<MeterLevel> level)
{
    ThinLevelMeter::setLevel(level);
    // Set on every level, so that switching tips back on shows them again.
    KitLook::setTip(this, LevelBarText::tip(level));
}

void LevelBar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    KitLook::dimWhenDisabled(p, this);
    paintMeter(p, QRectF(rect()), level(), KitLook::secondary(this), 2 * UIScale::factorFor(this), 0.12);
}

LQIBars::LQIBars(qint64 maxValue, QWidget* parent)
    : QWidget(parent)
    , m_max(std::max<qint64>(0, maxValue))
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

namespace {

constexpr double kLqiBarWidth = 4;
constexpr double kLqiBarGap = 2;
constexpr double kLqiBoxHeight = 18;

double lqiRowWidth(qint64 bars)
{
    return bars > 0 ? double(bars) * kLqiBarWidth + double(bars - 1) * kLqiBarGap : 0;
}

} // namespace

QSize LQIBars::sizeHint() const
{
    return {UIScale::px(this, lqiRowWidth(m_max) * m_barScale),
            UIScale::px(this, kLqiBoxHeight * m_barScale)};
}

void LQIBars::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const double s = UIScale::factorFor(this) * m_barScale;
    double x = (width() - lqiRowWidth(m_max) * s) / 2;
    const double bottom = height();
    const QColor lit = KitLook::accent(this);
    const QColor faint = KitColors::withAlpha(KitLook::secondary(this), 0.2);
    const qint64 value = m_value.value_or(0);
    for (qint64 i = 0; i < m_max; ++i) {
        const double h = (3 * double(i) + 5) * s;
        p.setBrush(i < value ? lit : faint);
        p.drawRoundedRect(QRectF(x, bottom - h, kLqiBarWidth * s, h), s, s);
        x += (kLqiBarWidth + kLqiBarGap) * s;
    }
}
