#pragma once

#include "coordination/screen/CoordinationTypes.h"
#include "ui/kit/charts/ChartTexts.h"

#include <algorithm>
#include <functional>
#include <memory>

#include <QFont>
#include <QPair>
#include <QPalette>
#include <QPixmap>
#include <QWidget>

/// What the coordination chart draws: frequencies in whole kHz, levels in dBm.
struct CoordSpectrumInput
{
    QList<ScanPoint> points; ///< ascending
    double thresholdDBm = -85;
    QList<CoordExclusion> exclusions;
    QList<CoordCarrierMark> carriers;
    QList<IMDProduct> products;
    KHzRange range{470000, 698000}; ///< the window across the plot
    std::optional<KHzRange> scanRange;
    std::optional<qint64> sweepKHz;
    QList<KHzRange> usable;
    QList<qint64> avoidTV;
    bool showTVBar = true;
    bool markInterference = true;

    friend bool operator==(const CoordSpectrumInput&, const CoordSpectrumInput&) = default;
};

/// Where things lie on the chart, in pixels at the interface scale: the plot
/// starts 46 pt from the left and ends 8 pt before the right edge, 24 pt
/// below the top with the TV bar (8 pt without) and 20 pt above the bottom;
/// levels run from −120 dBm at the bottom to −20 dBm at the top.
struct CoordSpectrumGeometry
{
    static constexpr double kPlotLeft = 46;
    static constexpr double kPlotRight = 8;
    static constexpr double kTopDBm = -20;
    static constexpr double kBottomDBm = -120;

    QSizeF size;
    KHzRange range;
    bool tvBar = true;
    double scale = 1;

    [[nodiscard]] double left() const { return kPlotLeft * scale; }
    [[nodiscard]] double top() const { return (tvBar ? 24 : 8) * scale; }
    [[nodiscard]] double plotWidth() const
    {
        return std::max(1.0, size.width() - (kPlotLeft + kPlotRight) * scale);
    }
    [[nodiscard]] double plotHeight() const { return std::max(1.0, size.height() - top() - 20 * scale); }
    [[nodiscard]] double bottom() const { return top() + plotHeight(); }
    [[nodiscard]] QRectF plot() const { return {left(), top(), plotWidth(), plotHeight()}; }
    /// The window's width, at least 1 kHz.
    [[nodiscard]] double span() const { return std::max(1.0, double(range.highKHz) - double(range.lowKHz)); }
    // Inline: a redraw maps every point of a scan.
    [[nodiscard]] double x(double kHz) const
    {
        return left() + (kHz - double(range.lowKHz)) / span() * plotWidth();
    }
    /// −120 dBm and below (NaN too) at the bottom, −20 and above at the top.
    [[nodiscard]] double y(double dBm) const
    {
        const double v =
            !(dBm > kBottomDBm) ? 1.0 : (kTopDBm - std::min(dBm, kTopDBm)) / (kTopDBm - kBottomDBm);
        return top() + plotHeight() * v;
    }
};

struct CoordSpectrumMarkPicture;

/// The colours and type the chart draws with, taken from a widget.
struct CoordSpectrumStyle
{
    QPalette palette;
    QColor accent;
    QFont caption; ///< the smallest caption type: axis numbers, labels
    QFont label;   ///< 9 pt: TV numbers and carrier names
    double scale = 1;

    [[nodiscard]] static CoordSpectrumStyle of(const QWidget* widget);
};

/// The coordination chart: level and frequency grid, TV raster, usable and
/// avoided bands, exclusions, the scan with its interference marks, the
/// progress of a running scan, the threshold, intermodulation products and
/// the carriers (old frequency dashed grey), drawn in that order. A passive
/// view: the spectrum panel decides what it gets and handles the pointer.
///
/// Drawn in three cached layers (grid and bands; the scan and what lies on
/// it; carriers and axes), each redrawn only when what it shows changed;
/// paintEvent only copies them. A trace with more points than the plot has
/// pixels is drawn as each pixel column's first, lowest, highest and last
/// point, which looks the same.
class CoordSpectrumView : public QWidget, public TextDrawingChart
{
    Q_OBJECT
public:
    explicit CoordSpectrumView(QWidget* parent = nullptr);
    ~CoordSpectrumView() override;

    void setInput(const CoordSpectrumInput& input);
    [[nodiscard]] const CoordSpectrumInput& input() const { return m_input; }
    [[nodiscard]] CoordSpectrumGeometry geometryFor(const QSizeF& size) const;

    /// One whole frame into any painter (the widget copies the same layers).
    static void render(QPainter& painter, const QSizeF& size, const CoordSpectrumInput& input,
                       const CoordSpectrumStyle& style);

    /// The whole frame afresh, as the layout walk reads the chart's texts.
    void paintWhole(QPainter& painter) const override;
    /// Carriers' names may lie on each other (nothing moves them apart), and
    /// so may the numbers of the frequency grid, every 8 MHz on a wide
    /// window of a narrow chart.
    [[nodiscard]] bool mayOverlap(const ChartText& a, const ChartText& b) const override;

    /// The frequency grid's step for a window: 1 MHz up to 12 MHz, 2 MHz up
    /// to 40 MHz, else 8 MHz (in kHz).
    [[nodiscard]] static qint64 gridStepKHz(qint64 spanKHz);
    /// The grid lines inside a window, in MHz: from the step above the lower
    /// edge (never on it) while below the upper edge.
    [[nodiscard]] static QList<qint64> gridMHz(const KHzRange& range);
    /// The label of a TV channel's box of that width in points: "TV n" above
    /// 34, the number above 15 (above 8 for odd channels), else none. With
    /// the width of a text in points, a label also has to fit its box with a
    /// point to spare on each side (the shorter form, else none), so
    /// neighbours never run together and a box cut at the plot's edge holds
    /// no cut number.
    [[nodiscard]] static QString tvLabel(int channel, double widthPoints,
                                         const std::function<double(const QString&)>& textPoints = {});

    /// The line (0 the top one) each label goes on, given the horizontal
    /// span each takes: the first line free where it starts, so labels side
    /// by side never run together; with every line taken there, the line
    /// that frees first.
    [[nodiscard]] static QList<int> labelLines(const QList<QPair<double, double>>& spans, int lines);

    /// The chart's point reduction, ScanThinning::downsample.
    [[nodiscard]] static QList<ScanPoint> downsample(const QList<ScanPoint>& points, qsizetype maxCount);

    /// How often each layer was drawn (checks of the caching).
    [[nodiscard]] int gridRenders() const { return m_renders[0]; }
    [[nodiscard]] int scanRenders() const { return m_renders[1]; }
    [[nodiscard]] int markRenders() const { return m_renders[2]; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    enum Layer { kGrid, kScan, kMarks, kLayers };
    void invalidate(Layer layer);

    CoordSpectrumInput m_input;
    QPixmap m_layers[kLayers];
    bool m_dirty[kLayers] = {true, true, true};
    int m_renders[kLayers] = {0, 0, 0};
    /// The products' ticks as last composed, put down again while they hold.
    std::unique_ptr<CoordSpectrumMarkPicture> m_ticks;
};
