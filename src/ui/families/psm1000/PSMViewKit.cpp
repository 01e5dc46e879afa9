#include "ui/families/psm1000/PSMViewKit.h"

#include "ui/kit/scale/KitLook.h"

#include "coordination/rfplanning/RFPlanning.h"
#include "ui/kit/chrome/TextFit.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitText.h"
#include "ui/kit/scale/UIScale.h"

#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QPainter>
#include <QPointer>
#include <QRectF>
#include <QSizeF>
#include <QVariant>

PSMFitLabel::PSMFitLabel(QWidget* parent)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    TextFit::drawsOwnText(this);
}

QSize PSMFitLabel::minimumSizeHint() const
{
    return {0, QLabel::minimumSizeHint().height()};
}

QFont PSMFitLabel::fittedFont() const
{
    QFont f = font();
    const double wide = QFontMetricsF(f).horizontalAdvance(text());
    const double room = contentsRect().width();
    if (wide <= room || wide <= 0)
        return f;
    // Glyph sizes do not scale evenly: step down until the text fits or 70 % is reached.
    const bool points = f.pointSizeF() > 0;
    const double full = points ? f.pointSizeF() : f.pixelSize();
    for (double scale = std::max(0.7, room / wide); scale >= 0.7 - 1e-9; scale -= 0.03) {
        if (points)
            f.setPointSizeF(full * scale);
        else
            f.setPixelSize(std::max(1, int(full * scale)));
        if (QFontMetricsF(f).elidedText(text(), Qt::ElideRight, room) == text()) // as it is drawn
            break;
    }
    return f;
}

QString PSMFitLabel::shownText() const
{
    return TextFit::elided(this, 0, QFontMetricsF(fittedFont()), text(), contentsRect().width());
}

void PSMFitLabel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setFont(fittedFont());
    p.setPen(palette().color(foregroundRole()));
    p.drawText(contentsRect(), int(alignment()) | Qt::TextSingleLine, shownText());
}

namespace PSMViewKit {

PSMTVRaster tvRaster()
{
    return [](double mhz) {
        const TVChannel tv = RFPlanning::tvChannel(mhz);
        return PSMTVChannel{tv.number, tv.centerMHz};
    };
}

QLabel* plainLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    return label;
}

QFont stripFont(const QWidget* widget, StripSize size, bool bold, bool digits)
{
    const QFont font = UIScale::font(widget, size.bodyFontPt(), bold ? QFont::Bold : QFont::Normal);
    return digits ? KitText::steadyDigits(font) : font;
}

/// The widget whose tracker keeps a layout's sizes: the one it is set on, else
/// the one it goes into, so a row made anew takes its tracker with it.
QWidget* keeperOf(QWidget* owner, const QLayout* layout)
{
    return layout->parentWidget() ? layout->parentWidget() : owner;
}

/// Keeps one size of `target` in points under `key`: the last value set
/// wins, as with the plain setters, however often and in what order the
/// trackers run. `apply(points)` sets it in pixels for `keeper`'s scale.
template<class Target, class Apply>
void keepPoints(QWidget* keeper, Target* target, const char* key, const QVariant& points, Apply apply)
{
    const bool kept = target->property(key).isValid();
    target->setProperty(key, points);
    if (kept) {
        apply(points);
        return;
    }
    UIScale::track(keeper, [target = QPointer<Target>(target), key, apply] {
        if (target)
            apply(target->property(key));
    });
}

void spacing(QWidget* owner, QLayout* layout, double points)
{
    owner = keeperOf(owner, layout);
    keepPoints(owner, layout, "psmSpacingPt", points,
               [owner, layout](const QVariant& v) { layout->setSpacing(UIScale::px(owner, v.toDouble())); });
}

void margins(QWidget* owner, QLayout* layout, double left, double top, double right, double bottom)
{
    owner = keeperOf(owner, layout);
    keepPoints(owner, layout, "psmMarginsPt", QVariant::fromValue(QRectF(left, top, right, bottom)),
               [owner, layout](const QVariant& v) {
                   const QRectF m = v.toRectF();
                   layout->setContentsMargins(UIScale::px(owner, m.left()), UIScale::px(owner, m.top()),
                                              UIScale::px(owner, m.width()), UIScale::px(owner, m.height()));
               });
}

void margins(QWidget* owner, QLayout* layout, double all)
{
    margins(owner, layout, all, all, all, all);
}

void fixedSize(QWidget* widget, double width, double height)
{
    keepPoints(widget, widget, "psmFixedSizePt", QSizeF(width, height), [widget](const QVariant& v) {
        const QSizeF size = v.toSizeF();
        widget->setFixedSize(UIScale::px(widget, size.width()), UIScale::px(widget, size.height()));
    });
}

void fixedWidth(QWidget* widget, double points)
{
    keepPoints(widget, widget, "psmFixedWidthPt", points,
               [widget](const QVariant& v) { widget->setFixedWidth(UIScale::px(widget, v.toDouble())); });
}

void fixedHeight(QWidget* widget, double points)
{
    keepPoints(widget, widget, "psmFixedHeightPt", points,
               [widget](const QVariant& v) { widget->setFixedHeight(UIScale::px(widget, v.toDouble())); });
}

void minimumWidth(QWidget* widget, double points)
{
    keepPoints(widget, widget, "psmMinimumWidthPt", points,
               [widget](const QVariant& v) { widget->setMinimumWidth(UIScale::px(widget, v.toDouble())); });
}

void setSecondary(QLabel* label)
{
    // Worked out again after every palette change: a colour taken once keeps
    // the look it was taken in.
    KitLook::followSecondary(label);
}

void setLineColor(QFrame* line, const QColor& color)
{
    QPalette palette = line->palette();
    palette.setColor(QPalette::WindowText, color);
    line->setPalette(palette);
}

void setTextColor(QLabel* label, const QColor& color)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
}

} // namespace PSMViewKit
