#include "coordination/engine/KHzSet.h"

#include <bit>

namespace FrequencyCoordinator::detail {

void KHzSet::clear()
{
    for (Page& p : m_pages) {
        if (p.used != 0)
            p = Page{};
    }
    m_lowest = std::numeric_limits<qint64>::max();
    m_highest = std::numeric_limits<qint64>::min();
}

KHzSet::Page& KHzSet::newPage(qint64 number)
{
    const qint64 at = number - m_firstPage;
    if (quint64(at) < quint64(m_flat.size()))
        return *(m_flat[std::size_t(at)] = &m_pages.emplace_back());
    if (const auto it = m_far.find(number); it != m_far.end())
        return *it->second;
    const qint64 first = m_flat.empty() ? number : std::min(m_firstPage, number);
    const qint64 last = m_flat.empty() ? number : std::max(m_firstPage + qint64(m_flat.size()) - 1, number);
    // Far-flung pages (beyond any plausible band) go to the hash, so that
    // one odd value does not make the directory huge.
    if (last - first >= kMaxFlatPages || last - first < 0)
        return *(m_far[number] = &m_pages.emplace_back());
    std::vector<Page*> flat(std::size_t(last - first + 1), nullptr);
    std::copy(m_flat.begin(), m_flat.end(), flat.begin() + (m_firstPage - first));
    m_flat = std::move(flat);
    m_firstPage = first;
    return *(m_flat[std::size_t(number - first)] = &m_pages.emplace_back());
}

bool KHzSet::contains(qint64 kHz) const
{
    const Page* p = pageOf(kHz >> kPageShift);
    return p && (p->words[std::size_t((kHz >> 6) & 63)] >> (kHz & 63) & 1) != 0;
}

std::optional<qint64> KHzSet::firstIn(qint64 from, qint64 to) const
{
    if (isEmpty())
        return std::nullopt;
    from = std::max(from, m_lowest);
    to = std::min(to, m_highest);
    while (from <= to) {
        const qint64 number = from >> kPageShift;
        const qint64 base = number << kPageShift;
        if (const Page* p = pageOf(number)) {
            const int w = int((from >> 6) & 63);
            quint64 bits = p->words[std::size_t(w)] & (~quint64(0) << (from & 63));
            int at = w;
            if (bits == 0) {
                const quint64 later = w == 63 ? 0 : p->used & (~quint64(0) << (w + 1));
                if (later != 0) {
                    at = std::countr_zero(later);
                    bits = p->words[std::size_t(at)];
                }
            }
            if (bits != 0) {
                const qint64 v = base + qint64(at) * 64 + std::countr_zero(bits);
                return v <= to ? std::optional(v) : std::nullopt;
            }
        }
        if (base > std::numeric_limits<qint64>::max() - (qint64(1) << kPageShift))
            break;
        from = base + (qint64(1) << kPageShift);
    }
    return std::nullopt;
}

std::optional<qint64> KHzSet::lastIn(qint64 from, qint64 to) const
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

qint64 KHzSet::distanceWithin(qint64 kHz, qint64 reach) const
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
    if (!upKnown && down > 0) {
        if (const auto v = firstIn(kHz, kHz + std::min(reach, down - 1)))
            up = *v - kHz;
    }
    if (!downKnown && up > 0) {
        if (const auto v = lastIn(kHz, kHz - std::min(reach, up - 1)))
            down = kHz - *v;
    }
    return std::min({up, down, reach + 1});
}

qint64 KHzSet::count(qint64 lo, qint64 hi) const
{
    qint64 n = 0;
    anyIn(lo, hi, [&n](qint64) {
        ++n;
        return false;
    });
    return n;
}

} // namespace FrequencyCoordinator::detail
