/*
 * Finds the signals in a sweep and matches them with known carriers. analyze() takes its ranges
 * from excludedRanges, looks up each one's peak, attaches the carriers nearby and derives the kind
 * from them; carriers on air that match no signal are then reported as weak or missing.
 * exclusions() and withoutOwnSignals rely on the kinds set there. Points may arrive in any order,
 * as each function sorts a copy or walks the whole list. Points hold whole kHz and signals hold
 * MHz, with truncatedKHz as the way back.
 */
#include "coordination/scans/SpectrumAnalysis.h"

#include "coordination/inputs/CoordInputBuilder.h"
#include "foundation/families/OtherSystems.h"
#include "links/family/FamilyRegistry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Loud points up to this far apart belong to one signal.
constexpr qint64 kRunGapKHz = 500;
// Added on both sides of a run, so even a single loud point becomes a range 100 kHz wide.
constexpr qint64 kSignalPadKHz = 50;
constexpr double kCarrierReachMHz = 0.2;
// The same distance as kCarrierReachMHz, but measured around a carrier instead of outward from a
// signal's edges.
constexpr qint64 kNearCarrierKHz = 200;

/// MHz to whole kHz, truncated towards zero and held inside the 64-bit range.
qint64 truncatedKHz(double mhz)
{
    const double kHz = mhz * 1000.0;
    // Negated so that NaN lands here too. The limits sit a little inside the 64-bit range, which
    // keeps the final cast defined.
    if (!(kHz > -9.2e18))
        return std::numeric_limits<qint64>::min();
    if (!(kHz < 9.2e18))
        return std::numeric_limits<qint64>::max();
    return qint64(kHz);
}

/// A point of the sorted copy, with its place in the caller's list: of two
/// equal levels the earlier one in the list is the peak, as a walk in list
/// order would find it.
struct SortedPoint
{
    qint64 kHz = 0;
    double dBm = 0.0;
    qsizetype index = 0;
};

/// The points with a finite level, ascending by frequency.
std::vector<SortedPoint> sortedFinite(const QList<ScanPoint>& points)
{
    std::vector<SortedPoint> out;
    out.reserve(size_t(points.size()));
    for (qsizetype i = 0; i < points.size(); ++i) {
        if (std::isfinite(points[i].dBm))
            out.push_back({points[i].kHz, points[i].dBm, i});
    }
    std::stable_sort(out.begin(), out.end(),
                     [](const SortedPoint& a, const SortedPoint& b) { return a.kHz < b.kHz; });
    return out;
}

/// The highest point from lo to hi kHz (both included).
const SortedPoint* highestIn(const std::vector<SortedPoint>& sorted, qint64 lo, qint64 hi)
{
    // The binary search needs the ascending order that sortedFinite gives. The result is null when
    // no point lies in the span, and otherwise points into the vector, so it must not outlive it.
    auto it = std::lower_bound(sorted.cbegin(), sorted.cend(), lo,
                               [](const SortedPoint& p, qint64 k) { return p.kHz < k; });
    const SortedPoint* best = nullptr;
    for (; it != sorted.cend() && it->kHz <= hi; ++it) {
        if (!best || it->dBm > best->dBm || (it->dBm == best->dBm && it->index < best->index))
            best = &*it;
    }
    return best;
}

qint64 saturatedAdd(qint64 a, qint64 b)
{
    qint64 out = 0;
    // A sum can overflow only when both numbers have the same sign, so the sign of b tells which
    // end was passed.
    if (__builtin_add_overflow(a, b, &out))
        return b > 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
    return out;
}

// A signal from 500.0 to 500.4 MHz takes in carriers at 499.9 and 500.5, but not one at 500.7.
bool carrierNearSignal(const ForeignCarrier& c, const ScanSignal& s)
{
    const double mhz = double(c.kHz) / 1000.0;
    return mhz >= s.lowMHz - kCarrierReachMHz && mhz <= s.highMHz + kCarrierReachMHz;
}

} // namespace

