#include "ui/kit/meters/StripMeter.h"

#include "foundation/kit/KitSettings.h"
#include "platform/Clock.h"
#include "platform/UserDefaults.h"
#include "ui/kit/chrome/TextFit.h"
#include "ui/kit/meters/ChannelStripKit.h"
#include "ui/kit/scale/KitText.h"
#include "ui/kit/scale/UIScale.h"

#include <QEvent>
#include <QLinearGradient>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

using namespace StripMeterMath;

namespace {
constexpr qint64 kFrameMs = 16;
constexpr int kHoldFallMs = 600;
constexpr double kLampPt = 6;
constexpr double kSpacingPt = 3;
constexpr double kMinTextScale = 0.6;
constexpr double kActiveLampPt = 5;
constexpr double kCaptionGapPt = 2;

// The font made smaller, down to minScale of its size, until text fits in
// width; scaled fonts do not measure exactly proportionally, so it is
// measured again after each step.
QFont fittedFont(QFont font, const QString& text, double width, double minScale)
{
    const double full = font.pointSizeF();
    double tw = QFontMetricsF(font).horizontalAdvance(text);
    for (int i = 0; i < 8 && tw > width && tw > 0; ++i) {
        const double size = std::max(full * minScale, font.pointSizeF() * width / tw * 0.98);
        if (size >= font.pointSizeF())
            break;
        font.setPointSizeF(size);
        tw = QFontMetricsF(font).horizontalAdvance(text);
    }
    return font;
}
} // namespace

StripMeter::StripMeter(MeterRange range, const QString& label, StripSize size, StripMeterStyle style,
                       QWidget* parent)
    : QWidget(parent)
    , m_range(range)
    , m_label(label)
    , m_size(size)
    , m_style(style)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(&UserDefaults::standard(), &UserDefaults::changed, this, [this](const QString& key) {
        if (key == QLatin1String("set.stripLED"))
            update(columnRect().toAlignedRect());
    });
}

StripMeter::~StripMeter() = default;

QFont StripMeter::bodyFont() const
{
    return UIScale::font(this, m_size.bodyFontPt());
}

QFont StripMeter::captionFont() const
{
    QFont bold = bodyFont();
    bold.setBold(true);
    const double lamp = m_active ? UIScale::pt(this, kActiveLampPt + kCaptionGapPt) : 0;
    return fitted(m_captionFit, bold, m_label, std::max(0.0, width() - lamp));
}

QFont StripMeter::digitsFont() const
{
    // Asked for on every frame: the fixed-pitch family is looked up once per body font.
    const QFont body = bodyFont();
    if (!m_digits || m_digits->first != body)
        m_digits = std::pair{body, KitText::steadyDigits(body)};
    return m_digits->second;
}

QFont StripMeter::readoutFont() const
{
    return fitted(m_readoutFit, digitsFont(), readout(m_value), width());
}

QFont StripMeter::fitted(FittedFont& last, const QFont& base, const QString& text, double width)
{
    if (last.width != width || last.text != text || last.base != base)
        last = FittedFont{base, text, width, fittedFont(base, text, width, kMinTextScale)};
    return last.font;
}

QSize StripMeter::sizeHint() const
{
    const QFontMetricsF fm(bodyFont());
    const double h = UIScale::pt(this, kLampPt + kSpacingPt + m_size.columnHeightPt() + kSpacingPt) +
                     fm.height() + UIScale::pt(this, kSpacingPt) + fm.height();
    // Wide enough for every reading of the range at the full size, so one
    // meter's "-100" is not drawn smaller than its neighbours' numbers.
    double w = UIScale::pt(this, m_size.meterWidthPt());
    const QFontMetricsF digits(digitsFont());
    for (const double v : {m_range.lower, m_range.upper})
        w = std::max(w, digits.horizontalAdvance(readout(v)) + UIScale::pt(this, 1));
    return {int(std::ceil(w)), int(std::ceil(h))};
}

QRect StripMeter::lampRect() const
{
    const double d = UIScale::pt(this, kLampPt);
    return QRectF((width() - d) / 2, 0, d, d).toAlignedRect();
}

QRectF StripMeter::columnRect() const
{
    const double w = UIScale::pt(this, m_size.columnWidthPt());
    const double h = UIScale::pt(this, m_size.columnHeightPt());
    return {(width() - w) / 2, UIScale::pt(this, kLampPt + kSpacingPt), w, h};
}

