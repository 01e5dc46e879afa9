#pragma once

#include "coordination/hub/HubSpectrumModel.h"

#include <QPixmap>
#include <QWidget>
#include <optional>

/// The spectrum chart of the hub page, painted with QPainter. Back to front:
/// TV raster, exclusions, own signals, forbidden and licence areas, manual
/// exclusions (hatched), band rows, carriers, IMD products, threshold, the
/// curves (the live sweep, then the traces) and the legend; the hover line
/// and read-out on top. Two cached layers: the background (raster, areas,
/// bands, grid and axes) and the data (curves, carriers, products), each
/// redrawn only when an input it draws changed (or size, palette, scale:
/// a new size shows as a new pixmap size).
/// Traces longer than the plot is wide are drawn as each pixel column's
/// lowest and highest point.
class ScanChart : public QWidget
{
    Q_OBJECT
public:
    // Plot insets in points.
    static constexpr double kLeft = 56;
    static constexpr double kRight = 10;
    static constexpr double kTop = 10;
    static constexpr double kBottom = 28;
    static constexpr double kTopDBm = -20;
    static constexpr double kBottomDBm = -120;

    explicit ScanChart(QWidget* parent = nullptr);

    void setInput(const HubChartInput& input);
    [[nodiscard]] const HubChartInput& input() const { return m_input; }
    /// The carrier frequencies marked under the plot.
    void setMarkers(const QList<double>& mhz);
    /// The hover line at x (pixels) with its read-out; none hides it.
    void setHover(std::optional<double> x, const QString& text);
    [[nodiscard]] const QString& hoverText() const { return m_hoverText; }

    [[nodiscard]] QRectF plot() const;
    [[nodiscard]] double xOf(double mhz) const;
    [[nodiscard]] double mhzAt(double x) const;

    /// The trace as drawn across `columns` pixel columns: every point when
    /// there are few, else the lowest and highest of each column in order.
    [[nodiscard]] static QList<ScanPoint> reduced(const QList<ScanPoint>& points, double lowMHz,
                                                  double highMHz, int columns);

    // How often each layer was drawn (tests).
    int backgroundDraws = 0;
    int dataDraws = 0;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void drawBackground(QPainter& p);
    void drawData(QPainter& p);
    void drawHover(QPainter& p);
    [[nodiscard]] double yOf(double dBm) const;
    [[nodiscard]] double scale() const;

    HubChartInput m_input;
    QList<double> m_markers;
    std::optional<double> m_hoverX;
    QString m_hoverText;
    QPixmap m_background;
    QPixmap m_data;
    bool m_backgroundDirty = true;
    bool m_dataDirty = true;
};
