/*
 * Paints the symbol itself and positions the label beneath it by hand, so a scale change, a resize
 * and a layout request from the label each end in place().
 */
#include "ui/zadezavu/devices/PortBoxCell.h"

#include "ui/kit/glyphs/SymbolGlyph.h"

#include <QEvent>
#include <QPainter>

void PortBoxCell::followScale()
{
    setFixedWidth(UIScale::px(this, m_widthPt));
    m_text->setFont(UIScale::font(this, 9, QFont::Bold));
    place();
}

bool PortBoxCell::event(QEvent* event)
{
    // The text's new size hint comes as a layout request.
    if (event->type() == QEvent::LayoutRequest) {
        place();
        // Tells the parent's layout that the size hint, taken from the text, may have changed.
        updateGeometry();
    }
    return QWidget::event(event);
}

void PortBoxCell::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    place();
}

void PortBoxCell::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const double side = 12 * UIScale::factorFor(this);
    SymbolGlyph::paint(p, m_symbol, QRectF((width() - side) / 2, 0, side, side),
                       palette().color(QPalette::WindowText));
}
