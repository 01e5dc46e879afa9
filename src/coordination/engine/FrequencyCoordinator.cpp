#include "coordination/engine/FrequencyCoordinator.h"

#include "coordination/engine/EngineContext.h"
#include "platform/Clock.h"
#include "platform/OnWorker.h"

#include <QCoroFuture>
#include <algorithm>
#include <array>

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

namespace {

void insertSorted(std::vector<qint64>& v, qsizetype mid)
{
    std::sort(v.begin() + mid, v.end());
    std::inplace_merge(v.begin(), v.begin() + mid, v.end());
}

} // namespace

void PairTerms::clear()
{
    diff.clear();
    sum.clear();
    diff2.clear();
    sum2.clear();
}

void PairTerms::add(qint64 x, const std::vector<qint64>& before, bool imd5)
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

qint64 Context::slackUpTo(qint64 f, const State& st, const PairTerms& pairs, qint64 floor,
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
        if (radius < 0)
            return false;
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
    for (qsizetype j = 0; j < nc; ++j) {
        if (near(c[j], r + (st.technologies[j].isAnalog() ? a : digitalIMD) - 1))
            return r;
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

qint64 targetOf(const CoordChannel& c)
{
    return c.currentKHz.value_or((c.tuningMinKHz + c.tuningMaxKHz) / 2);
}

/// One channel to assign in a pass.
struct Slot
{
    const CoordChannel* channel;
    const std::vector<qint64>* cands;
};

/// The buffers of a pass, kept across attempts.
struct PassBuffers
{
    State st;
    PairTerms pairs;

    void place(qint64 kHz, const CoordChannel& c, bool imd5)
    {
        if (c.technology.isAnalog())
            pairs.add(kHz, st.analog, imd5);
        st.place(kHz, c.technology, c.rule, imd5);
    }
};

/// One assignment pass; `buffers` are cleared here.
CoordPlan assign(const std::vector<Slot>& order, const CoordPlan& fixed, const Context& ctx, bool jitter,
                 bool pack, Random& rng, PassBuffers& buffers)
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
                const qint64 need = closer ? bestM : bestM + 1;
                const qint64 capped = std::min<qint64>(
                    ctx.candidateMargin(f, c.technology, c.rule, st, need, &productHint), 1000);
                if (capped < bestM || (capped == bestM && !closer))
                    return;
                if (!analog) {
                    chosen = i;
                    bestM = capped;
                    bestD = dist;
                    return;
                }
                const qint64 s = ctx.slackUpTo(f, st, pairs, bestM, capped);
                if (s < bestM || (s == bestM && !closer))
                    return;
                chosen = i;
                bestM = s;
                bestD = dist;
            };
            const qsizetype o =
                jitter && stride > 1 ? std::uniform_int_distribution<qsizetype>(0, stride - 1)(rng) : 0;
            visit(*nearest(F.data(), n, target));
            for (qsizetype i = o; i < n; i += stride)
                visit(i);
            if (stride >= 2) {
                const qsizetype b = chosen;
                const qsizetype hi = std::min(b + stride, n - 1);
                for (qsizetype i = std::max<qsizetype>(b - stride, 0); i <= hi; ++i)
                    visit(i);
            }
        }
        buffers.place(F[chosen], c, imd5);
        result.insert(c.id, F[chosen]);
    }
    return result;
}

