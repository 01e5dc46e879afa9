#pragma once

// One attempt of a run as the engine made it before an all-analogue
// attempt's products were added a set at a time: the pass over bucketed
// product, sum and difference sets, the score and the attempt's draws.
// Kept only as the baseline the benchmark measures the engine's attempt
// against, in the same run.

#include "coordination/engine/FastRandom.h"
#include "coordination/engine/FrequencyCoordinator.h"

#include <QHash>
#include <algorithm>
#include <array>
#include <bit>
#include <deque>
#include <limits>
#include <map>
#include <optional>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace AttemptBaseline {

using FrequencyCoordinator::candidates;
using FrequencyCoordinator::kHotPointSpacingKHz;
using FrequencyCoordinator::Score;
using FrequencyCoordinator::detail::FastRandom;

inline constexpr qint64 kMax = std::numeric_limits<qint64>::max();
inline constexpr qint64 kMin = std::numeric_limits<qint64>::min();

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
};

inline std::vector<KHzRange> mergedRanges(std::vector<KHzRange> ranges)
{
    std::sort(ranges.begin(), ranges.end(),
              [](const KHzRange& a, const KHzRange& b) { return a.lowKHz < b.lowKHz; });
    std::vector<KHzRange> out;
    for (const KHzRange& r : ranges) {
        if (!out.empty() && r.lowKHz <= out.back().highKHz + 1)
            out.back().highKHz = std::max(out.back().highKHz, r.highKHz);
        else
            out.push_back(r);
    }
    return out;
}

/// nearest() once the first index whose value is not below kHz is known.
inline qsizetype nearestAt(const qint64* values, qsizetype n, qint64 kHz, qsizetype i)
{
    if (i == n)
        return n - 1;
    if (i == 0)
        return 0;
    // A tie goes to the lower value.
    return std::abs(values[i] - kHz) < std::abs(values[i - 1] - kHz) ? i : i - 1;
}

inline std::optional<qsizetype> nearestFrom(const qint64* values, qsizetype n, qint64 kHz, qsizetype& hint)
{
    if (n == 0)
        return std::nullopt;
    hint = std::clamp<qsizetype>(hint, 0, n);
    // Galloping: [lo, hi] is known to hold the first index not below kHz.
    qsizetype lo = 0;
    qsizetype hi = n;
    if (hint < n && values[hint] < kHz) {
        lo = hint + 1;
        for (qsizetype step = 1;; step *= 2) {
            const qsizetype probe = lo + step - 1;
            if (probe >= n) {
                hi = n;
                break;
            }
            if (values[probe] >= kHz) {
                hi = probe;
                break;
            }
            lo = probe + 1;
        }
    } else {
        hi = hint;
        for (qsizetype step = 1;; step *= 2) {
            const qsizetype probe = hi - step;
            if (probe < 0) {
                lo = 0;
                break;
            }
            if (values[probe] < kHz) {
                lo = probe + 1;
                break;
            }
            hi = probe;
        }
    }
    hint = std::lower_bound(values + lo, values + hi, kHz) - values;
    return nearestAt(values, n, kHz, hint);
}

inline std::optional<qsizetype> nearest(const qint64* values, qsizetype n, qint64 kHz)
{
    if (n == 0)
        return std::nullopt;
    return nearestAt(values, n, kHz, std::lower_bound(values, values + n, kHz) - values);
}

inline Context::Context(const CoordInput& in)
    : input(in)
    , imd5(in.settings.imd5)
    , analogSpacing(mhzToKHz(in.settings.analogSpacingMHz))
    , digitalSpacing(mhzToKHz(in.settings.digitalSpacingMHz))
    , analogIMD(mhzToKHz(in.settings.analogIMDSpacingMHz))
    , digitalIMD(mhzToKHz(in.settings.digitalIMDSpacingMHz))
{
    hot.reserve(in.hot.size());
    for (const ScanPoint& p : in.hot)
        hot.push_back(p.kHz);
    std::vector<KHzRange> wellFormed;
    for (const CoordExclusion& e : in.exclusions) {
        if (e.lowKHz <= e.highKHz) {
            wellFormed.push_back({e.lowKHz, e.highKHz});
            lows.push_back(e.lowKHz);
            highs.push_back(e.highKHz);
        } else {
            reversed.push_back({e.lowKHz, e.highKHz});
        }
    }
    std::sort(lows.begin(), lows.end());
    std::sort(highs.begin(), highs.end());
    excluded = mergedRanges(std::move(wellFormed));
}

inline qint64 Context::required(CoordTechnology a, const CoordRule& ra, CoordTechnology b,
                                const CoordRule& rb) const
{
    if (ra.familySpacingKHz && rb.familySpacingKHz && ra.family && rb.family && *ra.family == *rb.family)
        return std::max(*ra.familySpacingKHz, *rb.familySpacingKHz);
    return std::max({baseSpacing(a, b), ra.familySpacingKHz.value_or(0), rb.familySpacingKHz.value_or(0)});
}

inline qint64 Context::exclusionMargin(qint64 f) const
{
    qint64 m = kMax;
    // Inside the union of the well-formed ranges: −1, whatever the others say.
    const auto it = std::upper_bound(excluded.begin(), excluded.end(), f,
                                     [](qint64 v, const KHzRange& r) { return v < r.lowKHz; });
    if (it != excluded.begin() && std::prev(it)->highKHz >= f) {
        m = -1;
    } else {
        // Outside every range: each lies wholly above or wholly below f.
        const auto above = std::upper_bound(lows.begin(), lows.end(), f);
        if (above != lows.end())
            m = std::min(m, *above - f);
        const auto below = std::lower_bound(highs.begin(), highs.end(), f);
        if (below != highs.begin())
            m = std::min(m, f - *std::prev(below));
    }
    for (const KHzRange& r : reversed) {
        if (f < r.lowKHz)
            m = std::min(m, r.lowKHz - f);
        else if (f > r.highKHz)
            m = std::min(m, f - r.highKHz);
    }
    return m;
}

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

