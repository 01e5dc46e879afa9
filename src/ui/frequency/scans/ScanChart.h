#pragma once

#include "coordination/scans/ScanChartInput.h"
#include "ui/frequency/scans/ScanChartPainter.h"
#include "ui/kit/charts/ChartTexts.h"

#include <QPixmap>
#include <QWidget>
#include <optional>

class ScanChartHover;

/// One line of the hover read-out as drawn. A leading mark the font cannot
/// draw (an emoji on a desktop without an emoji font) is left out of the
/// text, and a drawn square or symbol stands for the marks that say
/// something ("🟨 needs a licence", "⛔ forbidden", "🔒 locked").
struct ScanReadoutLine
{
    QString text;
    std::optional<QColor> swatch;
    /// A SymbolGlyph name, drawn in `symbolColor`.
    QString symbol;
    QColor symbolColor;
};

/// The one spectrum chart of the application (the frequency scan page, the
/// hub): ScanChartPainter's layers of its input, each cached in a pixmap
/// and painted again only when an input it draws changed (or the size, the
/// palette, the scale, the country's raster or the language), so paintEvent
/// only copies pixmaps. The hover read-out is a child overlay: pointer
/// moves repaint it, never a layer. GUI thread.
class ScanChart : public QWidget, public TextDrawingChart
{
    Q_OBJECT
public:
    // Plot insets in points.
    static constexpr double kLeft = ScanChartGeometry::kLeft;
    static constexpr double kRight = ScanChartGeometry::kRight;
    static constexpr double kTop = ScanChartGeometry::kTop;
    static constexpr double kBottom = ScanChartGeometry::kBottom;

    explicit ScanChart(QWidget* parent = nullptr);

    void setInput(const ScanChartInput& input);
    [[nodiscard]] const ScanChartInput& input() const { return m_input; }
    /// The hover read-out by the pointer at `at` (pixels); none or an empty
    /// text hides it.
    void setHover(std::optional<QPointF> at, const QString& text);
    [[nodiscard]] const QString& hoverText() const;
    /// The hover read-out's and the selection labels' font for `widget`:
    /// the caption size in fixed-pitch digits, so figures that follow the
    /// pointer hold still.
    [[nodiscard]] static QFont readoutFont(const QWidget* widget);
    /// A read-out line as the chart draws it in `font`.
    [[nodiscard]] static ScanReadoutLine readoutLine(const QString& line, const QFont& font);

    /// The geometry of the current size, scale and range.
    [[nodiscard]] ScanChartGeometry geometry() const;
    [[nodiscard]] QRectF plot() const { return geometry().plot(); }
    [[nodiscard]] double xOf(double mhz) const { return geometry().x(mhz); }
    [[nodiscard]] double mhzAt(double x) const { return geometry().mhzAt(x); }

    /// The trace as drawn across `columns` pixel columns: every point when
    /// there are few, else the lowest and highest of each column in order.
    [[nodiscard]] static QList<ScanPoint> reduced(const QList<ScanPoint>& points, double lowMHz,
                                                  double highMHz, int columns);

    /// Every layer afresh, as the layout walk reads the chart's texts.
    void paintWhole(QPainter& painter) const override;
    /// Carriers' labels along their lines may lie on each other: nothing
    /// moves them apart.
    [[nodiscard]] bool mayOverlap(const ChartText& a, const ChartText& b) const override;

    // How often each layer was painted (tests).
    int backgroundDraws = 0;
    int dataDraws = 0; ///< the marks layer: carriers, products, channels, conflicts
    int sweepDraws = 0;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void invalidate();

    ScanChartInput m_input;
    ScanChartHover* m_hover = nullptr;
    QPixmap m_background;
    QPixmap m_marks;
    QPixmap m_sweep;
    bool m_backgroundDirty = true;
    bool m_marksDirty = true;
    bool m_sweepDirty = true;
    /// The other texts the traces' legend keeps clear of, while it shows.
    QList<ChartText> m_taken;
    bool m_takenStale = true;
    bool m_takenStamped = false;
};