/// The score of a plan whose analogue products are already known (ascending).
Score scoreWith(const CoordPlan& plan, const Context& ctx, const std::vector<qint64>& products)
{
    const QList<CoordChannel>& channels = ctx.input.channels;
    if (channels.isEmpty())
        return {0, 1000, 0};
    struct Placed
    {
        qint64 kHz;
        qsizetype index;
    };
    std::vector<Placed> placed;
    placed.reserve(channels.size());
    qint64 unassigned = 0;
    qint64 maxR = std::max(ctx.analogSpacing, ctx.digitalSpacing);
    for (qsizetype i = 0; i < channels.size(); ++i) {
        const auto it = plan.constFind(channels[i].id);
        if (it == plan.cend()) {
            ++unassigned;
            continue;
        }
        placed.push_back({*it, i});
        maxR = std::max(maxR, channels[i].rule.familySpacingKHz.value_or(0));
    }
    std::vector<Placed> sorted = placed;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Placed& a, const Placed& b) { return a.kHz < b.kHz; });
    std::vector<qsizetype> position(channels.size(), -1);
    for (qsizetype p = 0; p < qsizetype(sorted.size()); ++p)
        position[sorted[p].index] = p;

    qint64 minimum = 1000;
    qint64 sum = 0;
    const qsizetype ns = qsizetype(sorted.size());
    for (const Placed& me : placed) {
        const CoordChannel& c = channels[me.index];
        const qint64 f = me.kHz;
        qint64 L = 1000;
        auto against = [&](qsizetype j) {
            const CoordChannel& d = channels[sorted[j].index];
            if (d.id == c.id)
                return;
            L = std::min(L, std::abs(f - sorted[j].kHz) -
                                ctx.required(c.technology, c.rule, d.technology, d.rule));
        };
        const qsizetype at = position[me.index];
        for (qsizetype j = at + 1; j < ns && sorted[j].kHz - f - maxR < L; ++j)
            against(j);
        for (qsizetype j = at - 1; j >= 0 && f - sorted[j].kHz - maxR < L; --j)
            against(j);
        if (const auto p = nearest(products.data(), qsizetype(products.size()), f))
            L = std::min(L, std::abs(products[*p] - f) - ctx.imdSpacing(c.technology));
        if (const auto h = nearest(ctx.hot.data(), qsizetype(ctx.hot.size()), f))
            L = std::min(L, std::abs(ctx.hot[*h] - f) - kHotPointSpacingKHz);
        minimum = std::min(minimum, L);
        sum += L;
    }
    return {-unassigned, minimum, sum};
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
    const Context ctx(input);
    std::vector<Slot> slots;
    slots.reserve(order.size());
    for (const CoordChannel& c : order) {
        const auto it = cands.constFind(c.id);
        slots.push_back({&c, it == cands.cend() ? nullptr : &*it});
    }
    PassBuffers buffers;
    return assign(slots, fixed, ctx, jitter, pack, rng, buffers);
}

Score score(const CoordPlan& plan, const CoordInput& input)
{
    const Context ctx(input);
    std::vector<qint64> analog;
    for (const CoordChannel& c : input.channels) {
        const auto it = plan.constFind(c.id);
        if (it != plan.cend() && c.technology.isAnalog())
            analog.push_back(*it);
    }
    std::vector<qint64> products = allProducts(analog, ctx.imd5);
    std::sort(products.begin(), products.end());
    return scoreWith(plan, ctx, products);
}