// Built from the edges alone: 500.0 to 500.5 MHz gives "500000-500500". A signal whose edges move
// in the next sweep therefore gets another id.
QString ScanSignal::id() const
{
    return QString::number(truncatedKHz(lowMHz)) + u'-' + QString::number(truncatedKHz(highMHz));
}

QList<std::pair<double, double>> ScanAnalysis::exclusions() const
{
    QList<std::pair<double, double>> out;
    for (const ScanSignal& s : signalList) {
        // Ranges of own signals stay open; unknown ones and those whose carriers are all off air
        // are excluded.
        if (s.kind != ScanSignal::Kind::own)
            out.append({s.lowMHz, s.highMHz});
    }
    return out;
}

QList<ScanSignal> ScanAnalysis::ofKind(ScanSignal::Kind kind) const
{
    QList<ScanSignal> out;
    for (const ScanSignal& s : signalList) {
        if (s.kind == kind)
            out.append(s);
    }
    return out;
}

QList<ForeignCarrier> SpectrumAnalysis::ownCarriers()
{
    QList<ForeignCarrier> out;
    for (const OtherSystemKind kind : FamilyRegistry::shared().ordered(FamilyOrder::coordination)) {
        if (!OtherSystems::shared().isEnabled(kind))
            continue;
        const FamilyCoordinationRole* link = CoordInputBuilder::link(kind);
        if (!link)
            continue;
        for (const CoordChannel& c : link->coordinationChannels()) {
            // A channel without a current frequency has no place in the spectrum to compare.
            if (c.currentKHz)
                out.append(ForeignCarrier{c.id, kind, c.name, *c.currentKHz, std::nullopt});
        }
    }
    return out;
}

// With points above the threshold at 500000, 500300 and 501000 kHz, the 300 kHz gap joins and the
// 700 kHz gap splits, giving 499.95 to 500.35 and 500.95 to 501.05 MHz. Quiet points in between do
// not end a run; only the distance between loud ones does.
QList<std::pair<double, double>> SpectrumAnalysis::excludedRanges(const QList<ScanPoint>& points,
                                                                  double thresholdDBm)
{
    std::vector<qint64> above;
    for (const ScanPoint& p : points) {
        if (std::isfinite(p.dBm) && p.dBm >= thresholdDBm)
            above.push_back(p.kHz);
    }
    std::sort(above.begin(), above.end());
    QList<std::pair<double, double>> out;
    if (above.empty())
        return out;
    const auto close = [&out](qint64 first, qint64 last) {
        out.append({(double(first) - double(kSignalPadKHz)) / 1000.0,
                    (double(last) + double(kSignalPadKHz)) / 1000.0});
    };
    qint64 first = above.front();
    for (size_t i = 1; i < above.size(); ++i) {
        // Compared as doubles: far-apart 64-bit frequencies must not overflow.
        if (double(above[i]) - double(above[i - 1]) > double(kRunGapKHz)) {
            close(first, above[i - 1]);
            first = above[i];
        }
    }
    // The last run has no gap after it to close it.
    close(first, above.back());
    return out;
}

std::optional<double> SpectrumAnalysis::noiseFloor(const QList<ScanPoint>& points)
{
    if (points.size() < 20)
        return std::nullopt;
    std::vector<double> levels;
    for (const ScanPoint& p : points) {
        if (std::isfinite(p.dBm))
            levels.push_back(p.dBm);
    }
    if (levels.empty())
        return std::nullopt;
    std::sort(levels.begin(), levels.end());
    // Takes the level a fifth of the way up from the quietest: with 21 levels that is index 4, the
    // fifth lowest. Loud signals gather at the other end and hardly move it.
    return levels[size_t(double(levels.size() - 1) * 0.2)];
}

