#include "coordination/engine/FrequencyCoordinator.h"

#include "coordination/engine/Attempts.h"
#include "coordination/engine/EngineContext.h"
#include "coordination/engine/EnginePool.h"
#include "coordination/engine/FastRandom.h"
#include "coordination/engine/PassState.h"
#include "platform/Clock.h"
#include "platform/OnWorker.h"

#include <QCoroFuture>
#include <algorithm>
#include <array>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <numeric>
#include <tuple>

namespace FrequencyCoordinator {

using namespace detail;

namespace detail {

std::vector<KHzRange> mergedRanges(std::vector<KHzRange> ranges)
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

namespace {

/// nearest() once the first index whose value is not below kHz is known.
qsizetype nearestAt(const qint64* values, qsizetype n, qint64 kHz, qsizetype i)
{
    if (i == n)
        return n - 1;
    if (i == 0)
        return 0;
    // A tie goes to the lower value.
    return std::abs(values[i] - kHz) < std::abs(values[i - 1] - kHz) ? i : i - 1;
}

} // namespace

std::optional<qsizetype> nearestFrom(const qint64* values, qsizetype n, qint64 kHz, qsizetype& hint)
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

std::optional<qsizetype> nearest(const qint64* values, qsizetype n, qint64 kHz)
{
    if (n == 0)
        return std::nullopt;
    return nearestAt(values, n, kHz, std::lower_bound(values, values + n, kHz) - values);
}

Context::Context(const CoordInput& in)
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

qint64 Context::required(CoordTechnology a, const CoordRule& ra, CoordTechnology b, const CoordRule& rb) const
{
    if (ra.familySpacingKHz && rb.familySpacingKHz && ra.family && rb.family && *ra.family == *rb.family)
        return std::max(*ra.familySpacingKHz, *rb.familySpacingKHz);
    return std::max({baseSpacing(a, b), ra.familySpacingKHz.value_or(0), rb.familySpacingKHz.value_or(0)});
}

qint64 Context::exclusionMargin(qint64 f) const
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

qint64 Context::candidateMargin(qint64 f, CoordTechnology t, const CoordRule& rule, const State& st,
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

qint64 Context::slack(qint64 f, const State& st, qint64 floor) const
{
    const auto& L = st.analog;
    const qsizetype n = qsizetype(L.size());
    if (n == 0)
        return kMax;
    const auto& c = st.carriers;
    const qsizetype nc = qsizetype(c.size());
    const qint64 a = analogIMD;
    qint64 r = kMax;
    // True once r fell below the floor.
    auto check = [&](qint64 p) {
        if (p <= 0)
            return false;
        r = std::min(r, std::abs(p - f) - a);
        if (nc > 0) {
            const qsizetype i = *nearest(c.data(), nc, p);
            const qsizetype lo = std::max<qsizetype>(i - 1, 0);
            const qsizetype hi = std::min<qsizetype>(i + 1, nc - 1);
            for (qsizetype j = lo; j <= hi; ++j)
                r = std::min(r, std::abs(p - c[j]) - (st.technologies[j].isAnalog() ? a : digitalIMD));
        }
        return r < floor;
    };
    // The order of productsWith().
    for (const qint64 e : L) {
        if (check(2 * f - e) || check(2 * e - f))
            return r;
        if (imd5 && (check(3 * f - 2 * e) || check(3 * e - 2 * f)))
            return r;
    }
    if (n >= 2) {
        for (qsizetype j = 0; j < n; ++j) {
            const qint64 e = L[j];
            for (qsizetype k = 0; k < n; ++k) {
                if (k == j)
                    continue;
                const qint64 g = L[k];
                if (check(f + e - g))
                    return r;
                if (j < k && check(e + g - f))
                    return r;
                if (imd5 &&
                    (check(2 * f + e - 2 * g) || check(f + 2 * e - 2 * g) || check(g + 2 * e - 2 * f)))
                    return r;
            }
        }
    }
    return r;
}

} // namespace detail

namespace {

/// Appends the products of f with the carriers in L (see productsWith()).
void appendProductsWith(qint64 f, const qint64* L, qsizetype n, bool imd5, std::vector<qint64>& out)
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

/// A number from 0 to n − 1 as std::uniform_int_distribution draws it.
[[gnu::always_inline]] inline qint64 drawBelow(FastRandom& rng, qint64 n)
{
    return rng.below(quint64(n));
}
qint64 drawBelow(Random& rng, qint64 n)
{
    return std::uniform_int_distribution<qint64>(0, n - 1)(rng);
}

qint64 targetOf(const CoordChannel& c)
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
    /// An analogue carrier may be placed at each of these.
    void allowAnalog(const std::vector<qint64>& kHz)
    {
        for (const qint64 f : kHz)
            allowAnalog(f);
    }
    void allowAnalog(qint64 kHz)
    {
        if (!m_anyAnalog) {
            m_anyAnalog = true;
            m_analogBase = kHz;
        }
        m_analogStep = std::gcd(m_analogStep, kHz >= m_analogBase ? quint64(kHz) - quint64(m_analogBase)
                                                                  : quint64(m_analogBase) - quint64(kHz));
    }
    /// The coarsest lattice every analogue carrier of a pass lies on (the
    /// products then lie on it too), when the products are to be written
    /// from the pair sets: otherwise every kHz, which spares the sets'
    /// questions turning frequencies into places.
    [[nodiscard]] Lattice analogLattice() const
    {
        if (m_analogStep == 0 || m_analogStep > quint64(1) << 40 || lowKHz > highKHz)
            return {};
        const quint64 span = quint64(highKHz) - quint64(lowKHz) + 2 * quint64(PassState::productReach(ctx));
        if (!PassState::fromPairSets(analogCarriers, ctx.imd5, span))
            return {};
        return {m_analogBase, qint64(m_analogStep)};
    }