inline void KHzSet::clear()
{
    for (Page& p : m_pages) {
        if (p.used != 0)
            p = Page{};
    }
    m_lowest = std::numeric_limits<qint64>::max();
    m_highest = std::numeric_limits<qint64>::min();
}

inline KHzSet::Page& KHzSet::newPage(qint64 number)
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

inline bool KHzSet::contains(qint64 kHz) const
{
    const Page* p = pageOf(kHz >> kPageShift);
    return p && (p->words[std::size_t((kHz >> 6) & 63)] >> (kHz & 63) & 1) != 0;
}

inline std::optional<qint64> KHzSet::firstIn(qint64 from, qint64 to) const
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

inline std::optional<qint64> KHzSet::lastIn(qint64 from, qint64 to) const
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

inline qint64 KHzSet::distanceWithin(qint64 kHz, qint64 reach) const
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

inline qint64 KHzSet::count(qint64 lo, qint64 hi) const
{
    qint64 n = 0;
    anyIn(lo, hi, [&n](qint64) {
        ++n;
        return false;
    });
    return n;
}

/// The distinct spacing rules of an input as small numbers, with the
/// required spacing between every two of them worked out once: comparing
/// family names per carrier pair is what a pass would otherwise spend its
/// time on.
class SpacingClasses
{
public:
    explicit SpacingClasses(const Context& ctx);

    /// The class of a carrier of that technology and rule (added if new).
    [[nodiscard]] int classOf(CoordTechnology technology, const CoordRule& rule);
    [[nodiscard]] qint64 required(int a, int b) const { return m_table[std::size_t(a * m_count + b)]; }
    /// The largest spacing class a needs from any class.
    [[nodiscard]] qint64 reach(int a) const { return m_reach[std::size_t(a)]; }

private:
    struct Rule
    {
        CoordTechnology technology;
        CoordRule rule;
    };
    const Context& m_ctx;
    std::vector<Rule> m_rules;
    int m_count = 0;
    std::vector<qint64> m_table;
    std::vector<qint64> m_reach;
};

/// The candidates of one tuning raster with the part of each one's margin
/// that no placed carrier changes: exclusions and hot points, capped at
/// 1000 like every margin the search compares.
struct Raster
{
    std::vector<qint64> candidates;
    std::vector<qint64> fixedMargins;
    int id = 0; ///< its number among the rasters of a search

    Raster(std::vector<qint64> cands, const Context& ctx);
};

/// The channel a carrier is placed for, as the pass needs it.
struct Placing
{
    int spacingClass = 0;
    bool analog = false;
    qint64 imd = 0; ///< the IMD spacing of its technology
};

/// The carriers placed so far. One per worker, reused from pass to pass.
class PassState
{
public:
    /// Products below `lowKHz` or above `highKHz` are not kept: the caller
    /// asks about frequencies inside that range, less the reach of a capped
    /// margin (see productReach()).
    PassState(const Context& ctx, const SpacingClasses& classes, qint64 lowKHz, qint64 highKHz);

    /// How far beyond the frequencies asked about a product can still lower
    /// a margin capped at 1000.
    [[nodiscard]] static qint64 productReach(const Context& ctx);

    void clear();
    void place(qint64 kHz, const Placing& what);
    /// Readies margin() for the candidates of a channel of that spacing
    /// class until the next place(): how near each side's carriers reach is
    /// worked out once, so a candidate's spacing term costs two reads
    /// instead of a walk over the carriers around it.
    void prepareSpacing(int spacingClass);

    /// The candidate margin of f for a channel as `what`, starting from its
    /// fixed part `start` (at most 1000): exact when it is `need` or more,
    /// else some value below `need`. `hint` (any index, 0 to start with) is
    /// where the previous call found its place among the carriers: a pass
    /// asks about candidates mostly in ascending order.
    [[nodiscard]] qint64 margin(qint64 f, const Placing& what, qint64 start, qint64 need,
                                qsizetype& hint) const;
    [[nodiscard]] qint64 margin(qint64 f, const Placing& what, qint64 start, qint64 need) const
    {
        qsizetype hint = lowerBound(f);
        return margin(f, what, start, need, hint);
    }
    /// min(new-product slack of an analogue f, ceiling) when that is
    /// `floor` or more, else some value below `floor`. The ceiling is at
    /// most 1000.
    [[nodiscard]] qint64 slackUpTo(qint64 f, qint64 floor, qint64 ceiling) const;
    /// The distance from f to the nearest kept product when it is `reach`
    /// or less, else reach + 1.
    [[nodiscard]] qint64 productDistance(qint64 f, qint64 reach) const
    {
        return m_products.distanceWithin(f, reach);
    }

    [[nodiscard]] const std::vector<qint64>& carriers() const { return m_kHz; }
    /// The analogue carriers' products kept, each frequency once.
    [[nodiscard]] const KHzSet& products() const { return m_products; }

private:
    /// The index of the first carrier not below kHz.
    [[nodiscard]] qsizetype lowerBound(qint64 kHz) const;
    /// The bucket kHz falls in: −1 below the first, kBuckets above the last.
    [[nodiscard]] qint64 bucketOf(qint64 kHz) const;
    void addProducts(qint64 x);

    const Context& m_ctx;
    const SpacingClasses& m_classes;
    qint64 m_keepLow;
    qint64 m_keepHigh;