ScanAnalysis SpectrumAnalysis::analyze(const QList<ScanPoint>& points, double thresholdDBm,
                                       const QList<ForeignCarrier>& carriers)
{
    ScanAnalysis result;
    if (points.isEmpty())
        return result;
    const std::vector<SortedPoint> sorted = sortedFinite(points);
    for (const auto& [lowMHz, highMHz] : excludedRanges(points, thresholdDBm)) {
        ScanSignal s{lowMHz, highMHz, 0.0, 0.0, ScanSignal::Kind::unknown, {}};
        // The padding is wider than the fraction truncation drops, so the run's outermost points
        // stay inside the searched span.
        if (const SortedPoint* peak = highestIn(sorted, truncatedKHz(lowMHz), truncatedKHz(highMHz))) {
            s.peakMHz = double(peak->kHz) / 1000.0;
            s.peakDBm = peak->dBm;
        }
        bool anyOnAir = false;
        for (const ForeignCarrier& c : carriers) {
            if (carrierNearSignal(c, s)) {
                s.carriers.append(c);
                // An unknown on-air state counts as on air here, so a signal is held to be foreign
                // only when every carrier near it is known to be off.
                anyOnAir = anyOnAir || c.onAir.value_or(true);
            }
        }
        if (!s.carriers.isEmpty())
            s.kind = anyOnAir ? ScanSignal::Kind::own : ScanSignal::Kind::foreignOnOwn;
        result.signalList.append(std::move(s));
    }

    const std::optional<double> floor = noiseFloor(points);
    // Weak begins 6 dB above the noise floor: a floor of -104 puts the limit at -98 dBm. The fixed
    // limit serves sweeps too short for a floor.
    const double weakLimit = floor ? *floor + 6.0 : -114.0;
    for (const ForeignCarrier& c : carriers) {
        // Stricter than above: an unknown state is passed over, since a carrier that may be off
        // cannot be called missing.
        if (c.onAir != true)
            continue;
        const SortedPoint* near =
            highestIn(sorted, saturatedAdd(c.kHz, -kNearCarrierKHz), saturatedAdd(c.kHz, kNearCarrierKHz));
        // Without a measured point within 200 kHz the sweep says nothing about this carrier, so it
        // is not reported.
        if (!near)
            continue;
        // Uses the same nearness test as the matching above, so a carrier attached to a signal is
        // never also listed as weak or missing.
        const bool seen = std::any_of(result.signalList.cbegin(), result.signalList.cend(),
                                      [&c](const ScanSignal& s) { return carrierNearSignal(c, s); });
        if (seen)
            continue;
        (near->dBm >= weakLimit ? result.weak : result.missing).append(MissingCarrier{c, near->dBm});
    }
    return result;
}

std::optional<double> SpectrumAnalysis::level(double atMHz, double toleranceMHz,
                                              const QList<ScanPoint>& points)
{
    // Both ends are included: 500 MHz with a tolerance of 0.25 covers 499750 to 500250 kHz.
    // Nothing is returned when no finite level lies there.
    const qint64 lo = truncatedKHz(atMHz - toleranceMHz);
    const qint64 hi = truncatedKHz(atMHz + toleranceMHz);
    std::optional<double> best;
    for (const ScanPoint& p : points) {
        if (p.kHz >= lo && p.kHz <= hi && std::isfinite(p.dBm) && (!best || p.dBm > *best))
            best = p.dBm;
    }
    return best;
}

QList<ScanPoint> SpectrumAnalysis::withoutOwnSignals(const QList<ScanPoint>& points,
                                                     const ScanAnalysis& analysis)
{
    QList<std::pair<qint64, qint64>> ranges;
    for (const ScanSignal& s : analysis.signalList) {
        // Only own signals are cut out, with their padding; unknown and foreign ones stay in the
        // trace, and the remaining points keep their order.
        if (s.kind == ScanSignal::Kind::own)
            ranges.append({truncatedKHz(s.lowMHz), truncatedKHz(s.highMHz)});
    }
    if (ranges.isEmpty())
        return points;
    QList<ScanPoint> out;
    out.reserve(points.size());
    for (const ScanPoint& p : points) {
        const bool inside = std::any_of(ranges.cbegin(), ranges.cend(), [&p](const auto& r) {
            return p.kHz >= r.first && p.kHz <= r.second;
        });
        if (!inside)
            out.append(p);
    }
    return out;
}
