#include "ui/kit/charts/ChartAxis.h"

#include <QFontMetrics>
#include <QPainter>
#include <QWidget>
#include <algorithm>

const QPixmap& ChartLayer::of(const QWidget* widget, const std::function<void(QPainter&)>& paint)
{
    const qreal dpr = widget->devicePixelRatioF();
    if (!m_stale && m_pixmap.size() == widget->size() * dpr)
        return m_pixmap;
    ++m_renders;
    m_stale = false;
    m_pixmap = QPixmap(widget->size() * dpr);
    m_pixmap.setDevicePixelRatio(dpr);
    m_pixmap.fill(Qt::transparent);
    QPainter p(&m_pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    paint(p);
    return m_pixmap;
}

namespace ChartAxis {

void valueTick(QPainter& p, const QRectF& plot, const QFontMetrics& fm, double y, const QString& label,
               const QPen& grid, const QColor& ink)
{
    p.setPen(grid);
    p.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
    p.setPen(ink);
    p.drawText(QPointF(plot.left() - 5 - fm.horizontalAdvance(label), y + fm.ascent() / 2.0 - 1), label);
}

void columnTick(QPainter& p, const QRectF& plot, const QFontMetrics& fm, double x, const QString& label,
                const QPen& grid, const QColor& ink, double leftmost, double widgetWidth)
{
    p.setPen(grid);
    p.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
    p.setPen(ink);
    const double w = fm.horizontalAdvance(label);
    p.drawText(QPointF(std::clamp(x - w / 2, leftmost, widgetWidth - w), plot.bottom() + fm.ascent() + 3),
               label);
}

double legend(QPainter& p, const QFontMetrics& fm, double right, const QStringList& names,
              const std::function<QColor(int)>& colorOf, const QColor& ink)
{
    double x = right;
    for (qsizetype i = names.size() - 1; i >= 0; --i) {
        x -= fm.horizontalAdvance(names.at(i));
        p.setPen(ink);
        p.drawText(QPointF(x, fm.ascent()), names.at(i));
        x -= 12;
        p.setPen(Qt::NoPen);
        p.setBrush(colorOf(int(i)));
        p.drawEllipse(QPointF(x + 4, fm.ascent() - fm.xHeight() / 2.0), 3.5, 3.5);
        x -= 8;
    }
    return x;
}

} // namespace ChartAxis