    // The carriers, ascending (a new one goes before equal ones).
    std::vector<qint64> m_kHz;
    // How many carriers lie below the start of each of kBuckets buckets of
    // the range asked about (by bucket + 1; the first and last entries
    // catch what lies outside): a carrier is looked up for every product a
    // candidate's slack weighs, and from its bucket the next carrier is a
    // step or two away.
    static constexpr qint64 kBuckets = 1024;
    std::array<qint32, kBuckets + 2> m_below{};
    qint64 m_bucketBase = 0;
    int m_bucketShift = 0;
    std::vector<int> m_class;
    std::vector<qint64> m_imd;
    // For the prepared class (−1: none), by index j of the carriers: the
    // largest carrier plus its required spacing below j, and the smallest
    // carrier less it from j on; margins of all candidates share them.
    int m_preparedClass = -1;
    std::vector<qint64> m_reachBelow;
    std::vector<qint64> m_reachAbove;
    qint64 m_maxIMD = 0;

    std::vector<qint64> m_analog; ///< in the order placed
    KHzSet m_products;
    // Of every two analogue carriers e, g: e − g both ways, e + g,
    // e − 2g and 2e + g both ways (the last two only with fifth order).
    KHzSet m_diff;
    KHzSet m_sum;
    KHzSet m_diff2;
    KHzSet m_sum2;
};

inline SpacingClasses::SpacingClasses(const Context& ctx)
    : m_ctx(ctx)
{
}

inline int SpacingClasses::classOf(CoordTechnology technology, const CoordRule& rule)
{
    // The required spacing reads of a rule its family and family spacing,
    // and of a technology only whether it is analogue.
    for (int i = 0; i < m_count; ++i) {
        const Rule& r = m_rules[std::size_t(i)];
        if (r.technology.isAnalog() == technology.isAnalog() && r.rule.family == rule.family &&
            r.rule.familySpacingKHz == rule.familySpacingKHz)
            return i;
    }
    m_rules.push_back({technology, rule});
    const int n = m_count + 1;
    std::vector<qint64> table(std::size_t(n * n));
    for (int a = 0; a < m_count; ++a)
        std::copy_n(m_table.begin() + a * m_count, m_count, table.begin() + a * n);
    m_reach.push_back(0);
    for (int a = 0; a < n; ++a) {
        const Rule& x = m_rules[std::size_t(a)];
        const qint64 r = m_ctx.required(x.technology, x.rule, technology, rule);
        table[std::size_t(a * n + m_count)] = r;
        table[std::size_t(m_count * n + a)] = m_ctx.required(technology, rule, x.technology, x.rule);
        m_reach[std::size_t(a)] = std::max(m_reach[std::size_t(a)], r);
        m_reach[std::size_t(m_count)] =
            std::max(m_reach[std::size_t(m_count)], table[std::size_t(m_count * n + a)]);
    }
    m_table = std::move(table);
    m_count = n;
    return n - 1;
}

inline Raster::Raster(std::vector<qint64> cands, const Context& ctx)
    : candidates(std::move(cands))
{
    fixedMargins.resize(candidates.size(), 1000);
    const bool excluding = !ctx.excluded.empty() || !ctx.reversed.empty();
    const qsizetype nh = qsizetype(ctx.hot.size());
    qsizetype hint = 0;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        const qint64 f = candidates[i];
        qint64 m = 1000;
        if (excluding)
            m = std::min(m, ctx.exclusionMargin(f));
        if (const auto h = nearestFrom(ctx.hot.data(), nh, f, hint))
            m = std::min(m, std::abs(ctx.hot[std::size_t(*h)] - f) - kHotPointSpacingKHz);
        fixedMargins[i] = m;
    }
}

inline qint64 PassState::productReach(const Context& ctx)
{
    return 1000 + std::max<qint64>({ctx.analogIMD, ctx.digitalIMD, 0}) + 1;
}

inline PassState::PassState(const Context& ctx, const SpacingClasses& classes, qint64 lowKHz, qint64 highKHz)
    : m_ctx(ctx)
    , m_classes(classes)
{
    const qint64 reach = productReach(ctx);
    constexpr qint64 kLeast = std::numeric_limits<qint64>::min();
    constexpr qint64 kMost = std::numeric_limits<qint64>::max();
    m_keepLow = lowKHz < kLeast + reach ? kLeast : lowKHz - reach;
    m_keepHigh = highKHz > kMost - reach ? kMost : highKHz + reach;
    if (lowKHz <= highKHz) {
        m_bucketBase = lowKHz;
        const quint64 span = quint64(highKHz) - quint64(lowKHz);
        while ((span >> m_bucketShift) >= quint64(kBuckets))
            ++m_bucketShift;
    }
    clear();
}

inline void PassState::clear()
{
    m_preparedClass = -1;
    m_kHz.clear();
    m_below.fill(0);
    m_class.clear();
    m_imd.clear();
    m_maxIMD = std::numeric_limits<qint64>::min() / 2;
    m_analog.clear();
    m_products.clear();
    m_diff.clear();
    m_sum.clear();
    m_diff2.clear();
    m_sum2.clear();
}

inline qint64 PassState::bucketOf(qint64 kHz) const
{
    if (kHz < m_bucketBase)
        return -1;
    // Unsigned, so that no distance overflows.
    return qint64(std::min<quint64>((quint64(kHz) - quint64(m_bucketBase)) >> m_bucketShift, kBuckets));
}

inline qsizetype PassState::lowerBound(qint64 kHz) const
{
    const qint64 b = bucketOf(kHz);
    const qsizetype n = qsizetype(m_kHz.size());
    if (b < 0 || b == kBuckets) {
        // Outside the range asked about (the rest of a plan around one
        // channel's candidates): those carriers are searched by bisection.
        const auto from = m_kHz.begin() + (b < 0 ? 0 : m_below[std::size_t(kBuckets + 1)]);
        const auto to = b < 0 ? m_kHz.begin() + m_below[1] : m_kHz.end();
        return std::lower_bound(from, to, kHz) - m_kHz.begin();
    }
    qsizetype i = m_below[std::size_t(b + 1)];
    while (i < n && m_kHz[std::size_t(i)] < kHz)
        ++i;
    return i;
}

