#include "ui/kit/glyphs/LowCutGlyph.h"

#include "foundation/kit/LowCutShape.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

namespace {
constexpr double kLowCutCurveW = 18;
constexpr double kLowCutCurveH = 11;
constexpr double kLowCutGap = 2;

QFont lowCutFont(const QWidget* w, double points, bool bold)
{
    QFont f = w->font();
    f.setPointSizeF(std::max(8.0, points * UIScale::factorFor(w)));
    f.setBold(bold);
    return f;
}
} // namespace

LowCutGlyph::LowCutGlyph(QWidget* parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setValue(std::nullopt, false);
}

void LowCutGlyph::setValue(std::optional<qint64> hz, bool off)
{
    m_hz = hz;
    m_off = off;
    KitLook::setTip(this, lowCutTip(hz, off));
    m_hint.forget();
    updateGeometry();
    update();
}

bool LowCutGlyph::isDimmed() const
{
    return LowCutShape::face(m_hz, m_off) != LowCutShape::Face::hz;
}

QString LowCutGlyph::text() const
{
    switch (LowCutShape::face(m_hz, m_off)) {
    case LowCutShape::Face::off: return QStringLiteral("OFF");
    case LowCutShape::Face::none: return QStringLiteral("–");
    case LowCutShape::Face::hz: break;
    }
    return QString::number(*m_hz);
}

QSize LowCutGlyph::sizeHint() const
{
    return m_hint.get(this, [this]() -> QSize {
        const double s = UIScale::factorFor(this);
        const QFontMetricsF big(lowCutFont(this, 8, true));
        double textW = big.horizontalAdvance(text());
        double textH = big.height();
        if (!isDimmed()) {
            const QFontMetricsF small(lowCutFont(this, 7, false));
            textW = std::max(textW, small.horizontalAdvance(QStringLiteral("Hz")));
            textH += small.height() - s;
        }
        return {int(std::ceil((kLowCutCurveW + kLowCutGap) * s + textW)),
                int(std::ceil(std::max(kLowCutCurveH * s, textH)))};
    });
}

void LowCutGlyph::paintCurve(QPainter& p, const QRectF& r, std::optional<qint64> hz, bool off,
                             const QColor& color)
{
    const double w = r.width();
    const double h = r.height();
    const double unit = h / kLowCutCurveH; // the fixed offsets are points of an 11-point curve
    QPainterPath path;
    if (LowCutShape::face(hz, off) == LowCutShape::Face::hz) {
        const double s = 0.36 * w;
        const double x0 = LowCutShape::curveStart(*hz) * w;
        path.moveTo(x0, h - unit);
        path.cubicTo(x0 + 0.45 * s, h - unit, x0 + 0.5 * s, 2 * unit, x0 + s, 2 * unit);
        path.lineTo(w - unit, 2 * unit);
    } else {
        path.moveTo(unit, 0.45 * h);
        path.quadTo(2 * unit, 2 * unit, 0.25 * w, 2 * unit);
        path.lineTo(w - unit, 2 * unit);
    }
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(r.topLeft());
    p.setPen(QPen(color, 1.4 * unit, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    p.restore();
}

void LowCutGlyph::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const double s = UIScale::factorFor(this);
    // Disabled (or beneath a sheet) as a label is: in the palette's disabled text.
    const QColor color = !isEnabled() ? palette().color(QPalette::Disabled, QPalette::WindowText)
                         : isDimmed() ? KitLook::secondary(this)
                                      : palette().color(QPalette::WindowText);
    // Narrower than it asks (a fixed table column), the curve gives up the
    // width, down to half, so the text never runs into it.
    const double squeeze = std::max(0, sizeHint().width() - width());
    const double curveWidth = std::max(kLowCutCurveW * s / 2, kLowCutCurveW * s - squeeze);
    const QRectF curve(0, (height() - kLowCutCurveH * s) / 2, curveWidth, kLowCutCurveH * s);
    paintCurve(p, curve, m_hz, m_off, color);
    const QRectF textArea(curve.right() + kLowCutGap * s, 0, width() - curve.right() - kLowCutGap * s,
                          height());
    p.setPen(color);
    if (isDimmed()) {
        p.setFont(lowCutFont(this, 8, m_off));
        p.drawText(textArea, Qt::AlignCenter, text());
        return;
    }
    // Number over "Hz", overlapping by a point.
    const QFont big = lowCutFont(this, 8, true);
    const QFont small = lowCutFont(this, 7, false);
    const double bigH = QFontMetricsF(big).height();
    const double smallH = QFontMetricsF(small).height();
    const double top = (height() - (bigH + smallH - s)) / 2;
    p.setFont(big);
    p.drawText(QRectF(textArea.left(), top, textArea.width(), bigH), Qt::AlignCenter, text());
    p.setFont(small);
    p.drawText(QRectF(textArea.left(), top + bigH - s, textArea.width(), smallH), Qt::AlignCenter,
               QStringLiteral("Hz"));
}

void LowCutGlyph::changeEvent(QEvent* event)
{
    m_hint.hear(event);
    if (event->type() == QEvent::LanguageChange)
        KitLook::setTip(this, lowCutTip(m_hz, m_off));
    QWidget::changeEvent(event);
}
