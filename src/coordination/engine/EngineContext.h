#pragma once

// The engine's working view of one input, shared by the search and the
// evaluation: distances in kHz, hot points and exclusions indexed for
// bisection. Internal to the engine.

#include "coordination/engine/FrequencyCoordinator.h"

#include <limits>
#include <vector>

namespace FrequencyCoordinator::detail {

inline constexpr qint64 kMax = std::numeric_limits<qint64>::max();
inline constexpr qint64 kMin = std::numeric_limits<qint64>::min();

/// Overlapping or touching closed ranges joined, ascending.
[[nodiscard]] std::vector<KHzRange> mergedRanges(std::vector<KHzRange> ranges);

struct Context
{
    explicit Context(const CoordInput& input);

    const CoordInput& input;
    bool imd5 = true;
    qint64 analogSpacing = 0;
    qint64 digitalSpacing = 0;
    qint64 analogIMD = 0;
    qint64 digitalIMD = 0;
    std::vector<qint64> hot; ///< kHz of the hot points, ascending
    /// The well-formed exclusions joined; a frequency inside one of them is
    /// inside an exclusion.
    std::vector<KHzRange> excluded;
    std::vector<qint64> lows;  ///< every well-formed exclusion's low end, ascending
    std::vector<qint64> highs; ///< … and high end, ascending
    /// Exclusions whose low end lies above the high end: checked one by one.
    std::vector<KHzRange> reversed;

    [[nodiscard]] qint64 imdSpacing(CoordTechnology t) const { return t.isAnalog() ? analogIMD : digitalIMD; }
    [[nodiscard]] qint64 baseSpacing(CoordTechnology a, CoordTechnology b) const
    {
        return a.isAnalog() || b.isAnalog() ? analogSpacing : digitalSpacing;
    }
    [[nodiscard]] qint64 required(CoordTechnology a, const CoordRule& ra, CoordTechnology b,
                                  const CoordRule& rb) const;
    /// The smallest of the exclusions' terms of a margin (−1 inside one).
    [[nodiscard]] qint64 exclusionMargin(qint64 kHz) const;
    /// The candidate margin of kHz for a channel of that technology and rule
    /// against the state: exact when it is `need` or more; once it is sure
    /// to fall below `need` some value below `need` comes back.
    /// `productHint`, when given, is where the previous lookup in st.products
    /// ended: successive candidates close together find their nearest
    /// product from there.
    [[nodiscard]] qint64 candidateMargin(qint64 kHz, CoordTechnology t, const CoordRule& rule,
                                         const State& st, qint64 need,
                                         qsizetype* productHint = nullptr) const;
    /// newProductSlack() without building the product list, in its order.
    [[nodiscard]] qint64 slack(qint64 kHz, const State& st, qint64 floor) const;
};

[[nodiscard]] std::optional<qsizetype> nearest(const qint64* values, qsizetype n, qint64 kHz);
/// nearest() searched outwards from `hint` (any index), which is then set to
/// where the search ended.
[[nodiscard]] std::optional<qsizetype> nearestFrom(const qint64* values, qsizetype n, qint64 kHz,
                                                   qsizetype& hint);

} // namespace FrequencyCoordinator::detail
