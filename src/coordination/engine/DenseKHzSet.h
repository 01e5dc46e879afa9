#pragma once

// A set of whole kHz values of one lattice kept as a single run of bits from
// its lowest place to its highest, grown as values come. Where a set's
// values lie close together, as the products of one plan and the sums and
// differences of its carriers do, moving the whole set by a shift into
// another is a pass of shifts and ors over its words with nothing to look
// up, and a value costs a bit. The paged KHzSet keeps what a pass places
// one at a time across any band; this one what an evaluation writes once
// from the carriers of a plan. Internal to the engine.

#include "coordination/engine/KHzSet.h"

#include <QtGlobal>

#include <bit>
#include <limits>
#include <optional>
#include <vector>

namespace FrequencyCoordinator::detail {

/// Not thread-safe; const members may be called from several threads at
/// once while nothing inserts.
class DenseKHzSet
{
public:
    /// About as many words are moved as one value is inserted (which asks
    /// for a division): what PairSets weighs its ways of writing by.
    static constexpr qint64 kWordsPerInsert = 4;

    DenseKHzSet() = default;
    DenseKHzSet(const DenseKHzSet&) = delete;
    DenseKHzSet& operator=(const DenseKHzSet&) = delete;
    DenseKHzSet(DenseKHzSet&&) = default;
    DenseKHzSet& operator=(DenseKHzSet&&) = default;

    /// Forgets every value and from now on holds values of the lattice.
    void setLattice(Lattice lattice);
    /// Forgets every value; the words stay for the values to come.
    void clear();
    /// kHz must lie on the set's lattice.
    void insert(qint64 kHz)
    {
        const qint64 k = (kHz - m_origin) / m_step;
        cover(k, k);
        m_words[std::size_t((k - m_base) >> 6)] |= quint64(1) << (k & 63);
        m_lowest = std::min(m_lowest, k);
        m_highest = std::max(m_highest, k);
    }

    [[nodiscard]] bool isEmpty() const { return m_lowest > m_highest; }
    /// The smallest and largest value held (meaningless while empty).
    [[nodiscard]] qint64 lowest() const { return isEmpty() ? m_lowest : valueOf(m_lowest); }
    [[nodiscard]] qint64 highest() const { return isEmpty() ? m_highest : valueOf(m_highest); }
    /// How many places lie from the smallest value to the largest (0 while
    /// empty): what moving the set costs.
    [[nodiscard]] qint64 placeSpan() const { return isEmpty() ? 0 : m_highest - m_lowest + 1; }
    [[nodiscard]] bool contains(qint64 kHz) const;
    /// The distance from kHz (on the lattice or off it) to the nearest value
    /// when it is `reach` or less (reach ≥ 0), else reach + 1.
    [[nodiscard]] qint64 distanceWithin(qint64 kHz, qint64 reach) const;

    /// Inserts v + shift for every value v of `from` for which that lies in
    /// [lo, hi], a word of 64 places at a time. Both sets have the same
    /// step, and shift moves `from`'s lattice onto this one's.
    void insertShifted(const DenseKHzSet& from, qint64 shift, qint64 lo, qint64 hi);

    /// Calls fn(value) for the values in [lo, hi], ascending, until it
    /// returns true; returns whether it did.
    template<class Fn> bool anyIn(qint64 lo, qint64 hi, Fn&& fn) const
    {
        if (lo > hi || isEmpty())
            return false;
        const qint64 from = std::max(placeAtOrAbove(lo), m_lowest);
        const qint64 to = std::min(placeAtOrBelow(hi), m_highest);
        for (qint64 w = (from - m_base) >> 6; from <= to && w <= (to - m_base) >> 6; ++w) {
            quint64 bits = m_words[std::size_t(w)];
            const qint64 base = m_base + w * 64;
            if (base < from)
                bits &= ~quint64(0) << (from - base);
            if (base + 63 > to)
                bits &= ~quint64(0) >> (63 - (to - base));
            for (; bits != 0; bits &= bits - 1) {
                if (fn(valueOf(base + std::countr_zero(bits))))
                    return true;
            }
        }
        return false;
    }
    /// Calls fn(value) for every value, ascending.
    template<class Fn> void forEach(Fn&& fn) const
    {
        anyIn(lowest(), highest(), [&fn](qint64 kHz) {
            fn(kHz);
            return false;
        });
    }

private:
    [[nodiscard]] qint64 valueOf(qint64 place) const { return m_origin + place * m_step; }
    /// The place of the largest lattice value not above kHz.
    [[nodiscard]] qint64 placeAtOrBelow(qint64 kHz) const;
    /// The place of the smallest lattice value not below kHz.
    [[nodiscard]] qint64 placeAtOrAbove(qint64 kHz) const;
    /// Grows the words to hold the places from `from` to `to`.
    void cover(qint64 from, qint64 to)
    {
        if (m_words.empty() || from < m_base || to >= m_base + qint64(m_words.size()) * 64)
            grow(from, to);
    }
    void grow(qint64 from, qint64 to);
    /// The smallest and the largest place held in [from, to].
    [[nodiscard]] std::optional<qint64> firstPlaceIn(qint64 from, qint64 to) const;
    [[nodiscard]] std::optional<qint64> lastPlaceIn(qint64 from, qint64 to) const;

    qint64 m_origin = 0; ///< in [0, m_step)
    qint64 m_step = 1;
    qint64 m_base = 0; ///< the place of the first word's lowest bit, a multiple of 64
    std::vector<quint64> m_words;
    // Places.
    qint64 m_lowest = std::numeric_limits<qint64>::max();
    qint64 m_highest = std::numeric_limits<qint64>::min();
};

} // namespace FrequencyCoordinator::detail
