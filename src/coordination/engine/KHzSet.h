#pragma once

// A set of whole kHz values kept as bits in pages of 4096 kHz: inserting a
// value costs the same however many the set holds, and the value nearest a
// frequency or the values in a short range are found from the one or two
// pages around it. Internal to the engine.

#include <QtGlobal>

#include <algorithm>
#include <array>
#include <deque>
#include <limits>
#include <optional>
#include <unordered_map>
#include <vector>

namespace FrequencyCoordinator::detail {

/// Not thread-safe; const members may be called from several threads at
/// once while nothing inserts.
class KHzSet
{
public:
    KHzSet() = default;
    KHzSet(const KHzSet&) = delete;
    KHzSet& operator=(const KHzSet&) = delete;
    KHzSet(KHzSet&&) = default;
    KHzSet& operator=(KHzSet&&) = default;

    /// Forgets every value; the pages stay where they are for the values to
    /// come (a pass places much the same frequencies as the one before).
    void clear();
    void insert(qint64 kHz)
    {
        Page& p = pageAt(kHz >> kPageShift);
        const auto word = std::size_t((kHz >> 6) & 63);
        p.words[word] |= quint64(1) << (kHz & 63);
        p.used |= quint64(1) << word;
        m_lowest = std::min(m_lowest, kHz);
        m_highest = std::max(m_highest, kHz);
    }

    [[nodiscard]] bool isEmpty() const { return m_lowest > m_highest; }
    /// The smallest and largest value held (meaningless while empty).
    [[nodiscard]] qint64 lowest() const { return m_lowest; }
    [[nodiscard]] qint64 highest() const { return m_highest; }
    [[nodiscard]] bool contains(qint64 kHz) const;

    /// The smallest value from `from` up to `to`, both included.
    [[nodiscard]] std::optional<qint64> firstIn(qint64 from, qint64 to) const;
    /// The largest value from `from` down to `to`, both included.
    [[nodiscard]] std::optional<qint64> lastIn(qint64 from, qint64 to) const;
    /// The distance from kHz to the nearest value when it is `reach` or less
    /// (reach ≥ 0), else reach + 1.
    [[nodiscard]] qint64 distanceWithin(qint64 kHz, qint64 reach) const;
    /// How many values lie in [lo, hi].
    [[nodiscard]] qint64 count(qint64 lo, qint64 hi) const;

    /// Calls fn(value) for the values in [lo, hi], ascending, until it
    /// returns true; returns whether it did.
    template<class Fn> bool anyIn(qint64 lo, qint64 hi, Fn&& fn) const
    {
        while (lo <= hi) {
            const std::optional<qint64> v = firstIn(lo, hi);
            if (!v)
                return false;
            if (fn(*v))
                return true;
            if (*v == hi)
                return false;
            lo = *v + 1;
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

    std::deque<Page> m_pages;  ///< owns every page
    std::vector<Page*> m_flat; ///< pages m_firstPage, m_firstPage + 1, …
    qint64 m_firstPage = 0;
    std::unordered_map<qint64, Page*> m_far;
    qint64 m_lowest = std::numeric_limits<qint64>::max();
    qint64 m_highest = std::numeric_limits<qint64>::min();
};

} // namespace FrequencyCoordinator::detail
