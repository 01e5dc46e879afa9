#pragma once

#include "foundation/families/ForeignCarrier.h"
#include "records/coordination/CoordChannel.h"

#include <QList>
#include <QString>
#include <optional>

/// One signal of a scan: the padded extent (±50 kHz) of a run of points at
/// or above the threshold, with its loudest point and the own carriers
/// within 0.2 MHz of it.
struct ScanSignal
{
    enum class Kind : quint8 { own, foreignOnOwn, unknown };

    double lowMHz = 0.0;
    double highMHz = 0.0;
    double peakMHz = 0.0;
    double peakDBm = 0.0;
    Kind kind = Kind::unknown;
    QList<ForeignCarrier> carriers;

    /// The edges in whole kHz: "557050-557350".
    [[nodiscard]] QString id() const;
    friend bool operator==(const ScanSignal&, const ScanSignal&) = default;
};

/// An own carrier on air without a signal in the scan, with the highest
/// level measured within 200 kHz of it.
struct MissingCarrier
{
    ForeignCarrier carrier;
    std::optional<double> levelDBm;

    friend bool operator==(const MissingCarrier&, const MissingCarrier&) = default;
};

/// What a scan shows against the own carriers.
struct ScanAnalysis
{
    QList<ScanSignal> signalList; ///< ascending frequency
    QList<MissingCarrier> missing;
    QList<MissingCarrier> weak;

    [[nodiscard]] QList<ScanSignal> own() const { return ofKind(ScanSignal::Kind::own); }
    [[nodiscard]] QList<ScanSignal> foreignOnOwn() const { return ofKind(ScanSignal::Kind::foreignOnOwn); }
    [[nodiscard]] QList<ScanSignal> unknown() const { return ofKind(ScanSignal::Kind::unknown); }
    /// The extents (MHz) of the signals that are not own, ascending: what
    /// coordination must keep clear of.
    [[nodiscard]] QList<std::pair<double, double>> exclusions() const;

private:
    [[nodiscard]] QList<ScanSignal> ofKind(ScanSignal::Kind kind) const;
};

/// Compares a measured spectrum with the frequencies of the own wireless
/// systems. Pure functions of their arguments but ownCarriers(), which asks
/// the family links (GUI thread). Points need not be sorted.
namespace SpectrumAnalysis {

/// The carriers of the enabled PSM 1000, Digital 6000, EW-DX, Axient
/// Digital and ULX-D channels that have a frequency, in that order; their
/// links do not tell whether a transmitter is on air.
[[nodiscard]] QList<ForeignCarrier> ownCarriers();
/// The MHz ranges of the runs of points at or above the threshold (points
/// up to 500 kHz apart join one run), each widened by 50 kHz. Levels that
/// are not finite never count, here or below.
[[nodiscard]] QList<std::pair<double, double>> excludedRanges(const QList<ScanPoint>& points,
                                                              double thresholdDBm);
/// The 20th percentile of the finite levels; nothing below 20 points.
[[nodiscard]] std::optional<double> noiseFloor(const QList<ScanPoint>& points);
/// Signals are looked up in a copy sorted by frequency (by bisection), so a
/// long scan costs about a sort whatever the count of signals and carriers.
[[nodiscard]] ScanAnalysis analyze(const QList<ScanPoint>& points, double thresholdDBm,
                                   const QList<ForeignCarrier>& carriers);
/// The highest finite level of the points from trunc((atMHz − tolerance) ×
/// 1000) to trunc((atMHz + tolerance) × 1000) kHz; nothing without one.
[[nodiscard]] std::optional<double> level(double atMHz, double toleranceMHz, const QList<ScanPoint>& points);
/// The points outside every own signal (edges, as whole kHz, included in
/// the signal); the list unchanged when there is none.
[[nodiscard]] QList<ScanPoint> withoutOwnSignals(const QList<ScanPoint>& points,
                                                 const ScanAnalysis& analysis);

} // namespace SpectrumAnalysis
