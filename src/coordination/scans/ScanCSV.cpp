#include "coordination/scans/ScanCSV.h"

#include "coordination/scans/ScanToolbarTexts.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

namespace ScanCSV {

namespace {

QString fixed(double value, int decimals)
{
    return QString::asprintf("%.*f", decimals, value);
}

} // namespace

QString fileName(const QDate& utcDate, const QString& antennaId)
{
    return utcDate.toString(Qt::ISODate) + QStringLiteral("_Zadezavu_RF_Scan_Antenna_") +
           antennaId.toUpper() + QStringLiteral(".csv");
}

QByteArray text(const QString& antennaId, const QString& rbw, double refLevel, double sweepTime,
                const ScanResult& result, const QList<double>& peakHold)
{
    QStringList lines{
        QStringLiteral("# Zadezavu RF Scan – antenn ") + antennaId.toUpper(),
        QStringLiteral("# Resolution Bandwidth ") + rbw,
        QStringLiteral("# Reference Level ") + ScanToolbarTexts::wholeText(refLevel) + QStringLiteral("dBm"),
        QStringLiteral("# Sweep Time ") + ScanToolbarTexts::wholeText(sweepTime) + QStringLiteral("s"),
        QStringLiteral("Frequency/MHz,RMS/dBm,Peak/dBm")};
    const qsizetype count = std::max(result.rms.size(), peakHold.size());
    for (qsizetype i = 0; i < count; ++i) {
        const QString rms = i < result.rms.size() ? fixed(result.rms[i], 1) : QString();
        const QString peak = i < peakHold.size() ? fixed(peakHold[i], 1) : QString();
        lines.append(fixed(result.startMHz + double(i) * result.incMHz, 3) + QLatin1Char(',') + rms +
                     QLatin1Char(',') + peak);
    }
    return lines.join(QLatin1Char('\n')).toUtf8();
}

} // namespace ScanCSV