QRect StripMeter::captionRect() const
{
    const QFontMetricsF fm(bodyFont());
    const double top = columnRect().bottom() + UIScale::pt(this, kSpacingPt);
    return QRectF(0, top, width(), fm.height()).toAlignedRect();
}

QRect StripMeter::readoutRect() const
{
    const QFontMetricsF fm(bodyFont());
    const double top = captionRect().bottom() + 1 + UIScale::pt(this, kSpacingPt);
    return QRectF(0, top, width(), fm.height()).toAlignedRect();
}

std::optional<double> StripMeter::heldValue() const
{
    if (!m_value)
        return std::nullopt;
    return m_peak ? m_peak : m_hold.value();
}

double StripMeter::drawnFraction() const
{
    return m_drawn.at(Clock::shared().monotonicMs());
}

bool StripMeter::animating() const
{
    const qint64 now = Clock::shared().monotonicMs();
    return m_drawn.running(now) || m_holdTween.running(now);
}

void StripMeter::setValue(std::optional<double> value)
{
    if (value == m_value)
        return;
    const bool readoutChanged = readout(value) != readout(m_value);
    m_value = value;
    const qint64 now = Clock::shared().monotonicMs();
    const double target = frac(value, m_range);
    if (!m_appeared) {
        m_drawn.jump(target);
    } else {
        m_drawn.start(target, drawnMotion(m_drawn.at(now), target), now);
    }
    switch (m_hold.update(value, KitSettings::peakHoldSeconds(), now)) {
    case PeakHold::Change::jumped: m_holdTween.jump(frac(m_hold.value(), m_range)); break;
    case PeakHold::Change::fell:
        m_holdTween.start(frac(m_hold.value(), m_range), {Motion::easeIn, kHoldFallMs}, now);
        break;
    case PeakHold::Change::cleared:
    case PeakHold::Change::none: break;
    }
    startAnimation();
    update(columnRect().toAlignedRect().adjusted(-1, -1, 1, 1));
    if (readoutChanged)
        update(readoutRect());
}

void StripMeter::setPeak(std::optional<double> peak)
{
    if (peak == m_peak)
        return;
    m_peak = peak;
    update(columnRect().toAlignedRect().adjusted(-1, -1, 1, 1));
}

void StripMeter::setClip(bool clip)
{
    if (clip == m_clip)
        return;
    m_clip = clip;
    update(lampRect().adjusted(-1, -1, 1, 1));
}

void StripMeter::setActive(std::optional<bool> active)
{
    if (active == m_active)
        return;
    m_active = active;
    update(captionRect());
}

void StripMeter::setLabel(const QString& label)
{
    if (label == m_label)
        return;
    m_label = label;
    update(captionRect());
}

void StripMeter::setSize(StripSize size)
{
    if (size == m_size)
        return;
    m_size = size;
    updateGeometry();
    update();
}

void StripMeter::setRange(MeterRange range)
{
    m_range = range;
    m_drawn.jump(frac(m_value, m_range));
    m_holdTween.jump(frac(m_hold.value(), m_range));
    update();
}

void StripMeter::setMeterStyle(StripMeterStyle style)
{
    m_style = style;
    update();
}

void StripMeter::showEvent(QShowEvent* event)
{
    if (!m_appeared) {
        m_appeared = true;
        m_drawn.jump(frac(m_value, m_range));
    }
    QWidget::showEvent(event);
}

void StripMeter::startAnimation()
{
    if (!animating()) {
        if (m_timer)
            m_timer->stop();
        return;
    }
    if (!m_timer) {
        m_timer = Clock::shared().createTimer(this);
        connect(m_timer, &ClockTimer::timeout, this, &StripMeter::tick);
    }
    if (!m_timer->isActive())
        m_timer->start(kFrameMs);
}

StripMeter::ColumnLook StripMeter::columnLook(qint64 now) const
{
    ColumnLook look;
    const double pixels = columnRect().height() * devicePixelRatioF();
    const double f = m_drawn.at(now);
    look.bar = std::lround(pixels * f);
    look.running = m_drawn.running(now);
    if (m_value) {
        if (m_peak)
            look.held = std::lround(pixels * frac(*m_peak, m_range));
        else if (m_hold.value())
            look.held = std::lround(pixels * m_holdTween.at(now));
    }
    if (KitSettings::stripLEDStyle()) {
        const int count = ledCount(m_size.columnHeightPt());
        look.lit = 0;
        for (int i = 0; i < count; ++i)
            look.lit += f >= ledCentre(i, count) ? 1 : 0;
    }
    if (m_style.kind == StripMeterStyle::levels)
        look.zone = int(levelsTopZone(f, m_style, m_range));
    return look;
}