    /// How many analogue carriers a pass places at the most.
    qint64 analogCarriers = 0;

    const CoordInput& input;
    Context ctx;
    SpacingClasses classes;
    std::vector<Placing> placing; ///< of each channel of the input, by position
    std::deque<Raster> rasters;
    /// Every candidate and fixed frequency lies between these.
    qint64 lowKHz = kMax;
    qint64 highKHz = kMin;

private:
    bool m_anyAnalog = false;
    qint64 m_analogBase = 0;
    quint64 m_analogStep = 0;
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
        , m_state(search.ctx, search.classes, search.lowKHz, search.highKHz, search.analogLattice())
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
Score scoreOf(const CoordPlan& plan, const Search& search, const PassState& st)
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
        std::vector<bool> analogRaster;
        rasterOf.resize(std::size_t(channels.size()), nullptr);
        for (qsizetype i = 0; i < channels.size(); ++i) {
            const CoordChannel& c = channels[i];
            const bool analog = c.technology.isAnalog();
            search.analogCarriers += analog ? 1 : 0;
            if (const auto it = fixed.constFind(c.id); it != fixed.cend()) {
                if (analog)
                    search.allowAnalog(*it);
                continue;
            }
            const auto key = std::make_tuple(c.tuningMinKHz, c.tuningMaxKHz, c.stepKHz >= 6 ? c.stepKHz : 5);
            const Raster*& r = byRaster[key];
            if (!r)
                r = search.addRaster(candidates(c, input));
            analogRaster.resize(std::size_t(r->id) + 1);
            if (analog && !analogRaster[std::size_t(r->id)]) {
                analogRaster[std::size_t(r->id)] = true;
                search.allowAnalog(r->candidates);
            }
            rasterOf[std::size_t(i)] = r;
            (analog ? analogGroup : otherGroup).push_back(i);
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
constexpr quint64 mixed(quint64 x)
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
std::optional<Attempt> attempt(const RunSetup& setup, int k, quint64 runSeed, Worker& w)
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

/// Attempts 1, 2, … of a run on the engine's threads, handed out in order
/// while `open` says the budget allows another; the best of attempt 0 and
/// these ends in `best`. Returns the number of the first attempt never
/// started.
int moreAttempts(const RunSetup& setup, quint64 runSeed, int threads, const std::function<bool()>& open,
                 Attempt& best)
{
    struct Shared
    {
        std::mutex mutex;
        std::condition_variable changed;
        int next = 1;
        int active = 0;
        bool closed = false;
        Attempt best;
        int bestK = 0;
        // Read only by a thread that took an attempt, while the caller waits.
        const RunSetup* setup = nullptr;
        quint64 seed = 0;
        const std::function<bool()>* open = nullptr;
    };
    auto shared = std::make_shared<Shared>();
    shared->best = std::move(best);
    shared->setup = &setup;
    shared->seed = runSeed;
    shared->open = &open;
    EnginePool& pool = EnginePool::shared();
    for (int t = 0; t < threads; ++t) {
        pool.post([shared] {
            Shared& s = *shared;
            std::unique_ptr<Worker> worker;
            std::unique_lock lock(s.mutex);
            while (!s.closed) {
                if (s.next >= kMaxAttempts || !(*s.open)()) {
                    s.closed = true;
                    s.changed.notify_all();
                    break;
                }
                const int k = s.next++;
                ++s.active;
                lock.unlock();
                if (!worker)
                    worker = std::make_unique<Worker>(*s.setup);
                std::optional<Attempt> result = attempt(*s.setup, k, s.seed, *worker);
                lock.lock();
                if (result &&
                    (result->score > s.best.score || (result->score == s.best.score && k < s.bestK))) {
                    s.best = std::move(*result);
                    s.bestK = k;
                }
                --s.active;
                s.changed.notify_all();
            }
            // The worker's buffers are its own: freeing them after the run
            // returned touches nothing of the run.
        });
    }
    std::unique_lock lock(shared->mutex);
    shared->changed.wait(lock, [&] { return shared->closed && shared->active == 0; });
    best = std::move(shared->best);
    return shared->next;
}

} // namespace

void State::place(qint64 kHz, CoordTechnology technology, const CoordRule& rule, bool imd5)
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
    analog.push_back(kHz);
    std::sort(products.begin() + mid, products.end());
    std::inplace_merge(products.begin(), products.begin() + mid, products.end());
}

qint64 requiredSpacing(CoordTechnology a, const CoordRule& ra, CoordTechnology b, const CoordRule& rb,
                       const CoordinatorSettings& settings)
{
    const CoordInput input{{}, {}, {}, {}, {}, settings};
    return Context(input).required(a, ra, b, rb);
}

std::vector<qint64> candidates(const CoordChannel& channel, const CoordInput& input)
{
    std::vector<qint64> out;
    if (channel.tuningMaxKHz < channel.tuningMinKHz)
        return out;
    const qint64 step = channel.stepKHz >= 6 ? channel.stepKHz : 5;
    std::vector<KHzRange> allowedList(input.allowed.cbegin(), input.allowed.cend());
    std::erase_if(allowedList, [](const KHzRange& r) { return r.lowKHz > r.highKHz; });
    const std::vector<KHzRange> allowed = mergedRanges(std::move(allowedList));
    const bool restricted = !input.allowed.isEmpty();
    std::vector<KHzRange> excl;
    for (const CoordExclusion& e : input.exclusions) {
        if (e.lowKHz <= e.highKHz)
            excl.push_back({e.lowKHz, e.highKHz});
    }
    const std::vector<KHzRange> excluded = mergedRanges(std::move(excl));
    // TV channels 21…69 of the 8 MHz raster from 470 MHz.
    std::array<bool, 70> avoid{};
    for (const qint64 n : input.settings.avoidTV) {
        if (n >= 21 && n <= 69)
            avoid[n] = true;
    }
    const bool avoiding = !input.settings.avoidTV.isEmpty();
    std::size_t a = 0;
    std::size_t x = 0;
    out.reserve(
        std::size_t(std::min<qint64>((channel.tuningMaxKHz - channel.tuningMinKHz) / step + 1, 1 << 20)));
    for (qint64 f = channel.tuningMinKHz; f <= channel.tuningMaxKHz; f += step) {
        while (a < allowed.size() && allowed[a].highKHz < f)
            ++a;
        while (x < excluded.size() && excluded[x].highKHz < f)
            ++x;
        const bool keep = (!restricted || (a < allowed.size() && allowed[a].lowKHz <= f)) &&
                          !(x < excluded.size() && excluded[x].lowKHz <= f) &&
                          !(avoiding && tvChannel(f) && avoid[std::size_t(*tvChannel(f))]);
        if (keep)
            out.push_back(f);
        if (f > channel.tuningMaxKHz - step)
            break;
    }
    return out;
}

std::vector<qint64> productsWith(qint64 kHz, const std::vector<qint64>& analog, bool imd5)
{
    std::vector<qint64> out;
    appendProductsWith(kHz, analog.data(), qsizetype(analog.size()), imd5, out);
    return out;
}

void allProducts(const std::vector<qint64>& analog, bool imd5, std::vector<qint64>& out)
{
    out.clear();
    const qsizetype n = qsizetype(analog.size());
    // Every product once: a carrier with each set of carriers before it.
    const qint64 n3 = qint64(n) * n * n;
    out.reserve(std::size_t(imd5 ? 3 * n3 : n3 / 2 + 2 * n * n));
    for (qsizetype i = 0; i < n; ++i)
        appendProductsWith(analog[i], analog.data(), i, imd5, out);
}

std::vector<qint64> allProducts(const std::vector<qint64>& analog, bool imd5)
{
    std::vector<qint64> out;
    allProducts(analog, imd5, out);
    return out;
}

std::optional<qsizetype> nearestIndex(const std::vector<qint64>& sorted, qint64 kHz)
{
    return nearest(sorted.data(), qsizetype(sorted.size()), kHz);
}

std::optional<ScanPoint> nearestPoint(const QList<ScanPoint>& sorted, qint64 kHz)
{
    if (sorted.isEmpty())
        return std::nullopt;
    const auto it = std::lower_bound(sorted.cbegin(), sorted.cend(), kHz,
                                     [](const ScanPoint& p, qint64 v) { return p.kHz < v; });
    const qsizetype i = it - sorted.cbegin();
    if (i == sorted.size())
        return sorted.last();
    if (i == 0)
        return sorted.first();
    return std::abs(sorted[i].kHz - kHz) < std::abs(sorted[i - 1].kHz - kHz) ? sorted[i] : sorted[i - 1];
}

QList<ScanPoint> hotPoints(const QList<QList<ScanPoint>>& scans, double thresholdDBm)
{
    QList<ScanPoint> out;
    for (const auto& scan : scans) {
        for (const ScanPoint& p : scan) {
            if (p.dBm > thresholdDBm)
                out.append(p);
        }
    }
    std::stable_sort(out.begin(), out.end(),
                     [](const ScanPoint& a, const ScanPoint& b) { return a.kHz < b.kHz; });
    return out;
}

qint64 newProductSlack(qint64 kHz, const State& st, const CoordinatorSettings& settings, qint64 floor)
{
    const CoordInput input{{}, {}, {}, {}, {}, settings};
    return Context(input).slack(kHz, st, floor);
}

CoordPlan greedy(const QList<CoordChannel>& order, const CoordPlan& fixed,
                 const QHash<QString, std::vector<qint64>>& cands, const CoordInput& input, bool jitter,
                 bool pack, Random& rng)
{
    Search search(input);
    for (const qint64 kHz : fixed)
        search.cover(kHz);
    for (const CoordChannel& c : input.channels) {
        if (const auto it = fixed.constFind(c.id); it != fixed.cend() && c.technology.isAnalog()) {
            search.allowAnalog(*it);
            ++search.analogCarriers;
        }
    }
    // Channels of one tuning raster have equal lists: they share a raster.
    std::vector<const Raster*> made;
    std::vector<Slot> slots;
    slots.reserve(std::size_t(order.size()));
    for (const CoordChannel& c : order) {
        const Raster* raster = nullptr;
        if (const auto it = cands.constFind(c.id); it != cands.cend()) {
            const auto same =
                std::find_if(made.begin(), made.end(), [&](const Raster* r) { return r->candidates == *it; });
            raster = same != made.end() ? *same : made.emplace_back(search.addRaster(*it));
            if (c.technology.isAnalog()) {
                search.allowAnalog(raster->candidates);
                ++search.analogCarriers;
            }
        }
        slots.push_back({&c, search.placingOf(c), raster});
    }
    Pass pass(search);
    return pass.assign(slots, fixed, jitter, pack, rng);
}

Score score(const CoordPlan& plan, const CoordInput& input)
{
    Search search(input);
    for (const qint64 kHz : plan)
        search.cover(kHz);
    for (const CoordChannel& c : input.channels) {
        if (const auto it = plan.constFind(c.id); it != plan.cend() && c.technology.isAnalog()) {
            search.allowAnalog(*it);
            ++search.analogCarriers;
        }
    }
    PassState st(search.ctx, search.classes, search.lowKHz, search.highKHz, search.analogLattice());
    for (qsizetype i = 0; i < input.channels.size(); ++i) {
        const CoordChannel& c = input.channels[i];
        const auto it = plan.constFind(c.id);
        if (it != plan.cend() && c.technology.isAnalog())
            st.place(*it, search.placing[std::size_t(i)]);
    }
    return scoreOf(plan, search, st);
}

CoordOutcome run(const CoordInput& input, const RunOptions& options)
{
    const Clock& clock = Clock::shared();
    const qint64 startMs = clock.monotonicMs();
    quint64 seed = 0;
    if (options.seed) {
        seed = *options.seed;
    } else {
        std::random_device source;
        seed = quint64(source()) << 32 | source();
    }
    const RunSetup setup(input);
    const std::function<bool()> open = [&] {
        return input.settings.timeBudget > double(clock.monotonicMs() - startMs) / 1000.0;
    };

    Worker first(setup);
    Attempt best = *attempt(setup, 0, seed, first);
    int attempts = 1;
    if (!setup.nothingToAssign() && open()) {
        EnginePool& pool = EnginePool::shared();
        // No more threads than attempts left to make.
        const int threads =
            std::min(options.threads > 0 ? options.threads : EnginePool::hardwareThreads(), kMaxAttempts - 1);
        pool.reserve(threads);
        attempts = moreAttempts(setup, seed, threads, open, best);
    }

    Evaluation evaluation = evaluate(best.plan, input);
    CoordOutcome out;
    out.assignment = std::move(best.plan);
    out.checks = std::move(evaluation.checks);
    out.products = std::move(evaluation.products);
    out.elapsed = double(clock.monotonicMs() - startMs) / 1000.0;
    out.attempts = attempts;
    return out;
}

CoordOutcome run(const CoordInput& input, Random& rng)
{
    return run(input, RunOptions{rng(), 0});
}

QCoro::Task<CoordOutcome> runAsync(CoordInput input, std::optional<quint64> seed)
{
    // Futures are kept in locals: GCC 12 mishandles temporaries inside co_await.
    QFuture<CoordOutcome> work = onWorker<CoordOutcome>([input = std::move(input), seed] {
        return run(input, RunOptions{seed, 0});
    });
    co_return co_await work;
}

namespace detail {

struct AttemptMaker::Data
{
    explicit Data(const CoordInput& input)
        : setup(input)
        , worker(setup)
    {
    }
    RunSetup setup;
    Worker worker;
};

AttemptMaker::AttemptMaker(const CoordInput& input)
    : d(std::make_unique<Data>(input))
{
}

AttemptMaker::~AttemptMaker() = default;

std::optional<std::pair<CoordPlan, Score>> AttemptMaker::make(int k, quint64 seed)
{
    std::optional<Attempt> a = attempt(d->setup, k, seed, d->worker);
    if (!a)
        return std::nullopt;
    return std::pair{std::move(a->plan), a->score};
}

} // namespace detail

} // namespace FrequencyCoordinator

size_t qHash(const CoordSuggestion& s, size_t seed) noexcept
{
    return qHashMulti(seed, s.kHz, s.roomKHz);
}
