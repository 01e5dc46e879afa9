/*
 * Picks a frequency in kHz for one channel after another, scoring each candidate by its margin:
 * the distance to the tightest constraint less the spacing that constraint demands, so a negative
 * margin is a violation. greedy() builds a Context of settings and exclusions and hands the
 * channels to assign(), which places the fixed frequencies first and then works through the rest
 * in order. candidateMargin() measures a candidate against what is already placed, and slackUpTo()
 * measures the intermodulation products that a new analog carrier would create. Every choice is
 * recorded through PassBuffers::place(), so earlier channels constrain later ones.
 */
#pragma once

// The assignment pass as it was before the pass kept its products, pairs and
// carriers in bucketed sets: products and pair sums kept sorted by merging,
// the slack of a candidate looked up around every placed carrier. Kept only
// as the baseline the benchmark measures the engine's pass against.

#include "coordination/engine/FrequencyCoordinator.h"

#include <algorithm>
#include <limits>
#include <random>
#include <vector>

namespace BaselinePass {

using FrequencyCoordinator::kHotPointSpacingKHz;
using FrequencyCoordinator::Random;

// As a margin this means that nothing constrains the candidate; the search also starts from it as
// its best distance.
inline constexpr qint64 kMax = std::numeric_limits<qint64>::max();
// Starting best margin of the search, so low that the first candidate visited is accepted however
// bad it is.
inline constexpr qint64 kMin = std::numeric_limits<qint64>::min();

struct State
{
    // Ascending; technologies[i] and rules[i] belong to carriers[i], so the three are only ever
    // inserted into at the same index.
    std::vector<qint64> carriers;
    std::vector<CoordTechnology> technologies;
    std::vector<CoordRule> rules;
    // Analog carriers alone, in the order they were placed, not sorted.
    std::vector<qint64> analog;
    // Positive products of the analog carriers, ascending, duplicates kept.
    std::vector<qint64> products;
    // Largest family spacing of any placed rule; candidateMargin() relies on it as an upper bound
    // when it cuts its walk short.
    qint64 maxFamilySpacingKHz = 0;

    void place(qint64 kHz, CoordTechnology technology, const CoordRule& rule, bool imd5);
};

// Terms of each pair of placed analog carriers that do not depend on the candidate f, kept sorted
// so that the products near a frequency are found by search. Carriers 500000 and 500400 store the
// differences 400 and -400; for f = 501000 these stand for the products 501400 and 500600.
struct PairTerms
{
    // For a pair x, e: both x - e and e - x, used as f + d and, with fifth order on, as f + 2d.
    std::vector<qint64> diff;
    // x + e, used as s - f.
    std::vector<qint64> sum;
    // x - 2e and e - 2x, used as 2f + d; stays empty without imd5.
    std::vector<qint64> diff2;
    // 2x + e and 2e + x, used as s - 2f; stays empty without imd5.
    std::vector<qint64> sum2;

    void clear();
    void add(qint64 x, const std::vector<qint64>& before, bool imd5);
};

struct Context
{
    explicit Context(const CoordInput& input);

    // A reference, so the input must outlive the context.
    const CoordInput& input;
    bool imd5 = true;
    qint64 analogSpacing = 0;
    qint64 digitalSpacing = 0;
    qint64 analogIMD = 0;
    qint64 digitalIMD = 0;
    // Copied in input order and searched by bisection, so the input has to list its hot points in
    // ascending order.
    std::vector<qint64> hot;
    // Union of the well-formed ranges: ascending, with no two overlapping or touching.
    std::vector<KHzRange> excluded;
    // Lower and upper ends are sorted independently, so lows[i] and highs[i] need not come from
    // the same range.
    std::vector<qint64> lows;
    std::vector<qint64> highs;
    std::vector<KHzRange> reversed;

