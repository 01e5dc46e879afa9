#include "ui/families/psm1000/PSMViewKit.h"

#include "coordination/rfplanning/RFPlanning.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/UIScale.h"

#include <QLabel>
#include <QPainter>

PSMFitLabel::PSMFitLabel(QWidget* parent)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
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
        if (QFontMetricsF(f).horizontalAdvance(text()) <= room)
            break;
    }
    return f;
}

QString PSMFitLabel::shownText() const
{
    return QFontMetricsF(fittedFont()).elidedText(text(), Qt::ElideRight, contentsRect().width());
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
    QFont font = UIScale::font(widget, size.bodyFontPt(), bold ? QFont::Bold : QFont::Normal);
    // Qt 6.4 cannot ask for tabular figures; a fixed-pitch hint keeps digit columns steady.
    if (digits)
        font.setStyleHint(QFont::Monospace, QFont::PreferDefault);
    return font;
}

void setSecondary(QLabel* label)
{
    setTextColor(label, KitColors::secondary(label->palette()));
}

void setTextColor(QLabel* label, const QColor& color)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
}

} // namespace PSMViewKit
