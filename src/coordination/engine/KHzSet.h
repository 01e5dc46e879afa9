#pragma once

// A set of whole kHz values kept as bits in pages of 4096 places: inserting
// a value costs the same however many the set holds, and the value nearest a
// frequency or the values in a short range are found from the one or two
// pages around it. The places are those of a lattice, every step-th kHz
// from an origin: a set of the products of carriers on a 25 kHz raster
// spends a bit on every 25 kHz instead of on every kHz. Internal to the
// engine.

#include <QtGlobal>

#include <algorithm>
#include <array>
#include <bit>
#include <deque>
#include <limits>
#include <optional>
#include <unordered_map>
#include <vector>

namespace FrequencyCoordinator::detail {

/// The frequencies origin + k·step for every whole k (step ≥ 1).
struct Lattice
{
    qint64 origin = 0;
    qint64 step = 1;
};

/// A set on a lattice (kOnLattice) holds the values of the one it was
/// given; a plain set holds any kHz and spends nothing on places. Not
/// thread-safe; const members may be called from several threads at once
/// while nothing inserts.
template<bool kOnLattice> class BasicKHzSet
{
public:
    /// About one word is moved (page by page) as one value is inserted:
    /// what PairSets weighs its ways of writing by.
    static constexpr qint64 kWordsPerInsert = 1;

    BasicKHzSet() = default;
    BasicKHzSet(const BasicKHzSet&) = delete;
    BasicKHzSet& operator=(const BasicKHzSet&) = delete;
    BasicKHzSet(BasicKHzSet&&) = default;
    BasicKHzSet& operator=(BasicKHzSet&&) = default;

    /// Forgets every value and from now on holds values of the lattice.
    void setLattice(Lattice lattice) requires kOnLattice;

    /// Forgets every value; the pages stay where they are for the values to
    /// come (a pass places much the same frequencies as the one before).
    void clear();
    /// kHz must lie on the set's lattice.
    [[gnu::always_inline]] void insert(qint64 kHz) { insertPlace(placeOf(kHz)); }

    [[nodiscard]] bool isEmpty() const { return m_lowest > m_highest; }
    /// How many places lie from the smallest value to the largest (0 while
    /// empty): what a word-at-a-time walk over the set costs.
    [[nodiscard]] qint64 placeSpan() const { return isEmpty() ? 0 : m_highest - m_lowest + 1; }
    /// The smallest and largest value held (meaningless while empty).
    [[nodiscard]] qint64 lowest() const { return isEmpty() ? m_lowest : valueOf(m_lowest); }
    [[nodiscard]] qint64 highest() const { return isEmpty() ? m_highest : valueOf(m_highest); }
    [[nodiscard]] bool contains(qint64 kHz) const;

    /// The smallest value from `from` up to `to`, both included.
    [[nodiscard]] std::optional<qint64> firstIn(qint64 from, qint64 to) const;
    /// The largest value from `from` down to `to`, both included.
    [[nodiscard]] std::optional<qint64> lastIn(qint64 from, qint64 to) const;
    /// The distance from kHz to the nearest value when it is `reach` or less
    /// (reach ≥ 0), else reach + 1.
    [[nodiscard]] qint64 distanceWithin(qint64 kHz, qint64 reach) const
    {
        if constexpr (kOnLattice)
            return distanceOnLattice(kHz, reach);
        else
            return placeDistanceWithin(kHz, reach);
    }
    /// How many values lie in [lo, hi].
    [[nodiscard]] qint64 count(qint64 lo, qint64 hi) const;

    /// Inserts v + shift for every value v of `from` for which that lies in
    /// [lo, hi], a word of 64 places at a time: what it costs follows the
    /// width of the range, not how many values either set holds. Both sets
    /// have the same step, and shift moves `from`'s lattice onto this one's.
    void insertShifted(const BasicKHzSet& from, qint64 shift, qint64 lo, qint64 hi);

    /// Calls fn(value) for every value, ascending, a word at a time.
    template<class Fn> void forEach(Fn&& fn) const
    {
        std::vector<qint64> far;
        far.reserve(m_far.size());
        for (const auto& entry : m_far)
            far.push_back(entry.first);
        std::sort(far.begin(), far.end());
        auto visit = [&](qint64 number, const Page& page) {
            for (quint64 used = page.used; used != 0; used &= used - 1) {
                const int w = std::countr_zero(used);
                const qint64 base = ((number << 6) + w) * 64;
                for (quint64 bits = page.words[std::size_t(w)]; bits != 0; bits &= bits - 1)
                    fn(valueOf(base + std::countr_zero(bits)));
            }
        };
        auto farPages = far.cbegin();
        for (; farPages != far.cend() && *farPages < m_firstPage; ++farPages)
            visit(*farPages, *m_far.at(*farPages));
        for (std::size_t i = 0; i < m_flat.size(); ++i) {
            if (m_flat[i])
                visit(m_firstPage + qint64(i), *m_flat[i]);
        }
        for (; farPages != far.cend(); ++farPages)
            visit(*farPages, *m_far.at(*farPages));
    }

    /// Calls fn(value) for the values in [lo, hi], ascending, until it
    /// returns true; returns whether it did.
    template<class Fn> bool anyIn(qint64 lo, qint64 hi, Fn&& fn) const
    {
        if (lo > hi)
            return false;
        qint64 from = placeAtOrAbove(lo);
        const qint64 to = placeAtOrBelow(hi);
        while (from <= to) {
            const std::optional<qint64> k = firstPlaceIn(from, to);
            if (!k)
                return false;
            if (fn(valueOf(*k)))
                return true;
            if (*k == to)
                return false;
            from = *k + 1;
        }
        return false;
    }

private:
    static constexpr int kPageShift = 12;
    /// Pages numbered within this many of each other are found by index;
    /// the rest (far-flung values) by hashing.
    static constexpr qint64 kMaxFlatPages = qint64(1) << 16;

    struct Page
    {
        quint64 used = 0; ///< bit w: words[w] is not zero
        std::array<quint64, 64> words{};
    };

    // A value's place: its k on the lattice (a plain set's place is its
    // value). Every member but these works on places.
    [[nodiscard]] qint64 valueOf(qint64 place) const
    {
        if constexpr (kOnLattice)
            return m_origin + place * m_step;
        else
            return place;
    }
    [[nodiscard]] qint64 placeOf(qint64 kHz) const
    {
        if constexpr (kOnLattice)
            return (kHz - m_origin) / m_step;
        else
            return kHz;
    }
    /// The place of the largest lattice value not above kHz.
    [[nodiscard]] qint64 placeAtOrBelow(qint64 kHz) const
    {
        if constexpr (kOnLattice)
            return placeAtOrBelowOnLattice(kHz);
        else
            return kHz;
    }
    /// The place of the smallest lattice value not below kHz.
    [[nodiscard]] qint64 placeAtOrAbove(qint64 kHz) const
    {
        if constexpr (kOnLattice)
            return placeAtOrAboveOnLattice(kHz);
        else
            return kHz;
    }
    [[nodiscard]] qint64 placeAtOrBelowOnLattice(qint64 kHz) const;
    [[nodiscard]] qint64 placeAtOrAboveOnLattice(qint64 kHz) const;
    [[nodiscard]] qint64 distanceOnLattice(qint64 kHz, qint64 reach) const;

    [[gnu::always_inline]] void insertPlace(qint64 k)
    {
        Page& p = pageAt(k >> kPageShift);
        const auto word = std::size_t((k >> 6) & 63);
        p.words[word] |= quint64(1) << (k & 63);
        p.used |= quint64(1) << word;
        m_lowest = std::min(m_lowest, k);
        m_highest = std::max(m_highest, k);
    }
    [[nodiscard]] bool containsPlace(qint64 k) const;
    [[nodiscard]] std::optional<qint64> firstPlaceIn(qint64 from, qint64 to) const;
    [[nodiscard]] std::optional<qint64> lastPlaceIn(qint64 from, qint64 to) const;
    [[nodiscard]] qint64 placeDistanceWithin(qint64 k, qint64 reach) const;

    [[nodiscard]] const Page* pageOf(qint64 number) const
    {
        const qint64 at = number - m_firstPage;
        if (quint64(at) < quint64(m_flat.size()))
            return m_flat[std::size_t(at)];
        if (m_far.empty())
            return nullptr;
        const auto it = m_far.find(number);
        return it == m_far.end() ? nullptr : it->second;
    }
    Page& pageAt(qint64 number)
    {
        const qint64 at = number - m_firstPage;
        if (quint64(at) < quint64(m_flat.size()) && m_flat[std::size_t(at)])
            return *m_flat[std::size_t(at)];
        return newPage(number);
    }
    Page& newPage(qint64 number);
    /// The places of one page of `from` within [lo, hi] moved by shift places.
    void insertShiftedPage(const Page& page, qint64 number, qint64 shift, qint64 lo, qint64 hi);

    std::deque<Page> m_pages;  ///< owns every page
    std::vector<Page*> m_flat; ///< pages m_firstPage, m_firstPage + 1, …
    qint64 m_firstPage = 0;
    std::unordered_map<qint64, Page*> m_far;
    qint64 m_origin = 0; ///< in [0, m_step); a plain set's is 0 and its step 1
    qint64 m_step = 1;
    // Places.
    qint64 m_lowest = std::numeric_limits<qint64>::max();
    qint64 m_highest = std::numeric_limits<qint64>::min();
};

using KHzSet = BasicKHzSet<false>;
using LatticeKHzSet = BasicKHzSet<true>;

extern template class BasicKHzSet<false>;
extern template class BasicKHzSet<true>;

} // namespace FrequencyCoordinator::detail
