/*
 * Computes chart geometry from plain numbers, without state: a rounded value axis, a sample's
 * place in the time window, and a point list reduced per pixel column.
 */
#include "foundation/kit/TimeLineScale.h"

#include <cmath>

namespace TimeLineScale {

Axis niceAxis(double maxValue, int maxTicks)
{
    // Written as a negation so that NaN is caught too; log10 below needs a positive, finite value.
    if (!(maxValue > 0) || !std::isfinite(maxValue))
        return {};
    if (maxTicks < 1)
        maxTicks = 1;
    const double raw = maxValue / maxTicks;
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    double step = magnitude * 10;
    for (const double m : {1.0, 2.0, 5.0, 10.0}) {
        // For a maximum of 70 in 4 ticks, raw is 17.5 and magnitude 10: 10 is too small, 20 fits,
        // and the top becomes 80.
        if (m * magnitude >= raw) {
            step = m * magnitude;
            break;
        }
    }
    // The small subtraction keeps floating-point noise just above a whole quotient from adding a
    // tick.
    const double top = std::ceil(maxValue / step - 1e-9) * step;
    return {top, step};
}

std::optional<double> xFraction(qint64 timeMs, qint64 endMs, qint64 spanMs)
{
    if (spanMs <= 0)
        return std::nullopt;
    const qint64 start = endMs - spanMs;
    if (timeMs < start || timeMs > endMs)
        return std::nullopt;
    return double(timeMs - start) / double(spanMs);
}

QList<QPointF> thinOut(const QList<QPointF>& samples)
{
    QList<QPointF> out;
    qsizetype i = 0;
    while (i < samples.size()) {
        const double column = std::floor(samples[i].x());
        qsizetype j = i;
        while (j < samples.size() && std::floor(samples[j].x()) == column)
            ++j;
        if (j - i <= 2) {
            for (qsizetype k = i; k < j; ++k)
                out << samples[k];
        } else {
            qsizetype lo = i;
            qsizetype hi = i;
            for (qsizetype k = i; k < j; ++k) {
                if (samples[k].y() < samples[lo].y())
                    lo = k;
                if (samples[k].y() > samples[hi].y())
                    hi = k;
            }
            // Taking the lower index first keeps the order in time: values 3, 9, 1, 4 in column 7
            // become (7, 9), (7, 1). A flat column leaves lo equal to hi and yields one point.
            const QPointF a(column, samples[std::min(lo, hi)].y());
            const QPointF b(column, samples[std::max(lo, hi)].y());
            out << a;
            if (lo != hi)
                out << b;
        }
        i = j;
    }
    return out;
}

} // namespace TimeLineScale