inline void PassState::prepareSpacing(int spacingClass)
{
    const std::size_t n = m_kHz.size();
    m_reachBelow.resize(n + 1);
    m_reachAbove.resize(n + 1);
    // Far enough out that no candidate's term comes near them, near enough
    // that no difference overflows.
    m_reachBelow[0] = kMin / 4;
    for (std::size_t j = 0; j < n; ++j)
        m_reachBelow[j + 1] =
            std::max(m_reachBelow[j], m_kHz[j] + m_classes.required(spacingClass, m_class[j]));
    m_reachAbove[n] = kMax / 4;
    for (std::size_t j = n; j-- > 0;)
        m_reachAbove[j] =
            std::min(m_reachAbove[j + 1], m_kHz[j] - m_classes.required(spacingClass, m_class[j]));
    m_preparedClass = spacingClass;
}

inline void PassState::place(qint64 kHz, const Placing& what)
{
    m_preparedClass = -1;
    const qsizetype at = lowerBound(kHz);
    m_kHz.insert(m_kHz.begin() + at, kHz);
    // Every bucket that starts above it has one more carrier below it.
    for (qint64 b = bucketOf(kHz) + 1; b <= kBuckets; ++b)
        ++m_below[std::size_t(b + 1)];
    m_class.insert(m_class.begin() + at, what.spacingClass);
    m_imd.insert(m_imd.begin() + at, what.imd);
    m_maxIMD = std::max(m_maxIMD, what.imd);
    if (!what.analog)
        return;
    addProducts(kHz);
    m_analog.push_back(kHz);
}

inline void PassState::addProducts(qint64 x)
{
    const bool imd5 = m_ctx.imd5;
    const qint64 low = std::max<qint64>(m_keepLow, 1);
    const qint64 high = m_keepHigh;
    auto keep = [&](qint64 p) {
        if (p >= low && p <= high)
            m_products.insert(p);
    };
    const qsizetype n = qsizetype(m_analog.size());
    for (const qint64 e : m_analog) {
        keep(2 * x - e);
        keep(2 * e - x);
        if (imd5) {
            keep(3 * x - 2 * e);
            keep(3 * e - 2 * x);
        }
        m_diff.insert(x - e);
        m_diff.insert(e - x);
        m_sum.insert(x + e);
        if (imd5) {
            m_diff2.insert(x - 2 * e);
            m_diff2.insert(e - 2 * x);
            m_sum2.insert(2 * x + e);
            m_sum2.insert(2 * e + x);
        }
    }
    // Every two earlier carriers once, with the products of both orders.
    for (qsizetype j = 0; j < n; ++j) {
        const qint64 e = m_analog[std::size_t(j)];
        for (qsizetype k = j + 1; k < n; ++k) {
            const qint64 g = m_analog[std::size_t(k)];
            keep(x + e - g);
            keep(x + g - e);
            keep(e + g - x);
            if (imd5) {
                keep(2 * x + e - 2 * g);
                keep(2 * x + g - 2 * e);
                keep(x + 2 * e - 2 * g);
                keep(x + 2 * g - 2 * e);
                keep(g + 2 * e - 2 * x);
                keep(e + 2 * g - 2 * x);
            }
        }
    }
}

inline qint64 PassState::margin(qint64 f, const Placing& what, qint64 start, qint64 need,
                                qsizetype& hint) const
{
    qint64 m = start;
    if (m < need)
        return m;
    const qsizetype n = qsizetype(m_kHz.size());
    if (n > 0 && what.spacingClass == m_preparedClass) {
        qsizetype at = std::clamp<qsizetype>(hint, 0, n);
        while (at < n && m_kHz[std::size_t(at)] < f)
            ++at;
        while (at > 0 && m_kHz[std::size_t(at - 1)] >= f)
            --at;
        hint = at;
        m = std::min({m, f - m_reachBelow[std::size_t(at)], m_reachAbove[std::size_t(at)] - f});
        if (m < need)
            return m;
    } else if (n > 0) {
        const int cls = what.spacingClass;
        // No required spacing of this class exceeds reach, so once a carrier
        // lies that much farther than the margin so far, none beyond it can
        // lower it.
        const qint64 reach = m_classes.reach(cls);
        qsizetype at = std::clamp<qsizetype>(hint, 0, n);
        while (at < n && m_kHz[std::size_t(at)] < f)
            ++at;
        while (at > 0 && m_kHz[std::size_t(at - 1)] >= f)
            --at;
        hint = at;
        for (qsizetype j = at; j < n; ++j) {
            const qint64 d = m_kHz[std::size_t(j)] - f;
            if (d - reach >= m)
                break;
            m = std::min(m, d - m_classes.required(cls, m_class[std::size_t(j)]));
            if (m < need)
                return m;
        }
        for (qsizetype j = at - 1; j >= 0; --j) {
            const qint64 d = f - m_kHz[std::size_t(j)];
            if (d - reach >= m)
                break;
            m = std::min(m, d - m_classes.required(cls, m_class[std::size_t(j)]));
            if (m < need)
                return m;
        }
    }
    // Only a product closer than m plus the IMD spacing lowers m.
    const qint64 within = m + what.imd - 1;
    if (within >= 0 && !m_products.isEmpty()) {
        const qint64 d = m_products.distanceWithin(f, within);
        if (d <= within)
            m = d - what.imd;
    }
    return m;
}

