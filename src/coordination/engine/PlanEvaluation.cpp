// The checks of a plan, its labelled products and replacement suggestions.

#include "coordination/engine/EngineContext.h"
#include "coordination/engine/EnginePool.h"
#include "coordination/engine/FrequencyCoordinator.h"
#include "coordination/engine/PassState.h"
#include "foundation/settings/AppLanguage.h"

#include <algorithm>
#include <array>
#include <bit>

#ifdef Q_OS_LINUX
#include <sys/mman.h>
#endif

namespace FrequencyCoordinator {

using namespace detail;

namespace {

const QString kDot = QStringLiteral("\u00B7");
const QString kMinus = QStringLiteral(" \u2212 ");

/// kHz as MHz with three decimals; a decimal comma in Estonian.
QString distanceText(qint64 kHz)
{
    QString text = QString::asprintf("%.3f", double(kHz) / 1000.0);
    if (AppLanguage::current() == AppLanguage::et)
        text.replace(QLatin1Char('.'), QLatin1Char(','));
    return text;
}

QString displayName(const CoordChannel& c)
{
    return c.name.isEmpty() ? c.id : c.name;
}

bool isAvoidedTV(qint64 f, const QList<qint64>& avoid, qint64* channel)
{
    const std::optional<qint64> tv = FrequencyCoordinator::tvChannel(f);
    if (!tv)
        return false;
    *channel = *tv;
    return avoid.contains(*channel);
}

/// Asks for the whole 2 MiB pages inside a fresh, not yet written block to
/// come as huge pages. The products of a large plan fill a few hundred MB
/// that is written once: faulting it in 4 KiB at a time costs more than
/// writing it.
void preferHugePages(void* block, std::size_t bytes)
{
#ifdef Q_OS_LINUX
    constexpr std::uintptr_t kHuge = std::uintptr_t(2) << 20;
    const auto start = reinterpret_cast<std::uintptr_t>(block);
    const std::uintptr_t first = (start + kHuge - 1) & ~(kHuge - 1);
    const std::uintptr_t end = (start + bytes) & ~(kHuge - 1);
    if (first < end)
        madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
#else
    Q_UNUSED(block);
    Q_UNUSED(bytes);
#endif
}

} // namespace

namespace {

/// One product by the carriers that make it: the formula is written only
/// once the products are in their final order.
struct ProductTerm
{
    enum Kind : quint8 { twoA_B, threeA_twoB, A_B_C, twoA_B_twoC };
    qint64 kHz;
    qint32 a;
    qint32 b;
    qint32 c;
    Kind kind;
};

/// Every product of the carriers in one order, handed to put(kHz, a, b, c,
/// kind); the one enumeration behind both the product list and its packed keys.
template<class Put> void forEachProduct(const QList<NamedCarrier>& carriers, bool imd5, Put&& put)
{
    const qsizetype n = carriers.size();
    for (qsizetype i = 0; i < n; ++i) {
        const qint64 A = carriers[i].kHz;
        for (qsizetype j = 0; j < n; ++j) {
            if (j == i)
                continue;
            const qint64 B = carriers[j].kHz;
            put(2 * A - B, i, j, 0, ProductTerm::twoA_B);
            if (imd5)
                put(3 * A - 2 * B, i, j, 0, ProductTerm::threeA_twoB);
            for (qsizetype k = 0; k < n; ++k) {
                if (k == i || k == j)
                    continue;
                const qint64 C = carriers[k].kHz;
                if (i < j)
                    put(A + B - C, i, j, k, ProductTerm::A_B_C);
                if (imd5)
                    put(2 * A + B - 2 * C, i, j, k, ProductTerm::twoA_B_twoC);
            }
        }
    }
}

/// An upper bound of the products forEachProduct() gives for n carriers.
std::size_t productBound(qsizetype n, bool imd5)
{
    return std::size_t(n * (n - 1) * (imd5 ? 2 + 3 * (n - 2) / 2 : 1 + (n - 2) / 2 + 1));
}

/// Every product above 0, in the order labeledProducts() gives them.
std::vector<ProductTerm> productTerms(const QList<NamedCarrier>& carriers, bool imd5)
{
    std::vector<ProductTerm> out;
    const qsizetype n = carriers.size();
    if (n < 2)
        return out;
    out.reserve(productBound(n, imd5));
    auto put = [&out](qint64 kHz, qsizetype a, qsizetype b, qsizetype c, ProductTerm::Kind kind) {
        if (kHz > 0)
            out.push_back({kHz, qint32(a), qint32(b), qint32(c), kind});
    };
    forEachProduct(carriers, imd5, put);
    return out;
}

const QString kTwoTimes = QStringLiteral("2") + kDot;
const QString kThreeTimes = QStringLiteral("3") + kDot;
const QString kMinusTwoTimes = kMinus + kTwoTimes;
const QString kPlus = QStringLiteral(" + ");

/// The formulas of a run of products in one buffer that all of them share.
/// A plan of a hundred in-ear transmitters has millions of products, and
/// one allocation per formula is what writing them would otherwise spend
/// its time on. Each formula is a QString over its own part of the buffer
/// (sharing it as copies of one QString do), ended by a 0 as every QString
/// is; changing one copies it first, and the buffer goes with the last.
class SharedFormulas
{
public:
    explicit SharedFormulas(qsizetype chars)
        : m_buffer(chars, Qt::Uninitialized)
        , m_next(reinterpret_cast<char16_t*>(m_buffer.data()))
    {
        preferHugePages(m_next, std::size_t(chars) * sizeof(char16_t));
    }

