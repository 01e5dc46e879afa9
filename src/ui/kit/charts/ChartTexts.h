#pragma once

#include <QFont>
#include <QList>
#include <QRectF>
#include <QSize>
#include <QString>
#include <functional>
#include <utility>

class QPainter;
class QWidget;

/// One text a chart drew: its words, where it lies (the box of its line, in
/// the chart's pixels, cut to what the painter's clip let show), whether it
/// was drawn turned, and its font.
struct ChartText
{
    QString text;
    QRectF box;
    bool turned = false;
    QFont font;
};

/// A chart that draws its texts itself, as the layout walk looks at them:
/// its whole picture painted afresh (no cached layer) on a painter it is
/// handed, and which of its texts its design lets lie on each other.
///
///     class ScanChart : public QWidget, public TextDrawingChart
///     {
///         void paintWhole(QPainter& painter) const override;
///     };
class TextDrawingChart
{
public:
    virtual ~TextDrawingChart();
    /// The chart as it shows now, at its size, from nothing.
    virtual void paintWhole(QPainter& painter) const = 0;
    /// Two of its texts its design lets lie on each other; none by default.
    [[nodiscard]] virtual bool mayOverlap(const ChartText& a, const ChartText& b) const;

protected:
    TextDrawingChart() = default;
    TextDrawingChart(const TextDrawingChart&) = default;
    TextDrawingChart& operator=(const TextDrawingChart&) = default;
};

/// What a chart draws as text, read by painting it on a device that keeps
/// nothing but its texts. GUI thread.
namespace ChartTexts {

/// Every text `paint` draws on a canvas of `size` pixels at these dots per
/// inch, in drawing order.
[[nodiscard]] QList<ChartText> drawnBy(QSize size, int dpiX, int dpiY,
                                       const std::function<void(QPainter&)>& paint);

/// Every text `chart` (a widget that is also `drawing`) draws now, in drawing order.
[[nodiscard]] QList<ChartText> of(const QWidget& chart, const TextDrawingChart& drawing);

/// The pairs of its texts that lie on each other by more than a pixel each
/// way and that its design does not let, in drawing order.
[[nodiscard]] QList<std::pair<ChartText, ChartText>> overlapping(const QWidget& chart,
                                                                 const TextDrawingChart& drawing);

} // namespace ChartTexts