inline qint64 PassState::slackUpTo(qint64 f, qint64 floor, qint64 ceiling) const
{
    const qsizetype na = qsizetype(m_analog.size());
    qint64 r = ceiling;
    if (na == 0)
        return r;
    const qint64 a = m_ctx.analogIMD;
    const bool imd5 = m_ctx.imd5;
    // Every term is a distance less an IMD spacing: none falls below this.
    const qint64 lowest = -std::max(a, m_maxIMD);
    if (r <= lowest)
        return r;
    const qint64* c = m_kHz.data();
    const qsizetype nc = qsizetype(m_kHz.size());

    // The terms of one product (those of newProductSlack()); true once r
    // fell below the floor or to the lowest a term can be.
    auto check = [&](qint64 p) {
        if (p <= 0)
            return false;
        r = std::min(r, std::abs(p - f) - a);
        // Its nearest carrier (a tie goes to the lower) and the ones either
        // side of it. A carrier farther than r plus the largest IMD spacing
        // leaves r as it is, so there is no need to ask first whether one
        // is that near: the few carriers are found by bisection sooner.
        qsizetype i = lowerBound(p);
        if (i == nc)
            i = nc - 1;
        else if (i > 0 && !(std::abs(c[i] - p) < std::abs(c[i - 1] - p)))
            i = i - 1;
        const qsizetype hi = std::min(i + 1, nc - 1);
        for (qsizetype j = std::max<qsizetype>(i - 1, 0); j <= hi; ++j)
            r = std::min(r, std::abs(p - c[j]) - m_imd[std::size_t(j)]);
        return r < floor || r <= lowest;
    };

    for (const qint64 e : m_analog) {
        if (check(2 * f - e) || check(2 * e - f))
            return r;
        if (imd5 && (check(3 * f - 2 * e) || check(3 * e - 2 * f)))
            return r;
    }
    if (na < 2)
        return r;

    // The products of f with two carriers lie within `radius` of t only if
    // the pair's sum or difference lies in a range around t less (a
    // multiple of) f: each family of products is one range in one set.
    auto around = [&](qint64 t, qint64 spacing) {
        auto radius = [&] { return r + spacing - 1; };
        if (radius() < 0)
            return false;
        if (m_diff.anyIn(t - f - radius(), t - f + radius(), [&](qint64 d) { return check(f + d); }))
            return true;
        if (radius() < 0)
            return false;
        if (m_sum.anyIn(t + f - radius(), t + f + radius(), [&](qint64 s) { return check(s - f); }))
            return true;
        if (!imd5 || radius() < 0)
            return false;
        if (m_diff2.anyIn(t - 2 * f - radius(), t - 2 * f + radius(),
                          [&](qint64 d) { return check(2 * f + d); }))
            return true;
        if (radius() < 0)
            return false;
        // f + 2d within the radius of t: d from ⌈(t − f − radius) / 2⌉ to
        // ⌊(t − f + radius) / 2⌋.
        if (m_diff.anyIn((t - f - radius() + 1) >> 1, (t - f + radius()) >> 1,
                         [&](qint64 d) { return check(f + 2 * d); }))
            return true;
        if (radius() < 0)
            return false;
        return m_sum2.anyIn(t + 2 * f - radius(), t + 2 * f + radius(),
                            [&](qint64 s) { return check(s - 2 * f); });
    };
    if (around(f, a))
        return r;
    if (nc == 0)
        return r;
    // Only the carriers some product of f can reach: each family spans the
    // range of its set moved by f.
    qint64 lo = std::min(f + m_diff.lowest(), m_sum.lowest() - f);
    qint64 hi = std::max(f + m_diff.highest(), m_sum.highest() - f);
    if (imd5) {
        lo = std::min({lo, 2 * f + m_diff2.lowest(), f + 2 * m_diff.lowest(), m_sum2.lowest() - 2 * f});
        hi = std::max({hi, 2 * f + m_diff2.highest(), f + 2 * m_diff.highest(), m_sum2.highest() - 2 * f});
    }
    const qint64 spread = std::max<qint64>(r + m_maxIMD - 1, 0);
    const qsizetype first = lowerBound(lo - spread);
    const qsizetype last = lowerBound(hi + spread + 1);
    // Outwards from f: the carriers nearest it meet its products soonest.
    qsizetype up = std::clamp(lowerBound(f), first, last);
    qsizetype down = up - 1;
    while (up < last || down >= first) {
        if (up < last && around(c[up], m_imd[std::size_t(up)]))
            return r;
        ++up;
        if (down >= first && around(c[down], m_imd[std::size_t(down)]))
            return r;
        --down;
    }
    return r;
}

/// A number from 0 to n − 1 as std::uniform_int_distribution draws it.
[[gnu::always_inline]] inline qint64 drawBelow(FastRandom& rng, qint64 n)
{
    return rng.below(quint64(n));
}

inline qint64 targetOf(const CoordChannel& c)
{
    return c.currentKHz.value_or((c.tuningMinKHz + c.tuningMaxKHz) / 2);
}

/// What every pass over one input reads and none changes: shared by the
/// threads of a run.
struct Search
{
    explicit Search(const CoordInput& in)
        : input(in)
        , ctx(in)
        , classes(ctx)
    {
        placing.reserve(std::size_t(in.channels.size()));
        for (const CoordChannel& c : in.channels)
            placing.push_back(placingOf(c));
    }
    Search(const Search&) = delete;
    Search& operator=(const Search&) = delete;

    Placing placingOf(const CoordChannel& c)
    {
        return {classes.classOf(c.technology, c.rule), c.technology.isAnalog(), ctx.imdSpacing(c.technology)};
    }
    const Raster* addRaster(std::vector<qint64> candidates)
    {
        Raster& r = rasters.emplace_back(std::move(candidates), ctx);
        r.id = int(rasters.size()) - 1;
        if (!r.candidates.empty()) {
            cover(r.candidates.front());
            cover(r.candidates.back());
        }
        return &r;
    }
    void cover(qint64 kHz)
    {
        lowKHz = std::min(lowKHz, kHz);
        highKHz = std::max(highKHz, kHz);
    }