    template<class... Parts> QString make(const Parts&... parts)
    {
        char16_t* const start = m_next;
        (put(parts), ...);
        const qsizetype size = m_next - start;
        *m_next++ = u'\0';
        QString::DataPointer& shared = m_buffer.data_ptr();
        shared.d_ptr()->ref();
        return QString(QString::DataPointer(shared.d_ptr(), start, size));
    }

private:
    void put(const QString& s)
    {
        m_next = std::copy_n(reinterpret_cast<const char16_t*>(s.constData()), s.size(), m_next);
    }

    QString m_buffer;
    char16_t* m_next; ///< where the next formula goes; written only by its maker
};

/// The pieces formulas are made of, per carrier: "2·A", "3·A", "A",
/// " + A", " − A" and " − 2·A" (A its name), so that a formula is two or
/// three pieces.
struct FormulaPieces
{
    std::vector<std::array<QString, 6>> of;
    enum Piece { twice, thrice, alone, plus, minus, minusTwice };

    explicit FormulaPieces(const QList<NamedCarrier>& carriers)
    {
        of.reserve(std::size_t(carriers.size()));
        for (const NamedCarrier& c : carriers)
            of.push_back({kTwoTimes + c.name, kThreeTimes + c.name, c.name, kPlus + c.name, kMinus + c.name,
                          kMinusTwoTimes + c.name});
    }
    [[nodiscard]] const QString& get(qint32 carrier, Piece piece) const
    {
        return of[std::size_t(carrier)][std::size_t(piece)];
    }

    /// Calls fn with the pieces of the product's formula.
    template<class Fn> auto apply(const ProductTerm& t, Fn&& fn) const
    {
        switch (t.kind) {
        case ProductTerm::twoA_B: return fn(get(t.a, twice), get(t.b, minus));
        case ProductTerm::threeA_twoB: return fn(get(t.a, thrice), get(t.b, minusTwice));
        case ProductTerm::A_B_C: return fn(get(t.a, alone), get(t.b, plus), get(t.c, minus));
        case ProductTerm::twoA_B_twoC: break;
        }
        return fn(get(t.a, twice), get(t.b, plus), get(t.c, minusTwice));
    }
};

/// The products of termAt(0 … count − 1), in that order; many are written
/// on the engine's threads, a run of them at a time.
template<class TermAt>
QList<IMDProduct> labeled(qsizetype count, const QList<NamedCarrier>& carriers, TermAt termAt)
{
    if (count == 0)
        return {};
    // Each product is constructed where it ends up, by the thread that
    // writes its run: the block is first touched there, and never zeroed.
    auto [header, data] = QTypedArrayData<IMDProduct>::allocate(count);
    Q_CHECK_PTR(data);
    preferHugePages(data, std::size_t(count) * sizeof(IMDProduct));
    const FormulaPieces pieces(carriers);
    constexpr qsizetype kRun = qsizetype(1) << 16;
    const qsizetype runs = (count + kRun - 1) / kRun;
    auto run = [&](qsizetype r) {
        const qsizetype first = r * kRun;
        const qsizetype end = std::min(count, first + kRun);
        qsizetype chars = 0;
        for (qsizetype i = first; i < end; ++i)
            chars += pieces.apply(termAt(i), [](const auto&... p) { return (p.size() + ...); }) + 1;
        SharedFormulas text(chars);
        for (qsizetype i = first; i < end; ++i) {
            const ProductTerm t = termAt(i);
            new (data + i)
                IMDProduct{t.kHz, t.kind == ProductTerm::twoA_B || t.kind == ProductTerm::A_B_C ? 3 : 5,
                           pieces.apply(t, [&text](const auto&... p) { return text.make(p...); })};
        }
    };
    if (runs <= 1) {
        for (qsizetype r = 0; r < runs; ++r)
            run(r);
    } else {
        EnginePool& pool = EnginePool::shared();
        pool.parallelFor(runs, pool.size() - 1, run);
    }
    return QList<IMDProduct>(QArrayDataPointer<IMDProduct>(header, data, count));
}

/// A product as one number: its kHz less 1 above, then which carriers make
/// it and how. Sorting the numbers sorts the products by frequency.
struct PackedTerms
{
    static constexpr int kIndexBits = 10;
    static constexpr qsizetype kMaxCarriers = qsizetype(1) << kIndexBits;

