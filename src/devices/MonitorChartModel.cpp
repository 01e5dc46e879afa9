#include "devices/MonitorChartModel.h"

#include "foundation/data/JSONValue.h"
#include "foundation/settings/AppLanguage.h"

#include <algorithm>
#include <cmath>

namespace MonitorChartModel {

QList<Axis> axes(const QList<Line>& lines, const QColor& secondary)
{
    QList<Axis> result;
    QList<int> uses;
    for (const Line& line : lines) {
        const QString id = line.series.axisId();
        const auto found =
            std::find_if(result.cbegin(), result.cend(), [&](const Axis& axis) { return axis.id == id; });
        if (found != result.cend()) {
            ++uses[found - result.cbegin()];
            continue;
        }
        result.append(Axis{id, line.series, line.color});
        uses.append(1);
    }
    if (result.size() != 2)
        for (qsizetype i = 0; i < result.size(); ++i)
            if (uses[i] != 1)
                result[i].color = secondary;
    return result;
}

QRectF plot(const QSizeF& size, qsizetype axisCount)
{
    const double right = axisCount == 2 ? 58 : 12;
    return {kPlotLeft, kPlotTop, std::max(1.0, size.width() - kPlotLeft - right),
            std::max(1.0, size.height() - 26)};
}

QList<Lane> lanes(const QSizeF& size, const QList<Axis>& axes)
{
    const QRectF area = plot(size, axes.size());
    if (axes.size() <= 2) {
        Lane lane{area, std::nullopt, std::nullopt};
        if (!axes.isEmpty())
            lane.left = axes.first();
        if (axes.size() == 2)
            lane.right = axes[1];
        return {lane};
    }
    const double n = double(axes.size());
    const double height = std::max(1.0, (area.height() - kLaneGap * (n - 1)) / n);
    QList<Lane> result;
    for (qsizetype i = 0; i < axes.size(); ++i)
        result.append(
            Lane{QRectF(area.left(), kPlotTop + double(i) * (height + kLaneGap), area.width(), height),
                 axes[i], std::nullopt});
    return result;
}

double valueY(const QRectF& rect, const MonitorSeries& series, double value)
{
    const double clamped = std::clamp(value, series.low, std::max(series.low, series.high));
    return rect.bottom() -
           rect.height() * (clamped - series.low) / std::max(series.high - series.low, 0.0001);
}

QList<Threshold> thresholds(const QString& axisId, double batteryLow, const Tones& tones)
{
    if (axisId == u"audio")
        return {{-3, L("−3 dBFS · lõikumise lähedal", "−3 dBFS · near clip"), tones.red}};
    if (axisId == u"battery")
        return {{batteryLow,
                 L("aku madal ", "battery low ") + QString::number(std::round(batteryLow), 'f', 0) +
                     QStringLiteral(" %"),
                 tones.orange}};
    if (axisId == u"lqi")
        return {{1, QStringLiteral("LQI 1"), tones.orange}};
    return {};
}

QList<Tick> ticks(const QRectF& rect, const MonitorSeries& series)
{
    const QList<double> values = series.axisTicks();
    const double spacing = values.size() < 2 ? rect.height() : rect.height() / double(values.size() - 1);
    QList<Tick> result;
    for (qsizetype i = 0; i < values.size(); ++i) {
        const bool labelled = spacing >= 11 || i % 2 == 0 || i == values.size() - 1;
        result.append(
            Tick{valueY(rect, series, values[i]), labelled ? series.axisLabel(values[i]) : QString()});
    }
    return result;
}

std::optional<qsizetype> laneOf(const Line& line, const QList<Lane>& lanes)
{
    const QString id = line.series.axisId();
    for (qsizetype i = 0; i < lanes.size(); ++i)
        if ((lanes[i].left && lanes[i].left->id == id) || (lanes[i].right && lanes[i].right->id == id))
            return i;
    return std::nullopt;
}

double timeX(const QRectF& rect, const QDateTime& time, const QDateTime& start, const QDateTime& end)
{
    const double span = std::max(double(start.msecsTo(end)), 1000.0);
    return rect.left() + double(start.msecsTo(time)) / span * rect.width();
}

QList<QList<QPointF>> strokes(const Line& line, const QRectF& lane, const QDateTime& start,
                              const QDateTime& end)
{
    QList<QList<QPointF>> result;
    QList<QPointF> stroke;
    const auto finish = [&] {
        if (stroke.size() > 1)
            result.append(stroke);
        stroke.clear();
    };
    for (const MonitorSample& sample : line.samples) {
        const std::optional<double> value = line.series.value(sample);
        if (!value) {
            finish();
            continue;
        }
        stroke.append(QPointF(timeX(lane, sample.time, start, end), valueY(lane, line.series, *value)));
    }
    finish();
    return result;
}

double timeAxisX(const QRectF& plot, int k)
{
    return plot.left() + plot.width() * double(k) / double(kTimeLabels - 1);
}

QDateTime timeAxisTime(const QDateTime& start, const QDateTime& end, int k)
{
    return start.addMSecs(start.msecsTo(end) * k / (kTimeLabels - 1));
}

QString timeText(const QDateTime& time)
{
    return time.toLocalTime().toString(QStringLiteral("HH:mm:ss"));
}

double hoverX(double pointerX, const QRectF& plot)
{
    return std::clamp(pointerX, plot.left(), plot.right());
}

std::optional<qsizetype> nearest(const QList<MonitorSample>& samples, const QDateTime& time)
{
    if (samples.isEmpty())
        return std::nullopt;
    const auto after =
        std::lower_bound(samples.cbegin(), samples.cend(), time,
                         [](const MonitorSample& sample, const QDateTime& t) { return sample.time < t; });
    if (after == samples.cend())
        return samples.size() - 1;
    qsizetype index = after - samples.cbegin();
    // The one just before is the earlier of two equally near: it wins ties,
    // as does the first of a run of equal times.
    if (index > 0 && samples[index - 1].time.msecsTo(time) <= time.msecsTo(samples[index].time)) {
        --index;
        while (index > 0 && samples[index - 1].time == samples[index].time)
            --index;
    }
    return index;
}

TooltipData tooltipData(const QList<Line>& lines, const QDateTime& start, const QDateTime& end, double x,
                        const QRectF& plot)
{
    TooltipData data;
    const double fraction = (x - plot.left()) / std::max(plot.width(), 1.0);
    data.cursor = start.addMSecs(qint64(std::llround(double(start.msecsTo(end)) * fraction)));
    for (const Line& line : lines) {
        const std::optional<qsizetype> index = nearest(line.samples, data.cursor);
        std::optional<double> value;
        if (index) {
            value = line.series.value(line.samples[*index]);
            if (!data.time)
                data.time = line.samples[*index].time;
        }
        data.rows.append(Row{line.id, line.label, line.color, format(value, line.series)});
    }
    return data;
}

int tooltipColumns(qsizetype lineCount, bool compact)
{
    return lineCount > (compact ? 4 : 12) ? 2 : 1;
}

double tooltipWidth(int columns)
{
    return kTooltipColumn * columns + 10 * (columns - 1) + 16;
}

double tooltipX(double hoverX, double width, double chartWidth)
{
    if (hoverX + width + 10 <= chartWidth)
        return hoverX + 10;
    return std::max(0.0, hoverX - width - 10);
}

bool hasSamples(const QList<Line>& lines)
{
    return std::any_of(lines.cbegin(), lines.cend(),
                       [](const Line& line) { return !line.samples.isEmpty(); });
}

QString format(const std::optional<double>& value, const MonitorSeries& series)
{
    if (!value)
        return QStringLiteral("–");
    const QString axis = series.axisId();
    const double whole = std::round(*value) + 0.0;
    if (axis == u"interference") {
        if (whole <= 0)
            return QStringLiteral("None");
        if (whole <= 1)
            return QStringLiteral("Low");
        if (whole <= 2)
            return QStringLiteral("Mid");
        return QStringLiteral("High");
    }
    if (axis == u"lqi")
        return JSONValue::format(whole) + QStringLiteral(" / 4");
    if (axis == u"battery")
        return JSONValue::format(whole) + QStringLiteral(" %");
    // Through the decimal text, so that -23.45 rounds as written, not as stored.
    const double tenths = std::round(QString::number(*value * 10, 'g', 12).toDouble()) / 10 + 0.0;
    QString text = JSONValue::format(tenths);
    if (!series.unit.isEmpty())
        text += u' ' + series.unit;
    return text;
}

} // namespace MonitorChartModel
