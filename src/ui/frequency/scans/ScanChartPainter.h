#pragma once

#include "coordination/scans/ScanChartGeometry.h"
#include "ui/kit/charts/ChartTexts.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QSizeF>

class QPainter;
class QWidget;

/// The colours and text styles the spectrum chart paints with, taken from a
/// widget (its palette, the interface scale, the kit's text sizes) or made
/// without one (offscreen pictures and tests).
struct ScanChartLook
{
    double scale = 1;
    QColor window;    ///< around the rounded canvas
    QColor base;      ///< the canvas
    QColor text;      ///< primary
    QColor secondary; ///< secondary text and lines
    QColor accent;
    QFont caption;
    QFont captionBold;
    QFont caption2;
    QFont caption2Bold;
    QFont number;      ///< TV channel numbers of wide channels (10 pt, semibold)
    QFont smallNumber; ///< of narrow ones (8 pt)
    QFont carrier;     ///< carrier labels (9 pt, medium)

    [[nodiscard]] static ScanChartLook of(const QWidget* widget);
    [[nodiscard]] static ScanChartLook standard(double scale = 1, bool dark = false);
};

/// The spectrum chart as a pure function of a painter, a canvas size and
/// the input: the layers back to front, in three parts that can be cached
/// apart. `background`: the canvas, level grid, TV raster, frequency
/// labels, licence zones, excluded, own-signal, forbidden, licence and
/// manual ranges and other stations' bands; `marks`: carriers, IMD
/// products, threshold, the station's RF channels with their licence and
/// TV-centre marks, previews, overlaps and conflicts; `sweep`: the TV
/// verdict badges, the RMS and peak-hold curves, the traces, the legend,
/// the sweep's time and the axes. The badges follow every sweep, so they
/// are painted with it, over the ranges rather than under them.
///
/// The traces' legend lies in the plot where it covers none of the chart's
/// other texts (`taken`, as takenTexts() finds them): at its
/// right edge as high as such a place is, else at its left edge, else where
/// it covers only carriers' labels (which a full plan spreads everywhere),
/// else at the top right under the TV channels' numbers.
namespace ScanChartPainter {

enum class Layer : quint8 { background, marks, sweep };

void paint(QPainter& painter, const QSizeF& size, const ScanChartInput& input, const ScanChartLook& look,
           Layer layer, const QList<ChartText>& taken = {});
/// Every layer in order.
void paintAll(QPainter& painter, const QSizeF& size, const ScanChartInput& input, const ScanChartLook& look);
/// Whether the chart draws the traces' legend.
[[nodiscard]] bool showsLegend(const ScanChartInput& input);
/// Every text the chart draws but the traces' legend, on a canvas of `size`
/// at these dots per inch (ChartTexts): what the legend must not cover.
[[nodiscard]] QList<ChartText> takenTexts(const QSizeF& size, const ScanChartInput& input,
                                          const ScanChartLook& look, int dpiX, int dpiY);
/// Whether a text the chart drew is (a part of) one of its carriers' labels.
[[nodiscard]] bool isCarrierLabel(const ChartText& text, const ScanChartInput& input);
/// A carrier's label as the chart writes it along its line.
[[nodiscard]] QString carrierLabel(const ScanCarrierMarker& marker);
/// The whole chart in an image of `size` pixels.
[[nodiscard]] QImage render(const QSize& size, const ScanChartInput& input, const ScanChartLook& look);

} // namespace ScanChartPainter
