#include "ui/zadezavu/links/LinkPanel.h"

#include "ui/kit/glyphs/SymbolGlyph.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/UIScale.h"

#include <QPainter>

LinkPanel::LinkPanel(double fill, bool border, QWidget* parent)
    : QWidget(parent)
    , m_fill(fill)
    , m_border(border)
{
}

void LinkPanel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor text = palette().color(QPalette::WindowText);
    const double radius = UIScale::pt(this, 8);
    p.setPen(m_border ? QPen(KitColors::withAlpha(text, 0.12), 1) : QPen(Qt::NoPen));
    p.setBrush(KitColors::withAlpha(text, m_fill));
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
}

namespace LinkSymbols {

QPixmap pixmap(const QWidget* widget, const QString& name, const QColor& color, double points)
{
    const int side = UIScale::px(widget, points);
    const double ratio = widget ? widget->devicePixelRatioF() : 1.0;
    return SymbolGlyph::icon(name, color, side, ratio).pixmap(QSize(side, side), ratio);
}

} // namespace LinkSymbols
