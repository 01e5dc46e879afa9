#pragma once

#include "coordination/scans/ScanResult.h"

#include <QList>
#include <optional>

/// What a USB analyser's sweeps add up to: a running average (70 % of the
/// old level, 30 % of the new) and a peak hold over complete sweeps on one
/// grid, published as a ScanResult, and the sweep that was last saved.
/// A sweep on another number of points starts both traces again.
class AnalyserTrace
{
public:
    /// Before a new sweep loop: no traces, no sweeps. The published result
    /// and the saved mark stay until the first sweep completes.
    void restart();
    /// A completed sweep; without `average` the average is the newest sweep.
    void addSweep(const QList<double>& levels, qint64 startKHz, qint64 stepKHz, bool average = true);
    void resetPeak();

    [[nodiscard]] const ScanResult& result() const { return m_result; }
    [[nodiscard]] int sweeps() const { return m_sweeps; }
    [[nodiscard]] std::optional<int> savedAtSweep() const { return m_savedAtSweep; }
    /// A trace that was not saved since its last completed sweep.
    [[nodiscard]] bool hasUnsavedScan() const;
    [[nodiscard]] bool hasPeak() const { return !m_peak.isEmpty(); }
    /// The peak hold on its grid, for the scan library.
    [[nodiscard]] QList<ScanPoint> peakPoints() const;
    void markSaved() { m_savedAtSweep = m_sweeps; }

    /// "<prefix> <date> <time>" in the user's locale, for a scan saved without a name.
    [[nodiscard]] static QString defaultTitle(const QString& prefix);

private:
    QList<double> m_avg;
    QList<double> m_peak;
    ScanResult m_result;
    int m_sweeps = 0;
    std::optional<int> m_savedAtSweep;
};
