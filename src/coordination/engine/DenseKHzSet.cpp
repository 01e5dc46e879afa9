/*
 * Holds lattice values as bits: place k stands for origin + k * step and sits at bit k & 63 of
 * word (k - m_base) >> 6. Queries turn kHz bounds into places and clip them to the lowest and
 * highest place held, which keeps word indexes inside the vector. insertShifted() finds the
 * source's occupied ends, grows this set to fit, then ors whole shifted words in.
 */
#include "coordination/engine/DenseKHzSet.h"

#include <algorithm>

namespace FrequencyCoordinator::detail {

void DenseKHzSet::setLattice(Lattice lattice)
{
    m_step = std::max<qint64>(lattice.step, 1);
    // The remainder takes the sign of the origin, so a negative one is lifted into [0, step):
    // origin -30 with step 25 gives -5, then 20.
    m_origin = lattice.origin % m_step;
    if (m_origin < 0)
        m_origin += m_step;
    m_words.clear();
    m_lowest = std::numeric_limits<qint64>::max();
    m_highest = std::numeric_limits<qint64>::min();
}

void DenseKHzSet::clear()
{
    std::fill(m_words.begin(), m_words.end(), 0);
    // With the ends crossed like this, the first insert's min and max set both, and any clipped
    // search comes out empty before it reads a word.
    m_lowest = std::numeric_limits<qint64>::max();
    m_highest = std::numeric_limits<qint64>::min();
}

qint64 DenseKHzSet::placeAtOrBelow(qint64 kHz) const
{
    const qint64 d = kHz - m_origin;
    const qint64 q = d / m_step;
    // Division truncates toward zero, so a negative remainder needs one place less: with origin 0
    // and step 25, -30 gives quotient -1 and remainder -5, hence place -2, the value -50.
    return d % m_step < 0 ? q - 1 : q;
}

qint64 DenseKHzSet::placeAtOrAbove(qint64 kHz) const
{
    const qint64 d = kHz - m_origin;
    const qint64 q = d / m_step;
    return d % m_step > 0 ? q + 1 : q;
}

void DenseKHzSet::grow(qint64 from, qint64 to)
{
    // Clearing the low six bits rounds down for negative places too (-1 becomes -64), so m_base
    // stays a multiple of 64 and old words can be copied whole.
    const qint64 first = from & ~qint64(63);
    const qint64 last = to & ~qint64(63);
    if (m_words.empty()) {
        m_base = first;
        m_words.assign(std::size_t((last - first) / 64 + 1), 0);
        return;
    }
    // Half as much again as held beyond what is asked on the side that
    // grows: the sums of carriers added in any order widen a set a little
    // at a time.
    const qint64 end = m_base + qint64(m_words.size()) * 64;
    const qint64 slack = qint64(m_words.size()) / 2 * 64;
    const qint64 base = first < m_base ? std::min(first, m_base - slack) : m_base;
    // Four words from base 0 end at 256; asking for place 300 gives max(320, 256 + 128) = 384, six
    // words.
    const qint64 newEnd = last >= end ? std::max(last + 64, end + slack) : end;
    std::vector<quint64> words(std::size_t((newEnd - base) / 64), 0);
    std::copy(m_words.begin(), m_words.end(), words.begin() + (m_base - base) / 64);
    m_words = std::move(words);
    m_base = base;
}

bool DenseKHzSet::contains(qint64 kHz) const
{
    const qint64 d = kHz - m_origin;
    if (d % m_step != 0)
        return false;
    const qint64 k = d / m_step;
    // Must precede the word read: a place outside the held ends may have no word at all.
    if (k < m_lowest || k > m_highest)
        return false;
    return (m_words[std::size_t((k - m_base) >> 6)] >> (k & 63)) & 1;
}

std::optional<qint64> DenseKHzSet::firstPlaceIn(qint64 from, qint64 to) const
{
    from = std::max(from, m_lowest);
    to = std::min(to, m_highest);
    if (from > to)
        return std::nullopt;
    qint64 w = (from - m_base) >> 6;
    quint64 bits = m_words[std::size_t(w)] & (~quint64(0) << (from & 63));
    const qint64 last = (to - m_base) >> 6;
    while (bits == 0 && w < last)
        bits = m_words[std::size_t(++w)];
    if (bits == 0)
        return std::nullopt;
    const qint64 k = m_base + w * 64 + std::countr_zero(bits);
    // The last word is not masked above `to`: with places 5 and 70 held, a search of 6 to 69
    // reaches 70 and must reject it.
    return k <= to ? std::optional(k) : std::nullopt;
}

std::optional<qint64> DenseKHzSet::lastPlaceIn(qint64 from, qint64 to) const
{
    from = std::max(from, m_lowest);
    to = std::min(to, m_highest);
    if (from > to)
        return std::nullopt;
    qint64 w = (to - m_base) >> 6;
    quint64 bits = m_words[std::size_t(w)] & (~quint64(0) >> (63 - (to & 63)));
    const qint64 first = (from - m_base) >> 6;
    while (bits == 0 && w > first)
        bits = m_words[std::size_t(--w)];
    if (bits == 0)
        return std::nullopt;
    const qint64 k = m_base + w * 64 + 63 - std::countl_zero(bits);
    return k >= from ? std::optional(k) : std::nullopt;
}

qint64 DenseKHzSet::distanceWithin(qint64 kHz, qint64 reach) const
{
    qint64 best = reach + 1;
    if (isEmpty())
        return best;
    if (const auto k = lastPlaceIn(placeAtOrAbove(kHz - reach), placeAtOrBelow(kHz)))
        best = kHz - valueOf(*k);
    if (best > 0) {
        // Looks upward only for something strictly nearer: for 100 with reach 50 and values 70 and
        // 120, the first search gives 30, this one covers 100 to 129 and finds 20.
        if (const auto k = firstPlaceIn(placeAtOrAbove(kHz), placeAtOrBelow(kHz + std::min(reach, best - 1))))
            best = valueOf(*k) - kHz;
    }
    return best;
}

void DenseKHzSet::insertShifted(const DenseKHzSet& from, qint64 shift, qint64 lo, qint64 hi)
{
    Q_ASSERT(&from != this);
    Q_ASSERT(from.m_step == m_step);
    Q_ASSERT((shift + from.m_origin - m_origin) % m_step == 0);
    if (from.isEmpty() || lo > hi)
        return;
    // The shift in places, origins included: with step 25, origins 5 and 0 and shift 20 it is 1,
    // so 80 at place 3 becomes 100 at place 4.
    const qint64 moved = (shift + from.m_origin - m_origin) / m_step;
    // The places of `from` that land in [lo, hi]; wide enough arithmetic
    // that no bound overflows.
    const __int128 wideFirst = std::max<__int128>(from.m_lowest, __int128(placeAtOrAbove(lo)) - moved);
    const __int128 wideLast = std::min<__int128>(from.m_highest, __int128(placeAtOrBelow(hi)) - moved);
    if (wideFirst > wideLast)
        return;
    // Only the values actually there: the ends of this set stay exact.
    const std::optional<qint64> first = from.firstPlaceIn(qint64(wideFirst), qint64(wideLast));
    if (!first)
        return;
    const qint64 last = *from.lastPlaceIn(*first, qint64(wideLast));
    // Has to come before the offsets and pointers below, since growing may change m_base and
    // replace the words.
    cover(*first + moved, last + moved);
    m_lowest = std::min(m_lowest, *first + moved);
    m_highest = std::max(m_highest, last + moved);

    // Word i of `from` lands on words i + words and i + words + 1 here,
    // `offset` bits up; each word here takes its two parts at once.
    const qint64 i0 = (*first - from.m_base) >> 6;
    const qint64 i1 = (last - from.m_base) >> 6;
    const qint64 at = from.m_base + moved - m_base;
    // The shift rounds down, so `offset` is 0 to 63 even when `at` is negative: -10 gives word -1
    // and offset 54.
    const qint64 words = at >> 6;
    const int offset = int(at & 63);
    const quint64 lowMask = ~quint64(0) << (*first & 63);
    const quint64 highMask = ~quint64(0) >> (63 - (last & 63));
    const quint64* src = from.m_words.data();
    quint64* dst = m_words.data();
    // Masks the end words to the chosen places and gives zero beyond them, so callers may ask one
    // word past either end.
    auto source = [&](qint64 i) {
        if (i < i0 || i > i1)
            return quint64(0);
        quint64 bits = src[i];
        if (i == i0)
            bits &= lowMask;
        if (i == i1)
            bits &= highMask;
        return bits;
    };
    // Handled apart because `back` would be 64 here, and shifting a 64-bit word by 64 is
    // undefined.
    if (offset == 0) {
        dst[i0 + words] |= source(i0);
        for (qint64 i = i0 + 1; i < i1; ++i)
            dst[i + words] |= src[i];
        if (i1 > i0)
            dst[i1 + words] |= source(i1);
        return;
    }
    const int back = 64 - offset;
    // The words here the moved values lie in: word i0's low bits may all
    // land a word on, beyond it.
    const qint64 j0 = ((*first + moved) - m_base) >> 6;
    const qint64 j1 = ((last + moved) - m_base) >> 6;
    auto both = [&](qint64 j) { dst[j] |= (source(j - words) << offset) | (source(j - words - 1) >> back); };
    both(j0);
    // The second word may still take its lower part from the masked word i0, so it goes through
    // both() as well.
    qint64 j = j0 + 1;
    if (j <= j1)
        both(j++);
    // Between the ends both parts are whole words of `from`.
    for (; j - words < i1; ++j)
        dst[j] |= (src[j - words] << offset) | (src[j - words - 1] >> back);
    // What remains draws on word i1, whose high mask matters, or on nothing past it.
    for (; j <= j1; ++j)
        both(j);
}

} // namespace FrequencyCoordinator::detail
