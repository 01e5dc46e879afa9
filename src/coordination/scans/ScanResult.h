#pragma once

#include "foundation/data/JSONValue.h"
#include "records/coordination/CoordChannel.h"

#include <QList>
#include <QString>
#include <optional>

/// One sweep result: a base station antenna's results document, or an
/// analyser's completed sweep. Value i of `rms` and `peak` lies at
/// startMHz + i × incMHz; the two lists may differ in length.
struct ScanResult
{
    QString state = QStringLiteral("NotAvailable"); ///< "Valid" for a completed analyser sweep
    double startMHz = 0.0;
    double incMHz = 0.0;
    QList<double> rms;  ///< the averaged trace, dBm
    QList<double> peak; ///< the peak-hold trace, dBm
    qint64 sequence = 0;

    /// A base station's results document ("/api/rf/scan/<antenna>/0/results"):
    /// "state", "sequenceNumber", "start" and "inc" (Hz when the start is
    /// above 10 000 000, else kHz) and "results" (a list of levels or of
    /// {rms, peak, value} objects, or an object of "rms" and "peak" lists;
    /// levels above 300 in size are tenths of a dB). Nothing unless the
    /// value is an object; every other member falls back to its default.
    [[nodiscard]] static std::optional<ScanResult> fromJson(const JSONValue& json);

    /// The points of the peak trace (the rms trace when there is no peak),
    /// each at (start + i × inc) MHz rounded to whole kHz, halves away from
    /// zero. Nothing without levels, with a step of 0 or less, or when a
    /// frequency is not finite or does not fit a whole kHz number.
    [[nodiscard]] std::optional<QList<ScanPoint>> points() const;

    friend bool operator==(const ScanResult&, const ScanResult&) = default;
};
