#include "coordination/analysers/AnalyserTrace.h"

#include "platform/Clock.h"

#include <QLocale>
#include <cmath>

void AnalyserTrace::restart()
{
    m_avg.clear();
    m_peak.clear();
    m_sweeps = 0;
}

void AnalyserTrace::addSweep(const QList<double>& levels, qint64 startKHz, qint64 stepKHz, bool average)
{
    if (levels.isEmpty())
        return;
    const qsizetype n = levels.size();
    if (m_avg.size() == n && m_peak.size() == n) {
        for (qsizetype i = 0; i < n; ++i) {
            m_avg[i] = average ? 0.7 * m_avg[i] + 0.3 * levels[i] : levels[i];
            m_peak[i] = std::max(m_peak[i], levels[i]);
        }
    } else {
        m_avg = levels;
        m_peak = levels;
    }
    ++m_sweeps;
    m_result = ScanResult{QStringLiteral("Valid"),
                          double(startKHz) / 1000.0,
                          double(stepKHz) / 1000.0,
                          m_avg,
                          m_peak,
                          m_sweeps};
}

void AnalyserTrace::resetPeak()
{
    m_peak = m_avg;
    m_result.peak = m_peak;
}

bool AnalyserTrace::hasUnsavedScan() const
{
    if (m_result.rms.isEmpty() && m_result.peak.isEmpty())
        return false;
    return m_savedAtSweep != m_sweeps;
}

QList<ScanPoint> AnalyserTrace::peakPoints() const
{
    const qint64 startKHz = qint64(std::trunc(m_result.startMHz * 1000.0));
    const qint64 stepKHz = qint64(std::round(m_result.incMHz * 1000.0));
    QList<ScanPoint> points;
    points.reserve(m_peak.size());
    for (qsizetype i = 0; i < m_peak.size(); ++i)
        points.append(ScanPoint{startKHz + i * stepKHz, m_peak[i]});
    return points;
}

QString AnalyserTrace::defaultTitle(const QString& prefix)
{
    const QDateTime now = Clock::shared().now().toLocalTime();
    const QLocale locale;
    return prefix + u' ' + locale.toString(now.date(), QStringLiteral("d MMM yyyy")) + u' ' +
           locale.toString(now.time(), QLocale::ShortFormat);
}
