#pragma once

// The sums and differences of every two analogue carriers, kept as the
// carriers come, and the products a new carrier makes with the ones before
// it written from them: every product of a new carrier x with two earlier
// ones is one of these sets moved by x, −x, 2x or −2x, so once the pairs are
// many it is written a word at a time over the range kept, and a carrier
// costs what the band's width costs instead of the square of the carriers
// before it. The assignment pass keeps its products this way, and so does
// the evaluation of a plan. Internal to the engine.

#include "coordination/engine/DenseKHzSet.h"
#include "coordination/engine/KHzSet.h"

#include <vector>

namespace FrequencyCoordinator::detail {

/// Of every two analogue carriers e, g so far: e − g both ways, e + g,
/// e − 2g and 2e + g both ways, and 2e − 2g both ways (the last three only
/// with fifth order; the last only once products are written from these
/// sets). And the carriers themselves as e, −e, 2e, −2e and 3e: once the
/// carriers are many, a new carrier's pairs and its products with one of
/// them are these moved by a multiple of it, written a word at a time too.
/// Set: KHzSet, LatticeKHzSet or DenseKHzSet.
template<class Set> struct PairSets
{
    Set diff;
    Set sum;
    Set diff2;
    Set sum2;
    Set diffTwice;
    bool twiceKept = false; ///< diffTwice holds every pair so far
    Set once;
    Set negated;
    Set twice;
    Set negatedTwice;
    Set thrice;

    /// Every carrier to come lies at r modulo step: a sum of carriers whose
    /// factors add up to c then lies at c·r, each set on its own lattice.
    void setLattice(qint64 r, qint64 step) requires requires(Set& set) { set.setLattice(Lattice{}); };
    void clear();

    /// Whether the products of a new carrier with every two of `carriers`
    /// before it are written sooner a word at a time from the sets, over
    /// `places` places of the range kept, than pair by pair.
    [[nodiscard]] static bool fromSets(qint64 carriers, bool imd5, quint64 places);
    /// Whether a new carrier's pairs and its products with one carrier are
    /// written sooner a word at a time from the carriers moved by it, over
    /// `places` places from the lowest carrier to the highest, than one by
    /// one with each of the `carriers`.
    [[nodiscard]] static bool fromCarriers(qint64 carriers, bool imd5, qint64 places);

    /// Writes the products of x with the carriers `before` it (those within
    /// [low, high], low ≥ 1): the third-order ones into `third`, the
    /// fifth-order ones into `fifth` (which may be the same set), each
    /// frequency once; then adds x's pairs with them. `places`: of the
    /// products' lattice in [low, high].
    void add(const std::vector<qint64>& before, qint64 x, bool imd5, Set& third, Set& fifth, qint64 low,
             qint64 high, quint64 places);
};

extern template struct PairSets<KHzSet>;
extern template struct PairSets<LatticeKHzSet>;
extern template struct PairSets<DenseKHzSet>;

} // namespace FrequencyCoordinator::detail