void StripMeter::tick()
{
    if (columnLook(Clock::shared().monotonicMs()) != m_painted)
        update(columnRect().toAlignedRect().adjusted(-1, -1, 1, 1));
    if (!animating())
        m_timer->stop();
}

QColor StripMeter::zoneColor(MeterZone zone) const
{
    switch (zone) {
    case MeterZone::red: return {255, 59, 48};
    case MeterZone::yellow: return {255, 204, 0};
    case MeterZone::green: return {52, 199, 89};
    case MeterZone::solid: return m_style.color;
    }
    return {};
}

void StripMeter::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange) {
        updateGeometry();
        update();
    }
    QWidget::changeEvent(event);
}

void StripMeter::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool dark = StripColorScheme::isDark(this);
    const QColor dim = StripPalette::dim(dark);
    const QColor primary = palette().color(QPalette::WindowText);
    const qint64 now = Clock::shared().monotonicMs();
    m_painted = columnLook(now);

    // Clip lamp.
    p.setPen(Qt::NoPen);
    p.setBrush(m_clip ? zoneColor(MeterZone::red) : dim);
    p.drawEllipse(QRectF(lampRect()));

    // Column: well, level, marks, hold tick.
    const QRectF col = columnRect();
    const double H = col.height();
    const double r2 = UIScale::pt(this, 2);
    QPainterPath well;
    well.addRoundedRect(col, r2, r2);
    p.fillPath(well, StripPalette::well(dark));

    const double f = m_drawn.at(now);
    if (KitSettings::stripLEDStyle()) {
        const int count = ledCount(m_size.columnHeightPt());
        const double ledH = UIScale::pt(this, ledHeight(m_size.columnHeightPt()));
        const double gap = UIScale::pt(this, 2);
        const double ledW = UIScale::pt(this, m_size.ledWidthPt());
        const double rr = UIScale::pt(this, 1.5);
        const double used = count * ledH + (count - 1) * gap;
        double y = col.top() + (H - used) / 2;
        for (int i = 0; i < count; ++i, y += ledH + gap) {
            const double c = ledCentre(i, count);
            const bool lit = m_value.has_value() ? f >= c : f >= c && m_drawn.running(now);
            QColor color = dim;
            if (lit) {
                color = m_style.kind == StripMeterStyle::levels
                            ? zoneColor(levelsTopZone(f, m_style, m_range))
                            : zoneColor(zoneAt(c, m_style, m_range));
            }
            QPainterPath led;
            led.addRoundedRect(QRectF(col.center().x() - ledW / 2, y, ledW, ledH), rr, rr);
            p.fillPath(led, color);
        }
    } else if (f > 0) {
        const QRectF bar(col.left(), col.bottom() - H * f, col.width(), H * f);
        QBrush fill;
        if (m_style.kind == StripMeterStyle::levels) {
            fill = zoneColor(levelsTopZone(f, m_style, m_range));
        } else {
            // Fixed to the scale: half a bar shows the lower half of the ramp.
            QLinearGradient g(QPointF(0, col.bottom()), QPointF(0, col.top()));
            for (const Stop& s : gradientStops(m_style, m_range))
                g.setColorAt(std::clamp(s.at, 0.0, 1.0), zoneColor(s.zone));
            fill = g;
        }
        p.save();
        p.setClipPath(well);
        p.fillRect(bar, fill);
        p.restore();
    }

    if (hasAudioMarks(m_style, m_range)) {
        QColor mark = primary;
        mark.setAlphaF(0.35f);
        const double line = UIScale::pt(this, 1);
        for (double m : {-6.0, -3.0}) {
            const double bottom = col.bottom() - H * frac(m, m_range);
            p.fillRect(QRectF(col.left(), bottom - line, col.width(), line), mark);
        }
    }

    if (m_value) {
        std::optional<double> heldFrac;
        if (m_peak)
            heldFrac = frac(*m_peak, m_range);
        else if (m_hold.value())
            heldFrac = m_holdTween.at(now);
        if (heldFrac) {
            QColor tick = primary;
            tick.setAlphaF(0.9f);
            const double th = UIScale::pt(this, 2);
            const double lower = std::max(H * *heldFrac - th, 0.0);
            p.fillRect(QRectF(col.left(), col.bottom() - lower - th, col.width(), th), tick);
        }
    }

    // A moving column exposes neither the caption nor (while its number
    // stays) the readout: their text is fitted and laid out only when seen.
    const QRegion exposed = event->region();
    const auto seen = [&exposed](const QRect& r) { return exposed.intersects(r.adjusted(0, -2, 0, 2)); };
    if (!seen(captionRect()) && !seen(readoutRect()))
        return;

    // Caption: activity lamp and label. A narrow meter makes the label
    // smaller before it is cut, as the readout does.
    const QRectF cap = captionRect();
    const double lamp = UIScale::pt(this, kActiveLampPt);
    const double gap = UIScale::pt(this, kCaptionGapPt);
    const double room = std::max(0.0, width() - (m_active ? lamp + gap : 0));
    const QFont bold = captionFont();
    const QFontMetricsF bfm(bold);
    const double labelW = std::min(bfm.horizontalAdvance(m_label), room);
    const double rowW = labelW + (m_active ? lamp + gap : 0);
    double x = std::max(0.0, (width() - rowW) / 2);
    if (m_active) {
        p.setPen(Qt::NoPen);
        p.setBrush(*m_active ? zoneColor(MeterZone::green) : dim);
        p.drawEllipse(QRectF(x, cap.center().y() - lamp / 2, lamp, lamp));
        x += lamp + gap;
    }
    QColor secondary = primary;
    secondary.setAlphaF(0.6f);
    p.setFont(bold);
    p.setPen(secondary);
    p.drawText(QRectF(x, cap.top(), width() - x, cap.height()), Qt::AlignLeft | Qt::AlignVCenter,
               TextFit::elided(this, 0, bfm, m_label, width() - x));

    // Readout: shrinks down to 0.6 of the font before it is cut.
    const QString text = readout(m_value);
    const QFont rf = readoutFont();
    p.setFont(rf);
    p.setPen(primary);
    p.drawText(QRectF(readoutRect()), Qt::AlignCenter,
               TextFit::elided(this, 1, QFontMetricsF(rf), text, width(), TextFit::Shortening::allowed));
}

