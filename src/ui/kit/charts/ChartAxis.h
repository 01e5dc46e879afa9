#pragma once

#include <QColor>
#include <QPen>
#include <QPixmap>
#include <QRectF>
#include <QStringList>
#include <functional>

class QFontMetrics;
class QPainter;
class QWidget;

/// One cached layer of a chart (its grid, ticks and titles, or its traces):
/// painted into a transparent pixmap at the widget's size and pixel ratio,
/// and again only after markStale() or a change of size. Counts its
/// paintings, so a hover or a new cursor can be seen to repaint none.
class ChartLayer
{
public:
    void markStale() { m_stale = true; }
    /// The layer for the widget; `paint` draws it anew (antialiased) when needed.
    const QPixmap& of(const QWidget* widget, const std::function<void(QPainter&)>& paint);
    [[nodiscard]] int renders() const { return m_renders; }

private:
    QPixmap m_pixmap;
    bool m_stale = true;
    int m_renders = 0;
};

/// The axes of the kit's line charts, drawn the same on each: value ticks
/// along the left of the plot, time or span ticks under it, the legend at
/// the top right.
namespace ChartAxis {

/// A grid line across the plot at y, and the value's label right-aligned
/// 5 px before the plot, centred on the line.
void valueTick(QPainter& p, const QRectF& plot, const QFontMetrics& fm, double y, const QString& label,
               const QPen& grid, const QColor& ink);
/// A grid line down the plot at x, and the label centred under the plot,
/// kept between `leftmost` and the widget's right edge.
void columnTick(QPainter& p, const QRectF& plot, const QFontMetrics& fm, double x, const QString& label,
                const QPen& grid, const QColor& ink, double leftmost, double widgetWidth);
/// Swatch and name of each series, right-aligned on the top line from
/// `right`; the x where the legend begins.
[[nodiscard]] double legend(QPainter& p, const QFontMetrics& fm, double right, const QStringList& names,
                            const std::function<QColor(int)>& colorOf, const QColor& ink);

} // namespace ChartAxis
