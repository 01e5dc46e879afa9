#pragma once

#include <QtGlobal>

/// How far the process's resident memory rose at its highest from a moment
/// on (Linux: the peak the kernel keeps, set back to the resident size when
/// this starts). Counts every thread of the process:
///
///     PeakMemory peak;
///     … the work to measure …
///     QVERIFY(peak.growthBytes() < 4 << 20);
class PeakMemory
{
public:
    PeakMemory() { restart(); }

    /// Measures from now on.
    void restart();
    /// The highest resident size since the start, less the size at it.
    [[nodiscard]] qint64 growthBytes() const;

private:
    qint64 m_start = 0;
};
