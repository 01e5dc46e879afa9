#pragma once

#include "devices/MonitorStore.h"

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <optional>

/// The geometry and texts of the device monitoring chart, free of widgets so
/// that the painter and the tests read the same numbers. Lengths are points
/// of the chart, origin top left.
namespace MonitorChartModel {

/// One plotted line; its colour need not be the series colour.
struct Line
{
    QString id; ///< distinct within one chart: the tooltip's rows go by it
    QString label;
    QColor color;
    MonitorSeries series;
    QList<MonitorSample> samples; ///< oldest first
};

struct Axis
{
    QString id;           ///< MonitorSeries::axisId() of its lines
    MonitorSeries series; ///< the first line's: range, ticks and title
    QColor color;
    friend bool operator==(const Axis&, const Axis&) = default;
};

struct Lane
{
    QRectF rect;
    std::optional<Axis> left;
    std::optional<Axis> right;
};

struct Threshold
{
    double value = 0;
    QString label;
    QColor color;
};

/// One tooltip row.
struct Row
{
    QString id;
    QString label;
    QColor color;
    QString value;
    friend bool operator==(const Row&, const Row&) = default;
};

/// The named colours the chart paints with; the UI passes its theme's.
struct Tones
{
    QColor secondary;
    QColor red;
    QColor orange;
};

/// One tick of an axis: its y and its label, empty where ticks stand too
/// close for every label.
struct Tick
{
    double y = 0;
    QString label;
    friend bool operator==(const Tick&, const Tick&) = default;
};

struct TooltipData
{
    QDateTime cursor;              ///< the time under the cursor
    std::optional<QDateTime> time; ///< the first line's nearest sample
    QList<Row> rows;
};

inline constexpr double kPlotLeft = 58;
inline constexpr double kPlotTop = 6;
inline constexpr double kLaneGap = 8;
inline constexpr double kTooltipColumn = 150;
inline constexpr int kTimeLabels = 7;

/// The distinct axis ids of the lines in order of first use; an axis takes
/// its first line's colour when one line uses it or the chart has exactly
/// two axes, else the secondary colour.
[[nodiscard]] QList<Axis> axes(const QList<Line>& lines, const QColor& secondary);
[[nodiscard]] QRectF plot(const QSizeF& size, qsizetype axisCount);
/// One lane for up to two axes (the second on the right), else one stacked
/// lane per axis.
[[nodiscard]] QList<Lane> lanes(const QSizeF& size, const QList<Axis>& axes);
/// Values outside the series range lie on its edge.
[[nodiscard]] double valueY(const QRectF& rect, const MonitorSeries& series, double value);
[[nodiscard]] QList<Threshold> thresholds(const QString& axisId, double batteryLow, const Tones& tones);
[[nodiscard]] QList<Tick> ticks(const QRectF& rect, const MonitorSeries& series);
/// The index of the first lane showing the line's axis.
[[nodiscard]] std::optional<qsizetype> laneOf(const Line& line, const QList<Lane>& lanes);
/// The strokes of a line in its lane: a sample without a value lifts the
/// pen; a stroke of one point paints nothing and is left out.
[[nodiscard]] QList<QList<QPointF>> strokes(const Line& line, const QRectF& lane, const QDateTime& start,
                                            const QDateTime& end);
[[nodiscard]] double timeX(const QRectF& rect, const QDateTime& time, const QDateTime& start,
                           const QDateTime& end);
/// The k-th of the seven time-axis positions and its time.
[[nodiscard]] double timeAxisX(const QRectF& plot, int k);
[[nodiscard]] QDateTime timeAxisTime(const QDateTime& start, const QDateTime& end, int k);
[[nodiscard]] QString timeText(const QDateTime& time);
[[nodiscard]] double hoverX(double pointerX, const QRectF& plot);
/// The sample nearest in time, the earliest of equally near ones.
[[nodiscard]] std::optional<qsizetype> nearest(const QList<MonitorSample>& samples, const QDateTime& time);
[[nodiscard]] TooltipData tooltipData(const QList<Line>& lines, const QDateTime& start, const QDateTime& end,
                                      double x, const QRectF& plot);
[[nodiscard]] int tooltipColumns(qsizetype lineCount, bool compact);
[[nodiscard]] double tooltipWidth(int columns);
[[nodiscard]] double tooltipX(double hoverX, double width, double chartWidth);
[[nodiscard]] bool hasSamples(const QList<Line>& lines);
/// The tooltip text of one value: "–" without one, the interference class,
/// "3 / 4" for LQI, "80 %" for battery, else one decimal and the unit.
[[nodiscard]] QString format(const std::optional<double>& value, const MonitorSeries& series);

} // namespace MonitorChartModel
