/*
 * Thins a trace in one pass, keeping the loudest point of each run within a bucket so that narrow
 * peaks survive.
 */
#include "coordination/scans/ScanThinning.h"

QList<ScanPoint> ScanThinning::downsample(const QList<ScanPoint>& points, qsizetype maxCount)
{
    const qsizetype n = points.size();
    if (n == 0 || maxCount <= 0 || maxCount >= n)
        return points;
    const qint64 first = points.first().kHz;
    // Wide enough for the span of any two 64-bit frequencies.
    __int128 span = __int128(points.last().kHz) - first;
    // Equal or descending ends would otherwise make the width zero or negative.
    if (span < 2)
        span = 1;
    // From 470000 to 480000 kHz with maxCount 100 the width is 100 kHz, so 470250 falls into
    // bucket 2.
    const __int128 width = span < maxCount ? 1 : span / maxCount;
    const auto bucket = [first, width](qint64 kHz) {
        // Truncated towards zero, as for points below the first one.
        const __int128 offset = __int128(kHz) - first;
        return offset / width;
    };
    QList<ScanPoint> out;
    ScanPoint current = points.first();
    __int128 currentBucket = bucket(current.kHz);
    for (qsizetype i = 1; i < n; ++i) {
        const ScanPoint& p = points[i];
        const __int128 b = bucket(p.kHz);
        if (b != currentBucket) {
            out.append(current);
            current = p;
            currentBucket = b;
        } else if (p.dBm > current.dBm) {
            current = p;
        }
    }
    out.append(current);
    return out;
}