    std::vector<quint64> keys;

    [[nodiscard]] static quint64 pack(qint64 kHz, qsizetype a, qsizetype b, qsizetype c,
                                      ProductTerm::Kind kind)
    {
        return quint64(kHz - 1) << 32 | quint64(a) << (2 + 2 * kIndexBits) | quint64(b) << (2 + kIndexBits) |
               quint64(c) << 2 | quint64(kind);
    }
    [[nodiscard]] static ProductTerm unpack(quint64 key)
    {
        constexpr quint64 mask = (quint64(1) << kIndexBits) - 1;
        return {qint64(key >> 32) + 1, qint32((key >> (2 + 2 * kIndexBits)) & mask),
                qint32((key >> (2 + kIndexBits)) & mask), qint32((key >> 2) & mask),
                ProductTerm::Kind(key & 3)};
    }
};

/// Every product above 0 in the order labeledProducts() gives them, packed;
/// nothing when they do not fit the packing (then the caller sorts terms).
std::optional<PackedTerms> packedTerms(const QList<NamedCarrier>& carriers, bool imd5)
{
    const qsizetype n = carriers.size();
    if (n > PackedTerms::kMaxCarriers)
        return std::nullopt;
    PackedTerms out;
    if (n < 2)
        return out;
    qint64 low = carriers.first().kHz;
    qint64 high = low;
    for (const NamedCarrier& c : carriers) {
        low = std::min(low, c.kHz);
        high = std::max(high, c.kHz);
    }
    // The largest product is 3·high − 2·low (2·high + high − 2·low at most).
    if (low <= 0 || high > (qint64(1) << 31) || 3 * high - 2 * low > (qint64(1) << 32))
        return std::nullopt;
    out.keys.reserve(productBound(n, imd5));
    preferHugePages(out.keys.data(), out.keys.capacity() * sizeof(quint64));
    auto put = [&out](qint64 kHz, qsizetype a, qsizetype b, qsizetype c, ProductTerm::Kind kind) {
        if (kHz > 0)
            out.keys.push_back(PackedTerms::pack(kHz, a, b, c, kind));
    };
    forEachProduct(carriers, imd5, put);
    return out;
}

/// Sorts by the upper 32 bits (the frequency) in passes of 11 bits, each
/// keeping the order of equal digits: equal frequencies stay in the order
/// produced.
void sortByFrequency(std::vector<quint64>& keys)
{
    quint64 highest = 0;
    for (const quint64 k : keys)
        highest = std::max(highest, k >> 32);
    std::vector<quint64> other;
    other.reserve(keys.size());
    preferHugePages(other.data(), keys.size() * sizeof(quint64));
    other.resize(keys.size());
    constexpr int kDigit = 11;
    for (int shift = 32; shift < 32 + int(std::bit_width(highest)); shift += kDigit) {
        std::array<std::size_t, (1 << kDigit) + 1> at{};
        for (const quint64 k : keys)
            ++at[((k >> shift) & ((1 << kDigit) - 1)) + 1];
        for (std::size_t d = 1; d < at.size(); ++d)
            at[d] += at[d - 1];
        for (const quint64 k : keys)
            other[at[(k >> shift) & ((1 << kDigit) - 1)]++] = k;
        keys.swap(other);
    }
}

/// The labelled products ascending by kHz, equal frequencies in the order
/// labeledProducts() gives them.
QList<IMDProduct> sortedLabeledProducts(const QList<NamedCarrier>& carriers, bool imd5)
{
    if (std::optional<PackedTerms> packed = packedTerms(carriers, imd5)) {
        sortByFrequency(packed->keys);
        const std::vector<quint64>& keys = packed->keys;
        return labeled(qsizetype(keys.size()), carriers,
                       [&keys](qsizetype i) { return PackedTerms::unpack(keys[std::size_t(i)]); });
    }
    std::vector<ProductTerm> terms = productTerms(carriers, imd5);
    std::stable_sort(terms.begin(), terms.end(),
                     [](const ProductTerm& a, const ProductTerm& b) { return a.kHz < b.kHz; });
    return labeled(qsizetype(terms.size()), carriers,
                   [&terms](qsizetype i) { return terms[std::size_t(i)]; });
}

} // namespace

QList<IMDProduct> labeledProducts(const QList<NamedCarrier>& carriers, bool imd5)
{
    const std::vector<ProductTerm> terms = productTerms(carriers, imd5);
    return labeled(qsizetype(terms.size()), carriers,
                   [&terms](qsizetype i) { return terms[std::size_t(i)]; });
}

Evaluation evaluate(const CoordPlan& plan, const CoordInput& input)
{
    const Context ctx(input);
    const QList<CoordChannel>& channels = input.channels;

    QList<NamedCarrier> named;
    for (const CoordChannel& c : channels) {
        const auto it = plan.constFind(c.id);
        if (it != plan.cend() && c.technology.isAnalog())
            named.append({displayName(c), *it});
    }
    Evaluation out;
    // Sorted before the formulas are written, so no text is moved.
    out.products = sortedLabeledProducts(named, input.settings.imd5);
    const IMDProduct* products = out.products.constData();
    const IMDProduct* productsEnd = products + out.products.size();
    auto byKHz = [](const IMDProduct& p, qint64 kHz) { return p.kHz < kHz; };

    const bool english = AppLanguage::current() == AppLanguage::en;
    const QString noFrequency = L("Sobivat sagedust ei leitud", "No suitable frequency found");
    for (const CoordChannel& c : channels) {
        const auto mine = plan.constFind(c.id);
        if (mine == plan.cend()) {
            out.checks.insert(c.id, CoordRowCheck{std::nullopt, std::nullopt, {noFrequency}});
            continue;
        }
        const qint64 f = *mine;
        QStringList warnings;
        qint64 margin = 5000;
        if (f < c.tuningMinKHz || f > c.tuningMaxKHz) {
            warnings << L("Väljaspool seadme häälestusala", "Outside the device tuning range");
            margin = -1;
        }
        if (!input.allowed.isEmpty() && std::none_of(input.allowed.cbegin(), input.allowed.cend(),
                                                     [f](const KHzRange& r) { return r.contains(f); })) {
            warnings << L("Väljaspool litsentsi lubatud ala", "Outside the allowed licence zone");
            margin = std::min<qint64>(margin, -1);
        }
        qint64 tv = 0;
        if (isAvoidedTV(f, input.settings.avoidTV, &tv)) {
            warnings << (english ? QStringLiteral("TV channel %1 is on the avoid list").arg(tv)
                                 : QStringLiteral("TV-kanal %1 on vältimise nimekirjas").arg(tv));
            margin = std::min<qint64>(margin, -1);
        }
        for (const CoordChannel& d : channels) {
            if (d.id == c.id)
                continue;
            const auto theirs = plan.constFind(d.id);
            if (theirs == plan.cend())
                continue;
            const qint64 D = std::abs(f - *theirs);
            const qint64 R = ctx.required(c.technology, c.rule, d.technology, d.rule);
            margin = std::min(margin, D - R);
            if (D < R) {
                const QString who = d.systemTitle() + QLatin1Char(' ') + displayName(d);
                warnings << (english ? QStringLiteral("Too close: %1 (%2 MHz, %3 needed)")
                                           .arg(who, distanceText(D), distanceText(R))
                                     : QStringLiteral("Liiga lähedal: %1 (%2 MHz, vaja %3)")
                                           .arg(who, distanceText(D), distanceText(R)));
            }
        }
        const qint64 I = ctx.imdSpacing(c.technology);
        if (products != productsEnd) {
            // The nearest product; a tie goes to the lower one.
            const IMDProduct* at = std::lower_bound(products, productsEnd, f, byKHz);
            if (at == productsEnd || (at != products && !(std::abs(at->kHz - f) < std::abs(at[-1].kHz - f))))
                --at;
            margin = std::min(margin, std::abs(at->kHz - f) - I);
            if (std::abs(at->kHz - f) < I) {
                const IMDProduct* it = std::lower_bound(products, productsEnd, f - I + 1, byKHz);
                for (int shown = 0; it != productsEnd && it->kHz < f + I && shown < 3; ++it, ++shown) {
                    warnings << QStringLiteral("IMD%1 %2 · %3 MHz")
                                    .arg(QString::number(it->order), it->formula,
                                         distanceText(std::abs(it->kHz - f)));
                }
            }
        }
        if (const auto h = nearestPoint(input.hot, f)) {
            const qint64 D = std::abs(h->kHz - f);
            margin = std::min(margin, D - kHotPointSpacingKHz);
            if (D < kHotPointSpacingKHz) {
                const QString level = QString::asprintf("%.0f", h->dBm);
                warnings << (english ? QStringLiteral("Scan shows a signal of %1 dBm").arg(level)
                                     : QStringLiteral("Skaneeringus signaal %1 dBm").arg(level));
            }
        }
        for (const CoordExclusion& e : input.exclusions) {
            if (e.lowKHz <= f && f <= e.highKHz) {
                // Only a Zadezavu RF channel is named as one; every other
                // range speaks for itself through its label.
                warnings << (e.kind == CoordExclusionKind::zadezavuRF
                                 ? L("Zadezavu RF-kanali alas: ", "Inside a Zadezavu RF Channel: ") + e.label
                                 : e.label);
                margin = std::min(margin, -std::max(f - e.lowKHz, e.highKHz - f) - 1);
            } else {
                margin = std::min(margin, f < e.lowKHz ? e.lowKHz - f : f - e.highKHz);
            }
        }
        out.checks.insert(c.id, CoordRowCheck{f, margin, warnings});
    }
    return out;
}

State state(const CoordPlan& plan, const CoordInput& input, const std::optional<QString>& except,
            const QList<ExtraCarrier>& extra)
{
    State st;
    for (const CoordChannel& c : input.channels) {
        if (except && c.id == *except)
            continue;
        const auto it = plan.constFind(c.id);
        if (it != plan.cend())
            st.place(*it, c.technology, c.rule, input.settings.imd5);
    }
    for (const ExtraCarrier& x : extra)
        st.place(x.kHz, x.channel.technology, x.channel.rule, input.settings.imd5);
    return st;
}

namespace {

qint64 roomIn(const Context& ctx, qint64 f, const CoordChannel& c, const State& st)
{
    const qint64 m = ctx.candidateMargin(f, c.technology, c.rule, st, kMin);
    if (c.technology.isAnalog() && m >= 0)
        return std::min(m, ctx.slack(f, st, 0));
    return m;
}

} // namespace

qint64 room(qint64 kHz, const CoordChannel& channel, const State& st, const CoordInput& input)
{
    return roomIn(Context(input), kHz, channel, st);
}

QList<CoordSuggestion> suggestions(const CoordChannel& channel, const CoordPlan& plan,
                                   const CoordInput& input, int limit)
{
    QList<CoordSuggestion> taken;
    if (limit <= 0)
        return taken;
    const Context ctx(input);
    const Raster raster(candidates(channel, input), ctx);
    if (raster.candidates.empty())
        return taken;
    // The plan without the channel, in the structures of a pass.
    SpacingClasses classes(ctx);
    auto placingOf = [&](const CoordChannel& c) {
        return Placing{classes.classOf(c.technology, c.rule), c.technology.isAnalog(),
                       ctx.imdSpacing(c.technology)};
    };
    const Placing mine = placingOf(channel);
    PassState st(ctx, classes, raster.candidates.front(), raster.candidates.back());
    for (const CoordChannel& c : input.channels) {
        if (c.id == channel.id)
            continue;
        const auto it = plan.constFind(c.id);
        if (it != plan.cend())
            st.place(*it, placingOf(c));
    }
    // The room of a candidate capped at 1000, as suggestions keep it.
    QList<CoordSuggestion> kept;
    for (std::size_t i = 0; i < raster.candidates.size(); ++i) {
        const qint64 f = raster.candidates[i];
        const qint64 m = st.margin(f, mine, raster.fixedMargins[i], 0);
        if (m < 0)
            continue;
        const qint64 r = mine.analog ? st.slackUpTo(f, 0, m) : m;
        if (r >= 0)
            kept.append({f, r});
    }
    const qint64 target = channel.currentKHz.value_or((channel.tuningMinKHz + channel.tuningMaxKHz) / 2);
    std::stable_sort(kept.begin(), kept.end(), [target](const CoordSuggestion& a, const CoordSuggestion& b) {
        if (a.roomKHz != b.roomKHz)
            return a.roomKHz > b.roomKHz;
        return std::abs(a.kHz - target) < std::abs(b.kHz - target);
    });
    for (const CoordSuggestion& s : kept) {
        if (std::abs(s.kHz - target) <= 999)
            continue;
        if (std::any_of(taken.cbegin(), taken.cend(),
                        [&s](const CoordSuggestion& t) { return std::abs(t.kHz - s.kHz) <= 999; }))
            continue;
        taken.append(s);
        if (taken.size() >= limit)
            break;
    }
    return taken;
}

} // namespace FrequencyCoordinator