    [[nodiscard]] qint64 imdSpacing(CoordTechnology t) const { return t.isAnalog() ? analogIMD : digitalIMD; }
    [[nodiscard]] qint64 baseSpacing(CoordTechnology a, CoordTechnology b) const
    {
        return a.isAnalog() || b.isAnalog() ? analogSpacing : digitalSpacing;
    }
    [[nodiscard]] qint64 required(CoordTechnology a, const CoordRule& ra, CoordTechnology b,
                                  const CoordRule& rb) const;
    [[nodiscard]] qint64 exclusionMargin(qint64 kHz) const;
    [[nodiscard]] qint64 candidateMargin(qint64 kHz, CoordTechnology t, const CoordRule& rule,
                                         const State& st, qint64 need,
                                         qsizetype* productHint = nullptr) const;
    [[nodiscard]] qint64 slackUpTo(qint64 kHz, const State& st, const PairTerms& pairs, qint64 floor,
                                   qint64 ceiling) const;
};

// Ranges include both ends. {10,20}, {21,30} and {25,28} become {10,30}: 21 directly follows 20,
// and the max keeps the end at 30 when the shorter range comes last.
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

// i must be the index of the first value not below kHz, and n at least 1; only that value and the
// one before it can be nearest.
inline qsizetype nearestAt(const qint64* values, qsizetype n, qint64 kHz, qsizetype i)
{
    if (i == n)
        return n - 1;
    if (i == 0)
        return 0;
    // A tie goes to the lower value.
    return std::abs(values[i] - kHz) < std::abs(values[i - 1] - kHz) ? i : i - 1;
}

// Like nearest(), but searches outwards from hint with doubling steps, so a target close to the
// last one costs few probes. With hint 4 and the answer at index 20 of 100, it probes 5, 7, 11, 19
// and 35, then bisects between 20 and 35. On return hint is the first index not below kHz, which
// may differ from the index returned.
inline std::optional<qsizetype> nearestFrom(const qint64* values, qsizetype n, qint64 kHz, qsizetype& hint)
{
    if (n == 0)
        return std::nullopt;
    // A hint left from a longer list is pulled back into range; n itself is valid and means that
    // every value may be below kHz.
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
        // Here hint is n or its value is not below kHz, so the answer is at hint or before it.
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
        // A range whose ends are swapped would break the merging and the bisection, so it is kept
        // apart and measured one by one.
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

// Two members of the same family that both set a spacing use the larger of the two, even below the
// base spacing: with base 350 and family spacings 200 and 250, the result is 250. In any other
// case the base spacing is a minimum, giving 350.
inline qint64 Context::required(CoordTechnology a, const CoordRule& ra, CoordTechnology b,
                                const CoordRule& rb) const
{
    if (ra.familySpacingKHz && rb.familySpacingKHz && ra.family && rb.family && *ra.family == *rb.family)
        return std::max(*ra.familySpacingKHz, *rb.familySpacingKHz);
    return std::max({baseSpacing(a, b), ra.familySpacingKHz.value_or(0), rb.familySpacingKHz.value_or(0)});
}

// Returns -1 inside an exclusion, ends included, otherwise the distance to the nearest end, or
// kMax when there are no ranges. For the range 500 to 510, f = 510 gives -1 and f = 512 gives 2.
inline qint64 Context::exclusionMargin(qint64 f) const
{
    qint64 m = kMax;
    // Inside the union of the well-formed ranges: −1, whatever the others say.
    const auto it = std::upper_bound(excluded.begin(), excluded.end(), f,
                                     [](qint64 v, const KHzRange& r) { return v < r.lowKHz; });
    // The merged ranges are disjoint, so only the last one starting at or below f can contain it.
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
    // With the low end above the high end, one of the two branches always applies and yields at
    // least 1, so such a range can lower the margin but never make it negative.
    for (const KHzRange& r : reversed) {
        if (f < r.lowKHz)
            m = std::min(m, r.lowKHz - f);
        else if (f > r.highKHz)
            m = std::min(m, f - r.highKHz);
    }
    return m;
}

// Stops as soon as the margin falls below need. The value returned then is only an upper bound of
// the true margin, so a caller may conclude no more from it than that the candidate fails.
inline qint64 Context::candidateMargin(qint64 f, CoordTechnology t, const CoordRule& rule, const State& st,
                                       qint64 need, qsizetype* productHint) const
{
    qint64 m = kMax;
    if (!excluded.empty() || !reversed.empty()) {
        m = exclusionMargin(f);
        if (m < need)
            return m;
    }
    if (const auto h = nearest(hot.data(), qsizetype(hot.size()), f)) {
        m = std::min(m, std::abs(hot[*h] - f) - kHotPointSpacingKHz);
        if (m < need)
            return m;
    }
    // Every product demands the same spacing of this candidate, so the nearest one decides.
    // Carriers differ in the spacing they require, which is why they are walked below.
    const qsizetype np = qsizetype(st.products.size());
    if (const auto p = productHint ? nearestFrom(st.products.data(), np, f, *productHint)
                                   : nearest(st.products.data(), np, f)) {
        m = std::min(m, std::abs(st.products[*p] - f) - imdSpacing(t));
        if (m < need)
            return m;
    }
    const auto& c = st.carriers;
    const qsizetype n = qsizetype(c.size());
    if (n == 0)
        return m;
    // No required spacing exceeds this, so once a carrier is that much
    // farther away than the margin so far, none beyond it can lower it.
    const qint64 maxR =
        std::max({analogSpacing, digitalSpacing, st.maxFamilySpacingKHz, rule.familySpacingKHz.value_or(0)});
    const qsizetype start = std::lower_bound(c.begin(), c.end(), f) - c.begin();
    for (qsizetype j = start; j < n; ++j) {
        const qint64 d = c[j] - f;
        // With a margin of 100 so far and maxR 350, the walk ends at a distance of 450: from there
        // on, distance less spacing is at least 100.
        if (m != kMax && d - maxR >= m)
            break;
        m = std::min(m, d - required(t, rule, st.technologies[j], st.rules[j]));
        if (m < need)
            return m;
    }
    for (qsizetype j = start - 1; j >= 0; --j) {
        const qint64 d = f - c[j];
        if (m != kMax && d - maxR >= m)
            break;
        m = std::min(m, d - required(t, rule, st.technologies[j], st.rules[j]));
        if (m < need)
            return m;
    }
    return m;
}

// Requires the part before mid to be sorted already; only the new tail is sorted, then merged in.
inline void insertSorted(std::vector<qint64>& v, qsizetype mid)
{
    std::sort(v.begin() + mid, v.end());
    std::inplace_merge(v.begin(), v.begin() + mid, v.end());
}

inline void PairTerms::clear()
{
    diff.clear();
    sum.clear();
    diff2.clear();
    sum2.clear();
}

// before must not contain x yet, or x would be paired with itself.
inline void PairTerms::add(qint64 x, const std::vector<qint64>& before, bool imd5)
{
    if (before.empty())
        return;
    const auto d = qsizetype(diff.size());
    const auto s = qsizetype(sum.size());
    const auto d2 = qsizetype(diff2.size());
    const auto s2 = qsizetype(sum2.size());
    for (const qint64 e : before) {
        diff.push_back(x - e);
        diff.push_back(e - x);
        sum.push_back(x + e);
        if (imd5) {
            diff2.push_back(x - 2 * e);
            diff2.push_back(e - 2 * x);
            sum2.push_back(2 * x + e);
            sum2.push_back(2 * e + x);
        }
    }
    insertSorted(diff, d);
    insertSorted(sum, s);
    insertSorted(diff2, d2);
    insertSorted(sum2, s2);
}

// Smallest margin between the products that f would form with the placed analog carriers and f
// itself or any placed carrier, never more than ceiling. Once it drops below floor the search
// ends, and the result is only an upper bound. With floor and ceiling both 0 it is a plain test: 0
// passes, a negative value fails.
inline qint64 Context::slackUpTo(qint64 f, const State& st, const PairTerms& pairs, qint64 floor,
                                 qint64 ceiling) const
{
    const auto& L = st.analog;
    const qsizetype n = qsizetype(L.size());
    const auto& c = st.carriers;
    const qsizetype nc = qsizetype(c.size());
    const qint64 a = analogIMD;
    qint64 r = ceiling;
    // The same term per product as slack(); true once r fell below the floor.
    auto check = [&](qint64 p) {
        if (p <= 0)
            return false;
        r = std::min(r, std::abs(p - f) - a);
        if (nc > 0) {
            // The nearest carrier need not be the tightest, since the spacing depends on its
            // technology. A digital one 100 away needing 50 leaves 50, while an analog neighbour
            // 120 away needing 100 leaves only 20.
            const qsizetype i = *nearest(c.data(), nc, p);
            const qsizetype lo = std::max<qsizetype>(i - 1, 0);
            const qsizetype hi = std::min<qsizetype>(i + 1, nc - 1);
            for (qsizetype j = lo; j <= hi; ++j)
                r = std::min(r, std::abs(p - c[j]) - (st.technologies[j].isAnalog() ? a : digitalIMD));
        }
        return r < floor;
    };
    for (const qint64 e : L) {
        if (check(2 * f - e) || check(2 * e - f))
            return r;
        if (imd5 && (check(3 * f - 2 * e) || check(3 * e - 2 * f)))
            return r;
    }
    // The remaining products combine f with two different placed carriers.
    if (n < 2)
        return r;
    // Every value v of the sorted set with lo <= v <= hi, as the product it makes.
    auto within = [&check](const std::vector<qint64>& set, qint64 lo, qint64 hi, auto product) {
        for (auto it = std::lower_bound(set.begin(), set.end(), lo); it != set.end() && *it <= hi; ++it) {
            if (check(product(*it)))
                return true;
        }
        return false;
    };
    // The pair products within `radius` of t.
    auto near = [&](qint64 t, qint64 radius) {
        // A negative radius means that no product can lower r any further. With r = 0 and a
        // spacing of 50 the radius is 49, because a product exactly 50 away leaves 0 and changes
        // nothing.
        if (radius < 0)
            return false;
        // f + d lies within radius of t exactly when d lies within radius of t - f; likewise s - f
        // when s lies within radius of t + f.
        if (within(pairs.diff, t - f - radius, t - f + radius, [f](qint64 d) { return f + d; }) ||
            within(pairs.sum, t + f - radius, t + f + radius, [f](qint64 s) { return s - f; }))
            return true;
        if (!imd5)
            return false;
        // f + 2d near t: d within half the radius of (t − f) / 2, widened by
        // one for the rounding; a product farther away is harmless.
        return within(pairs.diff2, t - 2 * f - radius, t - 2 * f + radius,
                      [f](qint64 d) { return 2 * f + d; }) ||
               within(pairs.diff, (t - f - radius) / 2 - 1, (t - f + radius) / 2 + 1,
                      [f](qint64 d) { return f + 2 * d; }) ||
               within(pairs.sum2, t + 2 * f - radius, t + 2 * f + radius,
                      [f](qint64 s) { return s - 2 * f; });
    };
    // A product lowers r only if it lies closer than r plus the IMD spacing
    // to the new carrier or to a placed one (r only falls, so a radius taken
    // from the r of the moment never misses one).
    if (near(f, r + a - 1))
        return r;
    // The radius is taken anew for each carrier, so it shrinks as r falls.
    for (qsizetype j = 0; j < nc; ++j) {
        if (near(c[j], r + (st.technologies[j].isAnalog() ? a : digitalIMD) - 1))
            return r;
    }
    return r;
}

// Appends, unsorted, the positive products of f with the carriers in L, which must not include f.
// For f = 500 and e = 501 these are 499 and 502, and with imd5 also 498 and 503.
inline void appendProductsWith(qint64 f, const qint64* L, qsizetype n, bool imd5, std::vector<qint64>& out)
{
    auto put = [&out](qint64 p) {
        if (p > 0)
            out.push_back(p);
    };
    for (qsizetype i = 0; i < n; ++i) {
        const qint64 e = L[i];
        put(2 * f - e);
        put(2 * e - f);
        if (imd5) {
            put(3 * f - 2 * e);
            put(3 * e - 2 * f);
        }
    }
    if (n < 2)
        return;
    for (qsizetype j = 0; j < n; ++j) {
        const qint64 e = L[j];
        // Both orders of a pair are needed, as f + e - g and f + g - e differ; e + g - f is
        // symmetric and therefore added once, for j < k.
        for (qsizetype k = 0; k < n; ++k) {
            if (k == j)
                continue;
            const qint64 g = L[k];
            put(f + e - g);
            if (j < k)
                put(e + g - f);
            if (imd5) {
                put(2 * f + e - 2 * g);
                put(f + 2 * e - 2 * g);
                put(g + 2 * e - 2 * f);
            }
        }
    }
}

inline qint64 targetOf(const CoordChannel& c)
{
    return c.currentKHz.value_or((c.tuningMinKHz + c.tuningMaxKHz) / 2);
}

/// One channel to assign in a pass.
struct Slot
{
    const CoordChannel* channel;
    // Null or empty when the channel has no candidates; assign() then skips it.
    const std::vector<qint64>* cands;
};

/// The buffers of a pass, kept across attempts.
struct PassBuffers
{
    State st;
    PairTerms pairs;

    void place(qint64 kHz, const CoordChannel& c, bool imd5)
    {
        // Must come before st.place(), which appends kHz to st.analog; afterwards the carrier
        // would be paired with itself.
        if (c.technology.isAnalog())
            pairs.add(kHz, st.analog, imd5);
        st.place(kHz, c.technology, c.rule, imd5);
    }
};

/// One assignment pass; `buffers` are cleared here.
inline CoordPlan assign(const std::vector<Slot>& order, const CoordPlan& fixed, const Context& ctx,
                        bool jitter, bool pack, Random& rng, PassBuffers& buffers)
{
    const CoordInput& input = ctx.input;
    const bool imd5 = ctx.imd5;
    CoordPlan result = fixed;
    State& st = buffers.st;
    const PairTerms& pairs = buffers.pairs;
    st.carriers.clear();
    st.technologies.clear();
    st.rules.clear();
    st.analog.clear();
    st.products.clear();
    st.maxFamilySpacingKHz = 0;
    buffers.pairs.clear();
    // Fixed frequencies constrain the pass only if their channel is in the input. A channel that
    // is fixed should not also appear in order, as it would be placed twice.
    for (const CoordChannel& c : input.channels) {
        const auto it = fixed.constFind(c.id);
        if (it != fixed.cend())
            buffers.place(*it, c, imd5);
    }
    std::uniform_int_distribution<qint64> jitterKHz(0, 300);
    for (const Slot& slot : order) {
        const CoordChannel& c = *slot.channel;
        if (!slot.cands || slot.cands->empty())
            continue;
        const std::vector<qint64>& F = *slot.cands;
        const bool analog = c.technology.isAnalog();
        const qsizetype n = qsizetype(F.size());
        qsizetype chosen = -1;
        // Candidates are mostly visited in ascending order.
        qsizetype productHint = 0;
        // Packing takes the first candidate in list order that violates nothing. If there is none,
        // the scored search below still picks the least bad one.
        if (pack) {
            for (qsizetype i = 0; i < n; ++i) {
                if (ctx.candidateMargin(F[i], c.technology, c.rule, st, 0, &productHint) < 0)
                    continue;
                if (analog && ctx.slackUpTo(F[i], st, pairs, 0, 0) < 0)
                    continue;
                chosen = i;
                break;
            }
        }
        if (chosen < 0) {
            const qint64 target = targetOf(c);
            // Long lists are first sampled: 4999 candidates are all visited, while 10000 give a
            // stride of 4 and 2500 samples.
            const qsizetype stride = n >= 2500 ? n / 2500 : 1;
            qint64 bestM = kMin;
            qint64 bestD = kMax;
            auto visit = [&](qsizetype i) {
                const qint64 f = F[i];
                qint64 dist = std::abs(f - target);
                if (jitter)
                    dist += jitterKHz(rng);
                const bool closer = dist < bestD;
                // A margin never exceeds the cap, so a farther candidate
                // cannot beat a best that already reached it.
                if (!closer && bestM >= 1000)
                    return;
                // A closer candidate may win with an equal margin, a farther one has to improve on
                // it. Values cut short below need are rejected by the tests that follow, so a
                // partial margin is never stored as the best.
                const qint64 need = closer ? bestM : bestM + 1;
                const qint64 capped = std::min<qint64>(
                    ctx.candidateMargin(f, c.technology, c.rule, st, need, &productHint), 1000);
                if (capped < bestM || (capped == bestM && !closer))
                    return;
                // A digital carrier adds no products, so its margin is already complete.
                if (!analog) {
                    chosen = i;
                    bestM = capped;
                    bestD = dist;
                    return;
                }
                // Starting from capped makes s the smaller of both margins.
                const qint64 s = ctx.slackUpTo(f, st, pairs, bestM, capped);
                if (s < bestM || (s == bestM && !closer))
                    return;
                chosen = i;
                bestM = s;
                bestD = dist;
            };
            const qsizetype o =
                jitter && stride > 1 ? std::uniform_int_distribution<qsizetype>(0, stride - 1)(rng) : 0;
            // Starting next to the target sets a small distance early, which lets many later
            // visits return at once. F must be ascending for this lookup.
            visit(*nearest(F.data(), n, target));
            for (qsizetype i = o; i < n; i += stride)
                visit(i);
            if (stride >= 2) {
                // Saved because visit() may change chosen during the loop. With stride 4 and a
                // best sample at 40, indices 36 to 44 are visited, covering those the sampling
                // skipped.
                const qsizetype b = chosen;
                const qsizetype hi = std::min(b + stride, n - 1);
                for (qsizetype i = std::max<qsizetype>(b - stride, 0); i <= hi; ++i)
                    visit(i);
            }
        }
        // chosen is valid here, since the first visit always accepts; a channel with candidates is
        // thus placed even at a negative margin.
        buffers.place(F[chosen], c, imd5);
        result.insert(c.id, F[chosen]);
    }
    return result;
}

// Keeps the carrier arrays aligned and sorted; only an analog carrier goes on to extend the
// products.
inline void State::place(qint64 kHz, CoordTechnology technology, const CoordRule& rule, bool imd5)
{
    const auto at = std::lower_bound(carriers.begin(), carriers.end(), kHz) - carriers.begin();
    carriers.insert(carriers.begin() + at, kHz);
    technologies.insert(technologies.begin() + at, technology);
    rules.insert(rules.begin() + at, rule);
    maxFamilySpacingKHz = std::max(maxFamilySpacingKHz, rule.familySpacingKHz.value_or(0));
    if (!technology.isAnalog())
        return;
    const auto mid = qsizetype(products.size());
    appendProductsWith(kHz, analog.data(), qsizetype(analog.size()), imd5, products);
    // Only after the products are formed, or the carrier would combine with itself and 2f - f
    // would put a product right on it.
    analog.push_back(kHz);
    std::sort(products.begin() + mid, products.end());
    std::inplace_merge(products.begin(), products.begin() + mid, products.end());
}

/// The pass of FrequencyCoordinator::greedy() as it was.
inline CoordPlan greedy(const QList<CoordChannel>& order, const CoordPlan& fixed,
                        const QHash<QString, std::vector<qint64>>& cands, const CoordInput& input,
                        bool jitter, bool pack, Random& rng)
{
    const Context ctx(input);
    std::vector<Slot> slots;
    slots.reserve(order.size());
    for (const CoordChannel& c : order) {
        const auto it = cands.constFind(c.id);
        // Slots point into order and cands, so neither may change until assign() returns.
        slots.push_back({&c, it == cands.cend() ? nullptr : &*it});
    }
    PassBuffers buffers;
    return assign(slots, fixed, ctx, jitter, pack, rng, buffers);
}

} // namespace BaselinePass