    const CoordInput& input;
    Context ctx;
    SpacingClasses classes;
    std::vector<Placing> placing; ///< of each channel of the input, by position
    std::deque<Raster> rasters;
    /// Every candidate and fixed frequency lies between these.
    qint64 lowKHz = kMax;
    qint64 highKHz = kMin;
};

/// One channel to assign in a pass.
struct Slot
{
    const CoordChannel* channel;
    Placing placing;
    const Raster* raster; ///< none: no candidates
};

/// A candidate examined while choosing, in the order examined.
struct Visit
{
    qsizetype index; ///< into the candidates
    qint64 dist;     ///< from the target, jitter included
    qint64 bound;    ///< the margin, or a value it cannot exceed
    bool exact;
};

/// A visit waiting for its slack to be worked out, by its margin.
struct Queued
{
    qint64 bound;
    qint64 dist;
    qsizetype at; ///< the visit
};

/// The candidate chosen so far: a later one replaces it only with a larger
/// margin, or an equal one and a smaller distance.
struct Best
{
    qint64 margin = kMin;
    qint64 dist = kMax;
    qsizetype visit = -1;
    qsizetype index = -1;

    /// The least margin the visit must reach to replace this one.
    [[nodiscard]] qint64 floorFor(const Visit& v, qsizetype at) const
    {
        return v.dist < dist || (v.dist == dist && at < visit) ? margin : margin + 1;
    }
};

/// One assignment pass after another, on the state of one worker.
class Pass
{
public:
    explicit Pass(const Search& search)
        : m_search(search)
        , m_state(search.ctx, search.classes, search.lowKHz, search.highKHz)
        // A candidate's slack weighs the carriers next to its products'
        // nearest: with one IMD spacing for all, a carrier added nearer
        // only lowers it.
        , m_slackOnlyFalls(search.ctx.analogIMD == search.ctx.digitalIMD)
    {
    }

    [[nodiscard]] const PassState& state() const { return m_state; }

    template<class Rng>
    CoordPlan assign(const std::vector<Slot>& order, const CoordPlan& fixed, bool jitter, bool pack, Rng& rng)
    {
        const QList<CoordChannel>& channels = m_search.input.channels;
        CoordPlan result = fixed;
        m_state.clear();
        ++m_pass;
        for (qsizetype i = 0; i < channels.size(); ++i) {
            const auto it = fixed.constFind(channels[i].id);
            if (it != fixed.cend())
                m_state.place(*it, m_search.placing[std::size_t(i)]);
        }
        for (const Slot& slot : order) {
            if (!slot.raster || slot.raster->candidates.empty())
                continue;
            const qsizetype chosen = choose(*slot.channel, slot.placing, *slot.raster, jitter, pack, rng);
            const qint64 f = slot.raster->candidates[std::size_t(chosen)];
            m_state.place(f, slot.placing);
            result.insert(slot.channel->id, f);
        }
        return result;
    }

private:
    /// What this pass knows of the raster's candidates for the class.
    std::vector<qint64>& known(const Raster& raster, int spacingClass)
    {
        auto it = std::find_if(m_known.begin(), m_known.end(), [&](const Known& k) {
            return k.raster == raster.id && k.spacingClass == spacingClass;
        });
        if (it == m_known.end()) {
            m_known.push_back({raster.id, spacingClass, -1, {}});
            it = m_known.end() - 1;
        }
        if (it->pass != m_pass) {
            // The part no carrier changes bounds every margin.
            it->values = raster.fixedMargins;
            it->pass = m_pass;
        }
        return it->values;
    }

    template<class Rng>
    qsizetype choose(const CoordChannel& c, const Placing& what, const Raster& raster, bool jitter, bool pack,
                     Rng& rng)
    {
        const std::vector<qint64>& F = raster.candidates;
        const qsizetype n = qsizetype(F.size());
        m_state.prepareSpacing(what.spacingClass);
        if (pack) {
            qsizetype hint = 0;
            for (qsizetype i = 0; i < n; ++i) {
                if (m_state.margin(F[i], what, raster.fixedMargins[i], 0, hint) < 0)
                    continue;
                if (what.analog && m_state.slackUpTo(F[i], 0, 0) < 0)
                    continue;
                return i;
            }
        }
        const qint64 target = targetOf(c);
        const qsizetype stride = n >= 2500 ? n / 2500 : 1;
        m_visits.clear();
        std::vector<qint64>& U = known(raster, what.spacingClass);
        m_bounds = &U;
        qsizetype visits = 0;
        qsizetype hint = 0;
        Best best;
        Best upper;
        // Each candidate in the order examined: its jitter drawn (every one
        // draws, whatever is then made of it) and its margin, or a bound on
        // it, weighed at once against the winner on margins so far, which
        // is the answer for a non-analogue channel. Only an analogue
        // channel's visits are kept, for their slack.
        auto visit = [&](qsizetype i) {
            qint64 dist = std::abs(F[i] - target);
            if (jitter)
                dist += drawBelow(rng, 301);
            const qsizetype at = visits++;
            const bool closer = dist < upper.dist;
            qint64& u = U[std::size_t(i)];
            qint64 bound = u;
            bool exact = false;
            // No margin exceeds the cap, so a farther candidate cannot beat
            // one that reached it.
            if (closer || upper.margin < 1000) {
                const qint64 need = closer ? upper.margin : upper.margin + 1;
                if (u >= need) {
                    const qint64 m = m_state.margin(F[i], what, u, need, hint);
                    exact = m >= need;
                    u = std::min(u, m);
                    // With what is known below the margin, what is known
                    // and the slack still make the candidate's value.
                    bound = u;
                    if (exact)
                        upper = {bound, dist, at, i};
                }
            }
            if (what.analog)
                m_visits.push_back({i, dist, bound, exact});
        };
        const qsizetype o = jitter && stride > 1 ? drawBelow(rng, stride) : 0;
        visit(*nearest(F.data(), n, target));
        for (qsizetype i = o; i < n; i += stride)
            visit(i);
        settle(what, raster, 0, upper, best);
        if (stride >= 2) {
            const qsizetype from = visits;
            upper = best;
            hint = 0;
            const qsizetype hi = std::min(best.index + stride, n - 1);
            for (qsizetype i = std::max<qsizetype>(best.index - stride, 0); i <= hi; ++i)
                visit(i);
            settle(what, raster, from, upper, best);
        }
        return best.index;
    }

