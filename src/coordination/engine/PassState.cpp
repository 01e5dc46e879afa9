#include "coordination/engine/PassState.h"

#include <algorithm>

namespace FrequencyCoordinator::detail {

SpacingClasses::SpacingClasses(const Context& ctx)
    : m_ctx(ctx)
{
}

int SpacingClasses::classOf(CoordTechnology technology, const CoordRule& rule)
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

Raster::Raster(std::vector<qint64> cands, const Context& ctx)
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

qint64 PassState::productReach(const Context& ctx)
{
    return 1000 + std::max<qint64>({ctx.analogIMD, ctx.digitalIMD, 0}) + 1;
}

PassState::PassState(const Context& ctx, const SpacingClasses& classes, qint64 lowKHz, qint64 highKHz,
                     Lattice analog)
    : m_ctx(ctx)
    , m_classes(classes)
{
    // With every carrier at r modulo the step, a sum of carriers whose
    // factors add up to c lies at c·r: each set on its own lattice.
    const qint64 step = std::max<qint64>(analog.step, 1);
    // Taken below the step, so that no multiple of it overflows.
    const qint64 r = (analog.origin % step + step) % step;
    m_lattice = step > 1;
    m_onLattice.products.setLattice({r, step});
    m_onLattice.setLattice(r, step);
    const qint64 reach = productReach(ctx);
    constexpr qint64 kLeast = std::numeric_limits<qint64>::min();
    constexpr qint64 kMost = std::numeric_limits<qint64>::max();
    m_keepLow = lowKHz < kLeast + reach ? kLeast : lowKHz - reach;
    m_keepHigh = highKHz > kMost - reach ? kMost : highKHz + reach;
    const qint64 low = std::max<qint64>(m_keepLow, 1);
    if (low <= m_keepHigh)
        m_places = (quint64(m_keepHigh) - quint64(low)) / quint64(std::max<qint64>(step, 1)) + 1;
    if (lowKHz <= highKHz) {
        m_bucketBase = lowKHz;
        const quint64 span = quint64(highKHz) - quint64(lowKHz);
        while ((span >> m_bucketShift) >= quint64(kBuckets))
            ++m_bucketShift;
    }
    clear();
}

void PassState::clear()
{
    m_preparedClass = -1;
    m_kHz.clear();
    m_below.fill(0);
    m_class.clear();
    m_imd.clear();
    m_maxIMD = std::numeric_limits<qint64>::min() / 2;
    m_analog.clear();
    if (m_lattice)
        m_onLattice.clear();
    else
        m_plain.clear();
}

qint64 PassState::bucketOf(qint64 kHz) const
{
    if (kHz < m_bucketBase)
        return -1;
    // Unsigned, so that no distance overflows.
    return qint64(std::min<quint64>((quint64(kHz) - quint64(m_bucketBase)) >> m_bucketShift, kBuckets));
}

qsizetype PassState::lowerBound(qint64 kHz) const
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

void PassState::prepareSpacing(int spacingClass)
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

void PassState::place(qint64 kHz, const Placing& what)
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
    const qint64 low = std::max<qint64>(m_keepLow, 1);
    if (m_lattice)
        m_onLattice.add(m_analog, kHz, m_ctx.imd5, m_onLattice.products, m_onLattice.products, low,
                        m_keepHigh, m_places);
    else
        m_plain.add(m_analog, kHz, m_ctx.imd5, m_plain.products, m_plain.products, low, m_keepHigh, m_places);
    m_analog.push_back(kHz);
}

qint64 PassState::margin(qint64 f, const Placing& what, qint64 start, qint64 need, qsizetype& hint) const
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
    if (within >= 0 && (m_lattice || !m_plain.products.isEmpty())) {
        const qint64 d =
            m_lattice ? latticeProductDistance(f, within) : m_plain.products.distanceWithin(f, within);
        if (d <= within)
            m = d - what.imd;
    }
    return m;
}

qint64 PassState::latticeProductDistance(qint64 f, qint64 reach) const
{
    return m_onLattice.products.isEmpty() ? reach + 1 : m_onLattice.products.distanceWithin(f, reach);
}

qint64 PassState::slackUpTo(qint64 f, qint64 floor, qint64 ceiling) const
{
    return m_lattice ? slackFrom(m_onLattice, f, floor, ceiling) : slackFrom(m_plain, f, floor, ceiling);
}

template<class Sets>
qint64 PassState::slackFrom(const Sets& sets, qint64 f, qint64 floor, qint64 ceiling) const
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
        if (sets.diff.anyIn(t - f - radius(), t - f + radius(), [&](qint64 d) { return check(f + d); }))
            return true;
        if (radius() < 0)
            return false;
        if (sets.sum.anyIn(t + f - radius(), t + f + radius(), [&](qint64 s) { return check(s - f); }))
            return true;
        if (!imd5 || radius() < 0)
            return false;
        if (sets.diff2.anyIn(t - 2 * f - radius(), t - 2 * f + radius(),
                             [&](qint64 d) { return check(2 * f + d); }))
            return true;
        if (radius() < 0)
            return false;
        // f + 2d within the radius of t: d from ⌈(t − f − radius) / 2⌉ to
        // ⌊(t − f + radius) / 2⌋.
        if (sets.diff.anyIn((t - f - radius() + 1) >> 1, (t - f + radius()) >> 1,
                            [&](qint64 d) { return check(f + 2 * d); }))
            return true;
        if (radius() < 0)
            return false;
        return sets.sum2.anyIn(t + 2 * f - radius(), t + 2 * f + radius(),
                               [&](qint64 s) { return check(s - 2 * f); });
    };
    if (around(f, a))
        return r;
    if (nc == 0)
        return r;
    // Only the carriers some product of f can reach: each family spans the
    // range of its set moved by f.
    qint64 lo = std::min(f + sets.diff.lowest(), sets.sum.lowest() - f);
    qint64 hi = std::max(f + sets.diff.highest(), sets.sum.highest() - f);
    if (imd5) {
        lo = std::min(
            {lo, 2 * f + sets.diff2.lowest(), f + 2 * sets.diff.lowest(), sets.sum2.lowest() - 2 * f});
        hi = std::max(
            {hi, 2 * f + sets.diff2.highest(), f + 2 * sets.diff.highest(), sets.sum2.highest() - 2 * f});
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

} // namespace FrequencyCoordinator::detail