StripScale::StripScale(QList<double> marks, MeterRange range, StripSize size, QWidget* parent)
    : QWidget(parent)
    , m_marks(std::move(marks))
    , m_range(range)
    , m_size(size)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QFont StripScale::labelFont() const
{
    return KitText::steadyDigits(UIScale::font(this, 8));
}

double StripScale::labelTop(double mark) const
{
    const double span = m_range.upper - m_range.lower;
    const double H = UIScale::pt(this, m_size.columnHeightPt());
    return UIScale::pt(this, kLampPt + kSpacingPt) + (1.0 - (mark - m_range.lower) / span) * H -
           UIScale::pt(this, 5);
}

QRectF StripScale::labelRect(double mark) const
{
    if (!(m_range.upper - m_range.lower > 0))
        return {}; // an empty range has no place for its numbers
    const QFontMetricsF fm(labelFont());
    const double w = fm.horizontalAdvance(format(mark));
    return {width() - w, labelTop(mark), w, fm.height()};
}

QSize StripScale::sizeHint() const
{
    const QFontMetricsF fm(labelFont());
    double bottom = UIScale::pt(this, kLampPt + kSpacingPt + m_size.columnHeightPt());
    double w = UIScale::pt(this, 22);
    if (m_range.upper - m_range.lower > 0) {
        for (double m : m_marks) {
            // Marks outside the range sit outside the column; only those on it size the widget.
            if (m < m_range.lower || m > m_range.upper)
                continue;
            bottom = std::max(bottom, labelTop(m) + fm.height());
            w = std::max(w, fm.horizontalAdvance(format(m)));
        }
    }
    return {int(std::ceil(w)), int(std::ceil(bottom))};
}

void StripScale::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange)
        updateGeometry();
    QWidget::changeEvent(event);
}

void StripScale::paintEvent(QPaintEvent*)
{
    if (!(m_range.upper - m_range.lower > 0))
        return; // an empty range has no place for its numbers
    QPainter p(this);
    p.setFont(labelFont());
    QColor c = palette().color(QPalette::WindowText);
    c.setAlphaF(0.6f);
    p.setPen(c);
    for (double m : m_marks) {
        const QRectF r = labelRect(m);
        p.drawText(QRectF(0, r.top(), width(), r.height()), Qt::AlignRight | Qt::AlignTop, format(m));
    }
}