    /// Takes the best of the visits from `from` on into `best`, given the
    /// winner on margins alone among them and `best`: the first visit with
    /// the largest margin (for an analogue channel its new products' slack
    /// included) and, among equal margins, the smallest distance.
    void settle(const Placing& what, const Raster& raster, qsizetype from, const Best& upper, Best& best)
    {
        const std::vector<qint64>& F = raster.candidates;
        const qsizetype end = qsizetype(m_visits.size());
        if (!what.analog || upper.visit == best.visit) {
            best = upper;
            return;
        }
        // An analogue candidate's slack only lowers its margin: the visits
        // are taken by their margins, largest first, and the slack is worked
        // out until no remaining margin can beat the best slack found.
        // The heap holds what it orders by, not a visit's index alone: its
        // comparisons are most of what choosing a carrier costs.
        const auto byBound = [](const Queued& a, const Queued& b) {
            if (a.bound != b.bound)
                return a.bound < b.bound;
            if (a.dist != b.dist)
                return a.dist > b.dist;
            return a.at > b.at;
        };
        std::vector<qint64>& U = *m_bounds;
        auto weigh = [&](qsizetype at) {
            const Visit& v = m_visits[std::size_t(at)];
            const qint64 floor = best.floorFor(v, at);
            const qint64 f = F[std::size_t(v.index)];
            qint64& u = U[std::size_t(v.index)];
            if (u < floor)
                return;
            if (!v.exact) {
                u = std::min(u, m_state.margin(f, what, u, floor));
                if (u < floor)
                    return;
            }
            const qint64 s = m_state.slackUpTo(f, floor, u);
            if (m_slackOnlyFalls)
                u = std::min(u, s);
            if (s >= floor)
                best = {s, v.dist, at, v.index};
        };
        weigh(upper.visit);
        if (best.visit == upper.visit && best.margin == upper.margin)
            return;
        m_heap.clear();
        for (qsizetype at = from; at < end; ++at) {
            const Visit& v = m_visits[std::size_t(at)];
            if (at != upper.visit && v.bound >= best.floorFor(v, at))
                m_heap.push_back({v.bound, v.dist, at});
        }
        std::make_heap(m_heap.begin(), m_heap.end(), byBound);
        while (!m_heap.empty()) {
            const qsizetype at = m_heap.front().at;
            const Visit& v = m_visits[std::size_t(at)];
            if (v.bound < best.floorFor(v, at))
                break;
            std::pop_heap(m_heap.begin(), m_heap.end(), byBound);
            m_heap.pop_back();
            weigh(at);
        }
    }

    const Search& m_search;
    PassState m_state;
    std::vector<Visit> m_visits;
    std::vector<Queued> m_heap;
    // What a pass has learnt of the candidates of one raster for channels of
    // one spacing class: a value no less than each one's margin (for an
    // analogue channel, when the slack only falls as carriers are added, no
    // less than its margin less its slack). A placed carrier only lowers
    // what a candidate can reach, so what one channel found holds for the
    // next of the raster and class, and a candidate it already rules out
    // costs a read.
    struct Known
    {
        int raster = -1;
        int spacingClass = -1;
        int pass = -1; ///< the pass the values are of
        std::vector<qint64> values;
    };
    std::vector<Known> m_known;
    std::vector<qint64>* m_bounds = nullptr; ///< of the channel being chosen for
    int m_pass = 0;
    bool m_slackOnlyFalls = false;
};

/// The score of a plan (see score()), the products being those in `st`.
inline Score scoreOf(const CoordPlan& plan, const Search& search, const PassState& st)
{
    const QList<CoordChannel>& channels = search.input.channels;
    const Context& ctx = search.ctx;
    if (channels.isEmpty())
        return {0, 1000, 0};
    struct Placed
    {
        qint64 kHz;
        qsizetype index;
    };
    std::vector<Placed> placed;
    placed.reserve(std::size_t(channels.size()));
    qint64 unassigned = 0;
    for (qsizetype i = 0; i < channels.size(); ++i) {
        const auto it = plan.constFind(channels[i].id);
        if (it == plan.cend())
            ++unassigned;
        else
            placed.push_back({*it, i});
    }
    std::vector<Placed> sorted = placed;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Placed& a, const Placed& b) { return a.kHz < b.kHz; });
    std::vector<qsizetype> position(std::size_t(channels.size()), -1);
    for (qsizetype p = 0; p < qsizetype(sorted.size()); ++p)
        position[std::size_t(sorted[std::size_t(p)].index)] = p;

    qint64 minimum = 1000;
    qint64 sum = 0;
    const qsizetype ns = qsizetype(sorted.size());
    for (const Placed& me : placed) {
        const CoordChannel& c = channels[me.index];
        const Placing& what = search.placing[std::size_t(me.index)];
        const qint64 reach = search.classes.reach(what.spacingClass);
        const qint64 f = me.kHz;
        qint64 L = 1000;
        auto against = [&](qsizetype j) {
            const Placed& other = sorted[std::size_t(j)];
            if (channels[other.index].id == c.id)
                return;
            L = std::min(L,
                         std::abs(f - other.kHz) -
                             search.classes.required(what.spacingClass,
                                                     search.placing[std::size_t(other.index)].spacingClass));
        };
        const qsizetype at = position[std::size_t(me.index)];
        for (qsizetype j = at + 1; j < ns && sorted[std::size_t(j)].kHz - f - reach < L; ++j)
            against(j);
        for (qsizetype j = at - 1; j >= 0 && f - sorted[std::size_t(j)].kHz - reach < L; --j)
            against(j);
        const qint64 within = L + what.imd - 1;
        if (within >= 0) {
            const qint64 d = st.productDistance(f, within);
            if (d <= within)
                L = d - what.imd;
        }
        if (const auto h = nearest(ctx.hot.data(), qsizetype(ctx.hot.size()), f))
            L = std::min(L, std::abs(ctx.hot[std::size_t(*h)] - f) - kHotPointSpacingKHz);
        minimum = std::min(minimum, L);
        sum += L;
    }
    return {-unassigned, minimum, sum};
}

