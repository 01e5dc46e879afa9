#pragma once

#include "coordination/scans/ScanResult.h"

#include <QDate>
#include <QList>
#include <QString>

/// The CSV file of one antenna's sweep as the frequency scan page saves it
/// (the scan library's importer reads it back). Pure functions.
namespace ScanCSV {

/// "YYYY-MM-DD_Zadezavu_RF_Scan_Antenna_A.csv" for the UTC date.
[[nodiscard]] QString fileName(const QDate& utcDate, const QString& antennaId);

/// The header of the scanner's settings (levels and times truncated to
/// whole numbers), "Frequency/MHz,RMS/dBm,Peak/dBm", then one line per point
/// up to the longer of the RMS list and the peak hold, a field beyond its
/// list left empty; lines joined by "\n", none after the last, points as
/// decimal points whatever the language.
[[nodiscard]] QByteArray text(const QString& antennaId, const QString& rbw, double refLevel, double sweepTime,
                              const ScanResult& result, const QList<double>& peakHold);

} // namespace ScanCSV