CoordOutcome run(const CoordInput& input, Random& rng)
{
    const Clock& clock = Clock::shared();
    const qint64 startMs = clock.monotonicMs();
    const Context ctx(input);
    const QList<CoordChannel>& channels = input.channels;

    CoordPlan fixed = input.fixed;
    for (const CoordChannel& c : channels) {
        if (!c.writable && c.currentKHz && !fixed.contains(c.id))
            fixed.insert(c.id, *c.currentKHz);
    }

    // Candidates by channel position; channels sharing an id share the list.
    std::vector<std::vector<qint64>> cands(channels.size());
    std::vector<qsizetype> analogGroup;
    std::vector<qsizetype> otherGroup;
    for (qsizetype i = 0; i < channels.size(); ++i) {
        if (fixed.contains(channels[i].id))
            continue;
        cands[i] = candidates(channels[i], input);
        (channels[i].technology.isAnalog() ? analogGroup : otherGroup).push_back(i);
    }
    auto byCount = [&](qsizetype a, qsizetype b) { return cands[a].size() < cands[b].size(); };
    std::stable_sort(analogGroup.begin(), analogGroup.end(), byCount);
    std::stable_sort(otherGroup.begin(), otherGroup.end(), byCount);
    std::vector<qsizetype> packedOther = otherGroup;
    std::stable_sort(packedOther.begin(), packedOther.end(), [&](qsizetype a, qsizetype b) {
        const CoordChannel& x = channels[a];
        const CoordChannel& y = channels[b];
        return x.tuningMinKHz != y.tuningMinKHz ? x.tuningMinKHz < y.tuningMinKHz
                                                : x.tuningMaxKHz < y.tuningMaxKHz;
    });
    const bool nothingToAssign = analogGroup.empty() && otherGroup.empty();

    std::vector<Slot> order;
    order.reserve(channels.size());
    auto fill = [&](std::initializer_list<const std::vector<qsizetype>*> groups) {
        order.clear();
        for (const auto* g : groups) {
            for (const qsizetype i : *g)
                order.push_back({&channels[i], &cands[i]});
        }
    };
    PassBuffers buffers;
    std::vector<qsizetype> shuffledA;
    std::vector<qsizetype> shuffledB;
    CoordPlan best;
    Score bestScore;
    int attempts = 0;
    for (int k = 0; k < kMaxAttempts; ++k) {
        const bool pack = k == 1 || k % 4 == 3;
        if (pack && k > 1) {
            // Drawing nothing at random, it repeats attempt 1's plan, which
            // cannot beat the best any more.
        } else {
            bool jitter = false;
            if (k == 0) {
                fill({&analogGroup, &otherGroup});
            } else if (pack) {
                fill({&analogGroup, &packedOther});
            } else {
                jitter = true;
                if (k % 3 == 1) {
                    shuffledA = analogGroup;
                    shuffledB = otherGroup;
                    std::shuffle(shuffledA.begin(), shuffledA.end(), rng);
                    std::shuffle(shuffledB.begin(), shuffledB.end(), rng);
                } else {
                    shuffledA = analogGroup;
                    shuffledA.insert(shuffledA.end(), otherGroup.begin(), otherGroup.end());
                    shuffledB.clear();
                    std::shuffle(shuffledA.begin(), shuffledA.end(), rng);
                }
                fill({&shuffledA, &shuffledB});
            }
            CoordPlan plan = assign(order, fixed, ctx, jitter, pack, rng, buffers);
            // The pass's state holds exactly the plan's analogue products.
            const Score s = scoreWith(plan, ctx, buffers.st.products);
            if (k == 0 || s > bestScore) {
                best = std::move(plan);
                bestScore = s;
            }
        }
        ++attempts;
        if (nothingToAssign)
            break;
        const double elapsed = double(clock.monotonicMs() - startMs) / 1000.0;
        if (!(input.settings.timeBudget > elapsed))
            break;
    }

    Evaluation evaluation = evaluate(best, input);
    CoordOutcome out;
    out.assignment = std::move(best);
    out.checks = std::move(evaluation.checks);
    out.products = std::move(evaluation.products);
    out.elapsed = double(clock.monotonicMs() - startMs) / 1000.0;
    out.attempts = attempts;
    return out;
}

CoordOutcome run(const CoordInput& input)
{
    Random rng{std::random_device{}()};
    return run(input, rng);
}

QCoro::Task<CoordOutcome> runAsync(CoordInput input, std::optional<quint64> seed)
{
    const quint64 s = seed.value_or(std::random_device{}());
    // Futures are kept in locals: GCC 12 mishandles temporaries inside co_await.
    QFuture<CoordOutcome> work = onWorker<CoordOutcome>([input = std::move(input), s] {
        Random rng{s};
        return run(input, rng);
    });
    co_return co_await work;
}

} // namespace FrequencyCoordinator

size_t qHash(const CoordSuggestion& s, size_t seed) noexcept
{
    return qHashMulti(seed, s.kHz, s.roomKHz);
}
