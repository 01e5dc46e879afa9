#pragma once

#include "foundation/net/NetworkStats.h"
#include "platform/Clock.h" // completes the timer type NetworkStats holds
#include "ui/kit/charts/ChartAxis.h"

#include <QDateTime>
#include <QWidget>

/// A small line chart over a fixed time window ending now (ten minutes by
/// default), one line per series in automatic colours with a legend, the
/// value axis from 0 scaled to the data. With no points it shows
/// "Collecting data…".
///
/// Drawn as the design's charts are: grid, labels and legend in a cached
/// pixmap redrawn only when the size, the value axis or the series change;
/// the traces in a second pixmap redrawn only when the points change;
/// paintEvent only copies the two.
class TimeLineChart final : public QWidget
{
    Q_OBJECT
public:
    explicit TimeLineChart(QWidget* parent = nullptr);

    /// The points to draw; those outside (now − span, now] are left out.
    void setPoints(const QList<NetPoint>& points, const QDateTime& now);
    void setSpanSeconds(qint64 seconds);
    /// A dot at every sample (the response-time chart).
    void setShowSymbols(bool show);
    /// The value unit on the axis ("kB/s", "ms") and the legend's title.
    void setLabels(const QString& valueTitle, const QString& legendTitle);
    /// The plot's height in points, legend and time labels not counted.
    void setPlotHeight(double points);

    [[nodiscard]] bool isEmpty() const { return m_points.isEmpty(); }
    /// Series names in the order of their first point.
    [[nodiscard]] QStringList seriesNames() const { return m_series; }
    /// Redraw counters of the two layers (for checks of the caching).
    [[nodiscard]] int backgroundRenders() const { return m_background.renders(); }
    [[nodiscard]] int traceRenders() const { return m_trace.renders(); }

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;
    /// The colour of the n-th series.
    [[nodiscard]] static QColor seriesColor(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    [[nodiscard]] QRectF plotRect() const;
    void paintBackground(QPainter& p) const;
    void paintTrace(QPainter& p) const;

    QList<NetPoint> m_points;
    QStringList m_series;
    QDateTime m_now;
    qint64 m_spanSeconds = NetworkStats::kHistorySeconds;
    bool m_symbols = false;
    QString m_valueTitle;
    QString m_legendTitle;
    double m_plotHeight = 110;
    double m_axisTop = 1;
    double m_axisStep = 0.5;

    ChartLayer m_background;
    ChartLayer m_trace;
};
