/*
 * Keeps values as bits, one bit a place, and finds the nearest, the first or the last of them by
 * scanning words instead of values. Public members turn kHz into places, rounding inwards to the
 * lattice; the place functions do the searching, and valueOf() turns the result back. Both ways of
 * inserting update a page's used mask and the set's m_lowest and m_highest along with the words,
 * because searches skip words and bound their walk by these. setLattice() empties the set, so it
 * comes before the inserts.
 */
#include "coordination/engine/KHzSet.h"

#include <bit>

namespace FrequencyCoordinator::detail {

template<bool kOnLattice> void BasicKHzSet<kOnLattice>::clear()
{
    for (Page& p : m_pages) {
        // A used mask of 0 means all 64 words are zero, so an untouched page need not be
        // rewritten. m_flat and m_far go on pointing at the emptied pages.
        if (p.used != 0)
            p = Page{};
    }
    m_lowest = std::numeric_limits<qint64>::max();
    m_highest = std::numeric_limits<qint64>::min();
}

template<bool kOnLattice>
typename BasicKHzSet<kOnLattice>::Page& BasicKHzSet<kOnLattice>::newPage(qint64 number)
{
    const qint64 at = number - m_firstPage;
    // As unsigned, a number below m_firstPage turns huge, so one comparison checks both ends.
    // m_pages is a deque because these pointers must survive later growth.
    if (quint64(at) < quint64(m_flat.size()))
        return *(m_flat[std::size_t(at)] = &m_pages.emplace_back());
    if (const auto it = m_far.find(number); it != m_far.end())
        return *it->second;
    // The directory only ever widens. A page sent to the hash therefore stays outside it: a range
    // holding both would be at least as wide as the one refused.
    const qint64 first = m_flat.empty() ? number : std::min(m_firstPage, number);
    const qint64 last = m_flat.empty() ? number : std::max(m_firstPage + qint64(m_flat.size()) - 1, number);
    // Far-flung pages (beyond any plausible band) go to the hash, so that
    // one odd value does not make the directory huge.
    if (last - first >= kMaxFlatPages || last - first < 0)
        return *(m_far[number] = &m_pages.emplace_back());
    // With pages 5 to 7 listed and 3 asked for, five slots are made and the old three are copied
    // to index 2 onwards. Slots between stay null until their page is needed.
    std::vector<Page*> flat(std::size_t(last - first + 1), nullptr);
    std::copy(m_flat.begin(), m_flat.end(), flat.begin() + (m_firstPage - first));
    m_flat = std::move(flat);
    m_firstPage = first;
    return *(m_flat[std::size_t(number - first)] = &m_pages.emplace_back());
}

template<bool kOnLattice> bool BasicKHzSet<kOnLattice>::containsPlace(qint64 k) const
{
    // Place 4200 is page 1, word 1, bit 40 (4096 + 64 + 40). The shift rounds down, so place -1 is
    // the last bit of page -1.
    const Page* p = pageOf(k >> kPageShift);
    return p && (p->words[std::size_t((k >> 6) & 63)] >> (k & 63) & 1) != 0;
}

template<bool kOnLattice>
std::optional<qint64> BasicKHzSet<kOnLattice>::firstPlaceIn(qint64 from, qint64 to) const
{
    if (isEmpty())
        return std::nullopt;
    // Without this clamp a wide range would be walked page by page through emptiness, as each
    // missing page costs a lookup.
    from = std::max(from, m_lowest);
    to = std::min(to, m_highest);
    while (from <= to) {
        const qint64 number = from >> kPageShift;
        const qint64 base = number << kPageShift;
        if (const Page* p = pageOf(number)) {
            const int w = int((from >> 6) & 63);
            // Drops the places below `from` in its own word; later words and pages are taken
            // whole.
            quint64 bits = p->words[std::size_t(w)] & (~quint64(0) << (from & 63));
            int at = w;
            if (bits == 0) {
                // Shifting by w + 1 = 64 is undefined, hence the case for the last word.
                const quint64 later = w == 63 ? 0 : p->used & (~quint64(0) << (w + 1));
                if (later != 0) {
                    at = std::countr_zero(later);
                    bits = p->words[std::size_t(at)];
                }
            }
            if (bits != 0) {
                const qint64 v = base + qint64(at) * 64 + std::countr_zero(bits);
                // v is the smallest value not below `from`, so if it lies past `to` there is none
                // in the range.
                return v <= to ? std::optional(v) : std::nullopt;
            }
        }
        // On the topmost page the step to the next one would overflow.
        if (base > std::numeric_limits<qint64>::max() - (qint64(1) << kPageShift))
            break;
        from = base + (qint64(1) << kPageShift);
    }
    return std::nullopt;
}

// Mirrors firstPlaceIn() downwards: `from` is the upper end and `to` the lower.
template<bool kOnLattice>
std::optional<qint64> BasicKHzSet<kOnLattice>::lastPlaceIn(qint64 from, qint64 to) const
{
    if (isEmpty())
        return std::nullopt;
    from = std::min(from, m_highest);
    to = std::max(to, m_lowest);
    while (from >= to) {
        const qint64 number = from >> kPageShift;
        const qint64 base = number << kPageShift;
        if (const Page* p = pageOf(number)) {
            const int w = int((from >> 6) & 63);
            const int bit = int(from & 63);
            // Keeps the bits up to and including `from`; for bit 63 the shift would be by 64, so
            // the full mask is given.
            quint64 bits =
                p->words[std::size_t(w)] & (bit == 63 ? ~quint64(0) : (quint64(1) << (bit + 1)) - 1);
            int at = w;
            if (bits == 0) {
                const quint64 earlier = p->used & ((quint64(1) << w) - 1);
                if (earlier != 0) {
                    at = 63 - std::countl_zero(earlier);
                    bits = p->words[std::size_t(at)];
                }
            }
            if (bits != 0) {
                const qint64 v = base + qint64(at) * 64 + (63 - std::countl_zero(bits));
                return v >= to ? std::optional(v) : std::nullopt;
            }
        }
        if (base < std::numeric_limits<qint64>::min() + 1)
            break;
        from = base - 1;
    }
    return std::nullopt;
}

template<bool kOnLattice> qint64 BasicKHzSet<kOnLattice>::placeDistanceWithin(qint64 kHz, qint64 reach) const
{
    qint64 up = reach + 1;
    qint64 down = reach + 1;
    bool upKnown = false;
    bool downKnown = false;
    // In a crowded band the nearest value mostly lies in the 64 kHz word
    // around kHz: a value found there is the nearest on its side.
    if (const Page* p = pageOf(kHz >> kPageShift)) {
        const quint64 word = p->words[std::size_t((kHz >> 6) & 63)];
        const int bit = int(kHz & 63);
        // Puts kHz at bit 0 here and at bit 63 in `below`, so the zeros before the first set bit
        // are the distance. With kHz at bit 10 and values at bits 4 and 13, up is 3 and down is 6.
        const quint64 above = word >> bit;
        const quint64 below = word << (63 - bit);
        if (above != 0) {
            up = std::countr_zero(above);
            upKnown = true;
        }
        if (below != 0) {
            down = std::countl_zero(below);
            downKnown = true;
        }
    }
    // Only a value nearer than the one on the other side matters, so the search stops at down - 1.
    if (!upKnown && down > 0) {
        if (const auto v = firstPlaceIn(kHz, kHz + std::min(reach, down - 1)))
            up = *v - kHz;
    }
    if (!downKnown && up > 0) {
        if (const auto v = lastPlaceIn(kHz, kHz - std::min(reach, up - 1)))
            down = kHz - *v;
    }
    // A distance read from the word may exceed reach, so the result is capped at reach + 1, which
    // means none.
    return std::min({up, down, reach + 1});
}

template<bool kOnLattice> void BasicKHzSet<kOnLattice>::setLattice(Lattice lattice) requires kOnLattice
{
    // Bits stored under the old lattice would stand for other frequencies under the new one.
    clear();
    m_step = std::max<qint64>(lattice.step, 1);
    m_origin = lattice.origin % m_step;
    // The remainder takes the sign of the origin: -7 with step 25 becomes 18.
    if (m_origin < 0)
        m_origin += m_step;
}

template<bool kOnLattice> qint64 BasicKHzSet<kOnLattice>::placeAtOrBelowOnLattice(qint64 kHz) const
{
    const qint64 d = kHz - m_origin;
    const qint64 q = d / m_step;
    // Division truncates towards zero, so negative distances need one step more: with origin 0 and
    // step 25, -30 gives quotient -1, and the answer is -2 (-50 kHz).
    return d % m_step < 0 ? q - 1 : q;
}

template<bool kOnLattice> qint64 BasicKHzSet<kOnLattice>::placeAtOrAboveOnLattice(qint64 kHz) const
{
    const qint64 d = kHz - m_origin;
    const qint64 q = d / m_step;
    return d % m_step > 0 ? q + 1 : q;
}

template<bool kOnLattice> bool BasicKHzSet<kOnLattice>::contains(qint64 kHz) const
{
    // placeOf() truncates, so without this test 30 on a 25 kHz lattice from 0 would be answered
    // for 25.
    if (m_step != 1 && (kHz - m_origin) % m_step != 0)
        return false;
    return containsPlace(placeOf(kHz));
}

template<bool kOnLattice> std::optional<qint64> BasicKHzSet<kOnLattice>::firstIn(qint64 from, qint64 to) const
{
    if (from > to)
        return std::nullopt;
    // Rounding inwards can cross the ends: 26 to 49 with step 25 from 0 becomes places 2 to 1, for
    // which nothing is found.
    const auto k = firstPlaceIn(placeAtOrAbove(from), placeAtOrBelow(to));
    return k ? std::optional(valueOf(*k)) : std::nullopt;
}

template<bool kOnLattice> std::optional<qint64> BasicKHzSet<kOnLattice>::lastIn(qint64 from, qint64 to) const
{
    if (from < to)
        return std::nullopt;
    const auto k = lastPlaceIn(placeAtOrBelow(from), placeAtOrAbove(to));
    return k ? std::optional(valueOf(*k)) : std::nullopt;
}

template<bool kOnLattice> qint64 BasicKHzSet<kOnLattice>::distanceOnLattice(qint64 kHz, qint64 reach) const
{
    const qint64 below = placeAtOrBelow(kHz);
    if (valueOf(below) == kHz) {
        // On the lattice: distances are whole steps.
        const qint64 d = placeDistanceWithin(below, reach / m_step);
        // With step 25 and reach 60 two steps are searched; a value three steps away comes back as
        // 61.
        return d <= reach / m_step ? d * m_step : reach + 1;
    }
    qint64 best = reach + 1;
    if (const auto k = lastPlaceIn(below, placeAtOrAbove(kHz - reach)))
        best = kHz - valueOf(*k);
    // The upward search only looks for something nearer than `best`.
    if (const auto k = firstPlaceIn(below + 1, placeAtOrBelow(kHz + std::min(reach, best - 1))))
        best = std::min(best, valueOf(*k) - kHz);
    return best;
}

template<bool kOnLattice> qint64 BasicKHzSet<kOnLattice>::count(qint64 lo, qint64 hi) const
{
    qint64 n = 0;
    // Returning false keeps anyIn() going to the end of the range.
    anyIn(lo, hi, [&n](qint64) {
        ++n;
        return false;
    });
    return n;
}

// `from` must be another set: writing here can rehash m_far while it is being walked.
template<bool kOnLattice>
void BasicKHzSet<kOnLattice>::insertShifted(const BasicKHzSet& from, qint64 shift, qint64 lo, qint64 hi)
{
    Q_ASSERT(from.m_step == m_step);
    Q_ASSERT((shift + from.m_origin - m_origin) % m_step == 0);
    if (from.isEmpty() || lo > hi)
        return;
    // The shift in places, with the difference of origins included: origins 10 and 5, step 25 and
    // shift 20 give 1.
    const qint64 moved = (shift + from.m_origin - m_origin) / m_step;
    // The places of `from` that land in [lo, hi]; wide enough arithmetic
    // that no bound overflows.
    const __int128 first = std::max<__int128>(from.m_lowest, __int128(placeAtOrAbove(lo)) - moved);
    const __int128 last = std::min<__int128>(from.m_highest, __int128(placeAtOrBelow(hi)) - moved);
    if (first > last)
        return;
    // The narrowing loses nothing, since a range that is not empty lies within `from`'s own lowest
    // and highest.
    const qint64 firstPage = qint64(first) >> kPageShift;
    const qint64 lastPage = qint64(last) >> kPageShift;
    const qint64 flatEnd = from.m_firstPage + qint64(from.m_flat.size()) - 1;
    for (qint64 number = std::max(firstPage, from.m_firstPage); number <= std::min(lastPage, flatEnd);
         ++number) {
        if (const Page* p = from.m_flat[std::size_t(number - from.m_firstPage)])
            insertShiftedPage(*p, number, moved, qint64(first), qint64(last));
    }
    for (const auto& [number, p] : from.m_far) {
        if (number >= firstPage && number <= lastPage)
            insertShiftedPage(*p, number, moved, qint64(first), qint64(last));
    }
}

template<bool kOnLattice>
void BasicKHzSet<kOnLattice>::insertShiftedPage(const Page& page, qint64 number, qint64 shift, qint64 lo,
                                                qint64 hi)
{
    // Words of places, numbered as the place >> 6, so that the page of word
    // w is w >> 6; the page written last is asked for again mostly.
    qint64 cachedPage = 0;
    Page* cached = nullptr;
    auto put = [&](qint64 word, quint64 bits) {
        if (bits == 0)
            return;
        const qint64 pn = word >> 6;
        if (!cached || pn != cachedPage) {
            cached = &pageAt(pn);
            cachedPage = pn;
        }
        quint64& into = cached->words[std::size_t(word & 63)];
        // Products soon cover the lattice: most words hold these already.
        if ((into & bits) == bits)
            return;
        into |= bits;
        cached->used |= quint64(1) << (word & 63);
        m_lowest = std::min(m_lowest, word * 64 + std::countr_zero(bits));
        m_highest = std::max(m_highest, word * 64 + 63 - std::countl_zero(bits));
    };
    // The offset is 0 to 63 for negative shifts too: -10 is one word back and 54 bits up.
    const int offset = int(shift & 63);
    const qint64 wordShift = shift >> 6;
    for (quint64 used = page.used; used != 0; used &= used - 1) {
        const int w = std::countr_zero(used);
        quint64 bits = page.words[std::size_t(w)];
        const qint64 word = (number << 6) + w;
        const qint64 base = word * 64;
        // lo and hi are places before the move, so the word is trimmed before it is shifted. The
        // tests keep each shift count below 64.
        if (base < lo)
            bits &= lo - base >= 64 ? 0 : ~quint64(0) << (lo - base);
        if (base + 63 > hi)
            bits &= hi - base < 0 ? 0 : ~quint64(0) >> (63 - (hi - base));
        if (bits == 0)
            continue;
        put(word + wordShift, bits << offset);
        // The bits pushed out at the top go into the next word; with offset 0 there are none, and
        // a shift by 64 would be undefined.
        if (offset != 0)
            put(word + wordShift + 1, bits >> (64 - offset));
    }
}

// The header declares both instantiations extern, so they must be made here. setLattice() is left
// out of the plain one by its constraint.
template class BasicKHzSet<false>;
template class BasicKHzSet<true>;

} // namespace FrequencyCoordinator::detail