/// A run's input made ready once for all its attempts.
struct RunSetup
{
    explicit RunSetup(const CoordInput& input)
        : search(input)
        , fixed(input.fixed)
    {
        const QList<CoordChannel>& channels = input.channels;
        for (const CoordChannel& c : channels) {
            if (!c.writable && c.currentKHz && !fixed.contains(c.id))
                fixed.insert(c.id, *c.currentKHz);
        }
        for (const qint64 kHz : std::as_const(fixed))
            search.cover(kHz);
        // Channels of one tuning raster share its candidates.
        std::map<std::tuple<qint64, qint64, qint64>, const Raster*> byRaster;
        rasterOf.resize(std::size_t(channels.size()), nullptr);
        for (qsizetype i = 0; i < channels.size(); ++i) {
            const CoordChannel& c = channels[i];
            if (fixed.contains(c.id))
                continue;
            const auto key = std::make_tuple(c.tuningMinKHz, c.tuningMaxKHz, c.stepKHz >= 6 ? c.stepKHz : 5);
            const Raster*& r = byRaster[key];
            if (!r)
                r = search.addRaster(candidates(c, input));
            rasterOf[std::size_t(i)] = r;
            (c.technology.isAnalog() ? analogGroup : otherGroup).push_back(i);
        }
        auto byCount = [this](qsizetype a, qsizetype b) {
            return rasterOf[std::size_t(a)]->candidates.size() < rasterOf[std::size_t(b)]->candidates.size();
        };
        std::stable_sort(analogGroup.begin(), analogGroup.end(), byCount);
        std::stable_sort(otherGroup.begin(), otherGroup.end(), byCount);
        packedOther = otherGroup;
        std::stable_sort(packedOther.begin(), packedOther.end(), [&](qsizetype a, qsizetype b) {
            const CoordChannel& x = channels[a];
            const CoordChannel& y = channels[b];
            return x.tuningMinKHz != y.tuningMinKHz ? x.tuningMinKHz < y.tuningMinKHz
                                                    : x.tuningMaxKHz < y.tuningMaxKHz;
        });
    }

    [[nodiscard]] bool nothingToAssign() const { return analogGroup.empty() && otherGroup.empty(); }

    Search search;
    CoordPlan fixed;                     ///< the input's, extended by the channels that may not move
    std::vector<const Raster*> rasterOf; ///< by channel position; none for a fixed one
    std::vector<qsizetype> analogGroup;
    std::vector<qsizetype> otherGroup;
    std::vector<qsizetype> packedOther;
};

/// What one thread keeps from attempt to attempt.
struct Worker
{
    explicit Worker(const RunSetup& setup)
        : pass(setup.search)
    {
    }
    Pass pass;
    std::vector<Slot> order;
    std::vector<qsizetype> shuffledA;
    std::vector<qsizetype> shuffledB;
};

/// A 64-bit mix (SplitMix64's finaliser): nearby seeds and attempt numbers
/// give unrelated generators.
inline constexpr quint64 mixed(quint64 x)
{
    x += 0x9e3779b97f4a7c15ULL;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}

struct Attempt
{
    CoordPlan plan;
    Score score;
};

/// Attempt k of a run; nothing for a packing attempt after the first, which
/// draws nothing at random and so repeats attempt 1's plan.
inline std::optional<Attempt> attempt(const RunSetup& setup, int k, quint64 runSeed, Worker& w)
{
    const bool pack = k == 1 || k % 4 == 3;
    if (pack && k > 1)
        return std::nullopt;
    FastRandom rng(mixed(runSeed ^ mixed(quint64(k))));
    const QList<CoordChannel>& channels = setup.search.input.channels;
    auto fill = [&](std::initializer_list<const std::vector<qsizetype>*> groups) {
        w.order.clear();
        for (const auto* g : groups) {
            for (const qsizetype i : *g)
                w.order.push_back(
                    {&channels[i], setup.search.placing[std::size_t(i)], setup.rasterOf[std::size_t(i)]});
        }
    };
    bool jitter = false;
    if (k == 0) {
        fill({&setup.analogGroup, &setup.otherGroup});
    } else if (pack) {
        fill({&setup.analogGroup, &setup.packedOther});
    } else {
        jitter = true;
        if (k % 3 == 1) {
            w.shuffledA = setup.analogGroup;
            w.shuffledB = setup.otherGroup;
            std::shuffle(w.shuffledA.begin(), w.shuffledA.end(), rng);
            std::shuffle(w.shuffledB.begin(), w.shuffledB.end(), rng);
        } else {
            w.shuffledA = setup.analogGroup;
            w.shuffledA.insert(w.shuffledA.end(), setup.otherGroup.begin(), setup.otherGroup.end());
            w.shuffledB.clear();
            std::shuffle(w.shuffledA.begin(), w.shuffledA.end(), rng);
        }
        fill({&w.shuffledA, &w.shuffledB});
    }
    Attempt out;
    out.plan = w.pass.assign(w.order, setup.fixed, jitter, pack, rng);
    // The pass's state holds exactly the plan's analogue products.
    out.score = scoreOf(out.plan, setup.search, w.pass.state());
    return out;
}

} // namespace AttemptBaseline
