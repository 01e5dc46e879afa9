#include "ui/kit/glyphs/BatteryIcon.h"

#include "foundation/kit/BatteryGlyph.h"
#include "ui/kit/chrome/TextFit.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"

#include <QEvent>
#include <QPainter>
#include <algorithm>

namespace {
constexpr double kGap = 4;
} // namespace

QFont BatteryIcon::textFont() const
{
    // The default UI fonts here draw digits of equal width already.
    return UIScale::textFont(this, m_textPoints / 13.0, m_textWeight);
}

int BatteryIcon::runtimeRoom(const QFontMetrics& metrics) const
{
    const double s = UIScale::pt(this, m_height);
    const double x = BatteryGlyph::layout(m_percent, level(), s).frameWidth + UIScale::pt(this, kGap) +
                     metrics.horizontalAdvance(BatteryGlyph::percentText(m_percent)) +
                     UIScale::pt(this, kGap);
    return std::max(0, int(std::floor(width() - x)));
}

QFont BatteryIcon::fittedFont() const
{
    QFont f = textFont();
    if (!m_showText || !m_runtime || m_leastScale >= 1 || f.pointSizeF() <= 0)
        return f;
    const auto fits = [this](const QFont& font) {
        const QFontMetrics metrics(font);
        return metrics.elidedText(*m_runtime, Qt::ElideRight, runtimeRoom(metrics)) == *m_runtime;
    };
    if (fits(f))
        return f;
    // Glyphs do not scale evenly: down in small steps until the runtime is
    // whole, as it is drawn, or the least size is reached.
    const double full = f.pointSizeF();
    for (double scale = 1 - 0.02; scale >= m_leastScale - 1e-9; scale -= 0.02) {
        f.setPointSizeF(full * std::max(scale, m_leastScale));
        if (fits(f))
            break;
    }
    return f;
}

void BatteryIcon::setLeastTextScale(double scale)
{
    if (scale == m_leastScale)
        return;
    m_leastScale = std::clamp(scale, 0.1, 1.0);
    update();
}

void BatteryIcon::setSymbolHeight(double height)
{
    if (height == m_height)
        return;
    m_height = height;
    m_hint.forget();
    updateGeometry();
    update();
}

void BatteryIcon::setTextFont(double points, QFont::Weight weight)
{
    if (points == m_textPoints && weight == m_textWeight)
        return;
    m_textPoints = points;
    m_textWeight = weight;
    m_hint.forget();
    updateGeometry();
    update();
}

BatteryIcon::BatteryIcon(std::optional<qint64> percent, std::optional<QString> runtime, bool showText,
                         double height, QWidget* parent)
    : QWidget(parent)
    , m_percent(percent)
    , m_runtime(std::move(runtime))
    , m_showText(showText)
    , m_height(height)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    refresh();
}

void BatteryIcon::setPercent(std::optional<qint64> percent)
{
    m_percent = percent;
    refresh();
}

void BatteryIcon::setRuntime(std::optional<QString> runtime)
{
    m_runtime = std::move(runtime);
    refresh();
}

void BatteryIcon::setShowText(bool showText)
{
    m_showText = showText;
    refresh();
}

QColor BatteryIcon::color(BatteryLevel level, const QPalette& palette)
{
    switch (level) {
    case BatteryLevel::good: return KitColors::green();
    case BatteryLevel::mid: return KitColors::yellow();
    case BatteryLevel::low: return KitColors::red();
    case BatteryLevel::unknown: break;
    }
    return KitColors::secondary(palette);
}

void BatteryIcon::refresh()
{
    if (!m_ownerTip) {
        m_wording = true;
        setToolTip(KitLook::shownTip(BatteryGlyph::tooltip(m_percent, m_runtime)));
        m_wording = false;
    }
    m_hint.forget();
    updateGeometry();
    update();
}

bool BatteryIcon::event(QEvent* event)
{
    m_hint.hear(event);
    if (event->type() == QEvent::ToolTipChange && !m_wording)
        m_ownerTip = true;
    else if (event->type() == QEvent::FontChange || event->type() == QEvent::LanguageChange)
        refresh();
    return QWidget::event(event);
}

QSize BatteryIcon::sizeHint() const
{
    return m_hint.get(this, [this]() -> QSize {
        const double s = UIScale::pt(this, m_height);
        const BatteryGlyph g = BatteryGlyph::layout(m_percent, level(), s);
        double w = g.frameWidth;
        double h = s;
        if (m_showText) {
            const QFontMetrics fm(textFont());
            w += UIScale::pt(this, kGap) + fm.horizontalAdvance(BatteryGlyph::percentText(m_percent));
            if (m_runtime)
                w += UIScale::pt(this, kGap) + fm.horizontalAdvance(*m_runtime);
            h = std::max(h, double(fm.height()));
        }
        return {int(std::ceil(w)), int(std::ceil(h))};
    });
}

void BatteryIcon::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const BatteryLevel lvl = level();
    const QColor c = color(lvl, palette());
    const double s = UIScale::pt(this, m_height);
    const BatteryGlyph g = BatteryGlyph::layout(m_percent, lvl, s);
    p.translate(0, (height() - s) / 2.0);

    p.setPen(QPen(KitColors::withAlpha(c, g.outlineOpacity), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(g.outline.adjusted(0.5, 0.5, -0.5, -0.5), 2.5, 2.5);
    p.setPen(Qt::NoPen);
    if (g.fill) {
        p.setBrush(c);
        p.drawRoundedRect(*g.fill, 1.5, 1.5);
    }
    if (g.unknownBar) {
        p.setBrush(KitColors::secondary(palette()));
        p.drawRect(*g.unknownBar);
    }
    p.setBrush(KitColors::withAlpha(c, 0.9));
    p.drawRect(g.terminal);
    p.resetTransform();

    if (!m_showText)
        return;
    p.setFont(fittedFont());
    double x = g.frameWidth + UIScale::pt(this, kGap);
    const QString percent = BatteryGlyph::percentText(m_percent);
    p.setPen(c);
    p.drawText(QRectF(x, 0, width() - x, height()), Qt::AlignLeft | Qt::AlignVCenter, percent);
    if (const std::optional<QString> runtime = shownRuntime()) {
        x += p.fontMetrics().horizontalAdvance(percent) + UIScale::pt(this, kGap);
        p.setPen(KitColors::secondary(palette()));
        p.drawText(QRectF(x, 0, width() - x, height()), Qt::AlignLeft | Qt::AlignVCenter, *runtime);
    }
}

std::optional<QString> BatteryIcon::shownRuntime() const
{
    if (!m_showText || !m_runtime)
        return std::nullopt;
    // A layout may give less than the hint once the text is at its smallest
    // size: the runtime then ends in an ellipsis rather than a cut glyph.
    // Whole by the advance the hint measures (elidedText may want a pixel
    // more), and said so, or the cut of an earlier, narrower width stays noted.
    const QFontMetrics fm(fittedFont());
    const int room = runtimeRoom(fm);
    return fm.horizontalAdvance(*m_runtime) <= room ? TextFit::whole(this, 0, *m_runtime)
                                                    : TextFit::elided(this, 0, fm, *m_runtime, room);
}
