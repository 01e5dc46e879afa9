#pragma once

#include <QList>
#include <QPointF>
#include <optional>

/// The arithmetic of the time-line charts (traffic and response time): a
/// fixed time window ending now on x, a rounded automatic scale from 0 on y,
/// and thinning of more samples than pixel columns to min/max per column.
namespace TimeLineScale {

/// A value axis from 0 to top in ticks of step.
struct Axis
{
    double top = 1;
    double step = 0.5;
    friend bool operator==(const Axis&, const Axis&) = default;
};

/// The smallest 1-2-5 step that covers maxValue in at most maxTicks ticks.
/// A maximum of 0 or less (or not a number) gives the axis 0…1.
[[nodiscard]] Axis niceAxis(double maxValue, int maxTicks = 4);

/// Where a sample at timeMs lies in the window (endMs − spanMs, endMs]:
/// 0 at the left edge, 1 at now; nothing when outside the window.
[[nodiscard]] std::optional<double> xFraction(qint64 timeMs, qint64 endMs, qint64 spanMs);

/// Samples as (x pixel, value) in rising x, kept as they are while there are
/// no more than two per pixel column, else each column becomes its minimum
/// and maximum in the order they occurred, so spikes survive.
[[nodiscard]] QList<QPointF> thinOut(const QList<QPointF>& samples);

} // namespace TimeLineScale
