// The checks of a plan, its labelled products and replacement suggestions.

#include "coordination/engine/PlanEvaluation.h"
#include "coordination/engine/EngineContext.h"
#include "coordination/engine/EnginePool.h"
#include "coordination/engine/FrequencyCoordinator.h"
#include "coordination/engine/PairSets.h"
#include "coordination/engine/PassState.h"
#include "foundation/settings/AppLanguage.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <limits>
#include <numeric>
#include <unordered_map>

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

/// Every product of the carriers in one order, those of carriers i from
/// `first` up to `end` (excluded), handed to put(kHz, a, b, c, kind); the
/// one enumeration behind the product list, its packed keys and the checks.
template<class Put>
void forEachProduct(const qint64* kHz, qsizetype n, bool imd5, qsizetype first, qsizetype end, Put&& put)
{
    for (qsizetype i = first; i < end; ++i) {
        const qint64 A = kHz[i];
        for (qsizetype j = 0; j < n; ++j) {
            if (j == i)
                continue;
            const qint64 B = kHz[j];
            put(2 * A - B, i, j, 0, ProductTerm::twoA_B);
            if (imd5)
                put(3 * A - 2 * B, i, j, 0, ProductTerm::threeA_twoB);
            for (qsizetype k = 0; k < n; ++k) {
                if (k == i || k == j)
                    continue;
                const qint64 C = kHz[k];
                if (i < j)
                    put(A + B - C, i, j, k, ProductTerm::A_B_C);
                if (imd5)
                    put(2 * A + B - 2 * C, i, j, k, ProductTerm::twoA_B_twoC);
            }
        }
    }
}

template<class Put> void forEachProduct(const QList<NamedCarrier>& carriers, bool imd5, Put&& put)
{
    std::vector<qint64> kHz;
    kHz.reserve(std::size_t(carriers.size()));
    for (const NamedCarrier& c : carriers)
        kHz.push_back(c.kHz);
    forEachProduct(kHz.data(), qsizetype(kHz.size()), imd5, 0, qsizetype(kHz.size()), put);
}

/// Where the product lies in the order forEachProduct() gives them: a
/// larger key, a later product.
quint64 enumerationKey(qsizetype n, const ProductTerm& t)
{
    const bool twoCarriers = t.kind == ProductTerm::twoA_B || t.kind == ProductTerm::threeA_twoB;
    const bool second = t.kind == ProductTerm::threeA_twoB || t.kind == ProductTerm::twoA_B_twoC;
    const quint64 k = twoCarriers ? 0 : quint64(t.c) + 1;
    return ((quint64(t.a) * quint64(n) + quint64(t.b)) * quint64(n + 1) + k) * 2 + (second ? 1 : 0);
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
        EnginePool::shared().parallelFor(runs, EnginePool::hardwareThreads() - 1, run);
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

namespace {

/// A product close to a channel, with where it lies among equal
/// frequencies.
struct CloseProduct
{
    ProductTerm term;
    quint64 key;

    [[nodiscard]] bool before(const CloseProduct& o) const
    {
        return term.kHz != o.term.kHz ? term.kHz < o.term.kHz : key < o.key;
    }
};

/// The planned frequencies, each once and ascending, and the gap among them
/// that a product falls in, found in constant time: a product is looked up
/// millions of times, so a table says for each bucket of kHz how many
/// frequencies lie below it, and the rest is a step or two.
class Positions
{
public:
    explicit Positions(std::vector<qint64> sorted)
        : m_count(qsizetype(sorted.size()))
    {
        m_padded.reserve(sorted.size() + 2);
        // Far enough out that a distance to them is no concern, near enough
        // that no distance overflows.
        m_padded.push_back(kMin / 4);
        m_padded.insert(m_padded.end(), sorted.begin(), sorted.end());
        m_padded.push_back(kMax / 4);
        if (m_count == 0)
            return;
        m_base = sorted.front();
        const qint64 span = sorted.back() - m_base;
        m_buckets = std::max<qint64>(16, qint64(std::bit_ceil(quint64(8 * m_count))));
        while ((span >> m_shift) >= m_buckets)
            ++m_shift;
        m_below.resize(std::size_t(m_buckets + 2));
        m_below.front() = 0;
        qint32 below = 0;
        for (qint64 b = 0; b < m_buckets; ++b) {
            const qint64 start = m_base + (b << m_shift);
            while (below < m_count && sorted[std::size_t(below)] < start)
                ++below;
            m_below[std::size_t(b + 1)] = below;
        }
        m_below.back() = qint32(m_count);
    }

    [[nodiscard]] qsizetype size() const { return m_count; }
    /// Frequency q, from −1 to size(): the ends lie far out.
    [[nodiscard]] qint64 at(qsizetype q) const { return m_padded[std::size_t(q + 1)]; }
    /// The g (0 … size()) with at(g − 1) < kHz ≤ at(g).
    [[nodiscard]] qsizetype gapOf(qint64 kHz) const
    {
        const qint64 b = std::clamp<qint64>((kHz - m_base) >> m_shift, -1, m_buckets);
        qsizetype g = m_below[std::size_t(b + 1)];
        while (m_padded[std::size_t(g + 1)] < kHz)
            ++g;
        return g;
    }

private:
    qsizetype m_count;
    std::vector<qint64> m_padded;
    std::vector<qint32> m_below; ///< by bucket + 1; the first and last catch what lies outside
    qint64 m_base = 0;
    int m_shift = 0;
    qint64 m_buckets = 0;
};

/// A planned channel among the planned frequencies.
struct Planned
{
    qsizetype channel; ///< in the input
    qsizetype position;
    qint64 kHz;
    qint64 imd; ///< its IMD spacing
};

/// What the checks need of the products, gathered without keeping them:
/// in each gap between two planned frequencies the lowest and the highest
/// product, and for each channel the first three products (by frequency,
/// then in the order of the list) closer than its IMD spacing.
struct Survey
{
    static constexpr int kShown = 3;

    std::vector<qint64> lowest;                          ///< by gap
    std::vector<qint64> highest;                         ///< by gap
    std::vector<std::array<CloseProduct, kShown>> close; ///< by slot
    std::vector<quint8> closeCount;                      ///< by slot
    qint64 count = 0;

    Survey(qsizetype gaps, qsizetype slots)
        : lowest(std::size_t(gaps), kMax)
        , highest(std::size_t(gaps), kMin)
        , close(std::size_t(slots))
        , closeCount(std::size_t(slots), 0)
    {
    }

    void offer(qsizetype slot, const CloseProduct& p)
    {
        auto& list = close[std::size_t(slot)];
        quint8& n = closeCount[std::size_t(slot)];
        if (n == kShown && !p.before(list[kShown - 1]))
            return;
        int at = n < kShown ? n++ : kShown - 1;
        for (; at > 0 && p.before(list[std::size_t(at - 1)]); --at)
            list[std::size_t(at)] = list[std::size_t(at - 1)];
        list[std::size_t(at)] = p;
    }
    void add(const Survey& o)
    {
        for (std::size_t g = 0; g < lowest.size(); ++g) {
            lowest[g] = std::min(lowest[g], o.lowest[g]);
            highest[g] = std::max(highest[g], o.highest[g]);
        }
        for (std::size_t slot = 0; slot < close.size(); ++slot) {
            for (int i = 0; i < o.closeCount[slot]; ++i)
                offer(qsizetype(slot), o.close[slot][std::size_t(i)]);
        }
        count += o.count;
    }
};

/// Which frequencies products fall on, by order, in bits from `lowKHz` on:
/// shared by the parts of a survey, each bit set once.
struct MarkBits
{
    qint64 lowKHz = 0;
    qint64 highKHz = -1;
    std::vector<quint64> third;
    std::vector<quint64> fifth;
    /// Where a product is close to a planned frequency (see markZone()).
    std::vector<quint64> zone;

    MarkBits() = default;
    MarkBits(qint64 low, qint64 high)
        : lowKHz(low)
        , highKHz(high)
        , third(std::size_t((high - low) / 64 + 1))
        , fifth(third.size())
    {
    }

    /// `shared`: other threads mark at the same time.
    void mark(qint64 kHz, bool thirdOrder, bool shared)
    {
        if (kHz < lowKHz || kHz > highKHz)
            return;
        const auto at = quint64(kHz - lowKHz);
        quint64& w = (thirdOrder ? third : fifth)[std::size_t(at >> 6)];
        const quint64 bit = quint64(1) << (at & 63);
        if (!shared) {
            w |= bit;
            return;
        }
        std::atomic_ref<quint64> word(w);
        // Most products fall where one did already: a read is all they cost.
        if (!(word.load(std::memory_order_relaxed) & bit))
            word.fetch_or(bit, std::memory_order_relaxed);
    }

    /// Sets the zone bits of every kHz closer than `reach` to a frequency.
    void markZone(const std::vector<qint64>& frequencies, qint64 reach)
    {
        zone.assign(third.size(), 0);
        for (const qint64 q : frequencies) {
            const qint64 from = std::max(q - reach + 1, lowKHz);
            const qint64 to = std::min(q + reach - 1, highKHz);
            for (qint64 x = from; x <= to; ++x)
                zone[std::size_t(quint64(x - lowKHz) >> 6)] |= quint64(1) << (quint64(x - lowKHz) & 63);
        }
    }
    [[nodiscard]] bool inZone(qint64 kHz) const
    {
        const auto at = quint64(kHz - lowKHz);
        return (zone[std::size_t(at >> 6)] >> (at & 63)) & 1;
    }
    /// The distance from kHz to the nearest product when one lies within
    /// `limit`, else kMax or some distance beyond the limit.
    [[nodiscard]] qint64 nearestWithin(qint64 kHz, qint64 limit) const
    {
        qint64 best = kMax;
        const qint64 top = std::min(kHz + limit, highKHz);
        for (qint64 x = std::max(kHz, lowKHz); x <= top;) {
            const auto at = quint64(x - lowKHz);
            const std::size_t w = std::size_t(at >> 6);
            const quint64 bits = (third[w] | fifth[w]) >> (at & 63);
            if (bits) {
                best = x + std::countr_zero(bits) - kHz;
                break;
            }
            x = lowKHz + qint64((at | 63) + 1);
        }
        const qint64 bottom = std::max(kHz - limit, lowKHz);
        for (qint64 x = std::min(kHz, highKHz); x >= bottom;) {
            const auto at = quint64(x - lowKHz);
            const std::size_t w = std::size_t(at >> 6);
            const quint64 bits = (third[w] | fifth[w]) << (63 - (at & 63));
            if (bits) {
                best = std::min(best, kHz - (x - std::countl_zero(bits)));
                break;
            }
            x = lowKHz + qint64(at & ~quint64(63)) - 1;
        }
        return best;
    }

    [[nodiscard]] QList<IMDProduct> marks() const
    {
        qsizetype n = 0;
        for (std::size_t w = 0; w < third.size(); ++w) {
            // Bit by bit: without the processor's population count the
            // library's is a call per word, and most words are empty.
            for (quint64 b = third[w]; b; b &= b - 1)
                ++n;
            for (quint64 b = fifth[w]; b; b &= b - 1)
                ++n;
        }
        QList<IMDProduct> out(n);
        IMDProduct* next = out.data();
        for (std::size_t w = 0; w < third.size(); ++w) {
            quint64 t = third[w];
            quint64 f = fifth[w];
            while (t | f) {
                const int bit = std::countr_zero(t | f);
                const qint64 kHz = lowKHz + qint64(w) * 64 + bit;
                const quint64 one = quint64(1) << bit;
                if (t & one) {
                    next->kHz = kHz;
                    next->order = 3;
                    ++next;
                }
                if (f & one) {
                    next->kHz = kHz;
                    next->order = 5;
                    ++next;
                }
                t &= ~one;
                f &= ~one;
            }
        }
        return out;
    }
};

/// The survey of the products of the analogue carriers `kHz` against the
/// planned channels `slots` (ascending by frequency, `firstSlot` giving
/// where each frequency's begin), those of carriers from `first` to `end`.
void survey(const qint64* kHz, qsizetype n, bool imd5, qsizetype first, qsizetype end, const Positions& at,
            const std::vector<Planned>& slots, const std::vector<qsizetype>& firstSlot, qint64 reach,
            MarkBits& marks, bool sharedMarks, Survey& out)
{
    // A product closer than `reach` to a planned frequency may be close to
    // a channel there; the rest only move the gaps' ends.
    auto nearMiss = [&](const ProductTerm& t, qsizetype g) __attribute__((noinline))
    {
        const CloseProduct p{t, enumerationKey(n, t)};
        for (qsizetype q = g - 1; q >= 0 && t.kHz - at.at(q) < reach; --q) {
            for (qsizetype s = firstSlot[std::size_t(q)]; s < firstSlot[std::size_t(q + 1)]; ++s) {
                if (t.kHz - slots[std::size_t(s)].kHz < slots[std::size_t(s)].imd)
                    out.offer(s, p);
            }
        }
        for (qsizetype q = g; q < at.size() && at.at(q) - t.kHz < reach; ++q) {
            for (qsizetype s = firstSlot[std::size_t(q)]; s < firstSlot[std::size_t(q + 1)]; ++s) {
                if (slots[std::size_t(s)].kHz - t.kHz < slots[std::size_t(s)].imd)
                    out.offer(s, p);
            }
        }
    };
    qint64* lowest = out.lowest.data();
    qint64* highest = out.highest.data();
    qint64 count = 0;
    const bool zoned = !marks.zone.empty();
    auto put = [&](qint64 p, qsizetype a, qsizetype b, qsizetype c, ProductTerm::Kind kind)
        __attribute__((always_inline))
    {
        if (p <= 0)
            return;
        ++count;
        marks.mark(p, kind == ProductTerm::twoA_B || kind == ProductTerm::A_B_C, sharedMarks);
        // With every product marked, the nearest ones to the planned
        // frequencies come from the marks afterwards: a product only needs
        // a closer look near one of them.
        if (zoned) {
            if (marks.inZone(p))
                nearMiss({p, qint32(a), qint32(b), qint32(c), kind}, at.gapOf(p));
            return;
        }
        const qsizetype g = at.gapOf(p);
        lowest[g] = std::min(lowest[g], p);
        highest[g] = std::max(highest[g], p);
        if (p - at.at(g - 1) < reach || at.at(g) - p < reach)
            nearMiss({p, qint32(a), qint32(b), qint32(c), kind}, g);
    };
    forEachProduct(kHz, n, imd5, first, end, put);
    out.count += count;
}

/// The distance from every planned frequency to its nearest product (kMax
/// without products), from the ends of the gaps around it.
std::vector<qint64> nearestDistances(const Positions& at, const Survey& s)
{
    const qsizetype m = at.size();
    std::vector<qint64> out(std::size_t(m), kMax);
    // The highest product at or below each frequency (the highest of the
    // gap it ends, else of one before) …
    qint64 below = kMin;
    for (qsizetype q = 0; q < m; ++q) {
        if (s.highest[std::size_t(q)] != kMin)
            below = s.highest[std::size_t(q)];
        if (below != kMin)
            out[std::size_t(q)] = at.at(q) - below;
    }
    // … and the lowest above it.
    qint64 above = kMax;
    for (qsizetype q = m - 1; q >= 0; --q) {
        if (s.lowest[std::size_t(q + 1)] != kMax)
            above = s.lowest[std::size_t(q + 1)];
        if (above != kMax)
            out[std::size_t(q)] = std::min(out[std::size_t(q)], above - at.at(q));
    }
    return out;
}

/// The planned channels: in frequency order, each frequency once, and what
/// the survey and the checks find them by.
struct PlanLayout
{
    QList<NamedCarrier> named; ///< the analogue carriers, in the input's order
    std::vector<qint64> analogKHz;
    std::vector<std::optional<qint64>> planned; ///< by channel
    std::vector<Planned> slots;                 ///< ascending by frequency
    std::vector<qint64> frequencies;            ///< each once, ascending
    std::vector<qsizetype> firstSlot;           ///< by frequency, and one past the last slot
    std::vector<qsizetype> slotOf;              ///< by channel; −1 where unplanned
    qint64 reach = 0;                           ///< the widest IMD spacing of a slot
};

PlanLayout layOut(const CoordPlan& plan, const CoordInput& input, const Context& ctx)
{
    const QList<CoordChannel>& channels = input.channels;
    PlanLayout l;
    l.planned.resize(std::size_t(channels.size()));
    for (qsizetype i = 0; i < channels.size(); ++i) {
        const CoordChannel& c = channels[i];
        const auto it = plan.constFind(c.id);
        if (it == plan.cend())
            continue;
        l.planned[std::size_t(i)] = *it;
        l.slots.push_back({i, 0, *it, ctx.imdSpacing(c.technology)});
        if (c.technology.isAnalog()) {
            l.named.append({displayName(c), *it});
            l.analogKHz.push_back(*it);
        }
    }
    std::stable_sort(l.slots.begin(), l.slots.end(),
                     [](const Planned& a, const Planned& b) { return a.kHz < b.kHz; });
    l.slotOf.assign(std::size_t(channels.size()), -1);
    for (qsizetype s = 0; s < qsizetype(l.slots.size()); ++s) {
        Planned& slot = l.slots[std::size_t(s)];
        if (l.frequencies.empty() || l.frequencies.back() != slot.kHz) {
            l.frequencies.push_back(slot.kHz);
            l.firstSlot.push_back(s);
        }
        slot.position = qsizetype(l.frequencies.size()) - 1;
        l.slotOf[std::size_t(slot.channel)] = s;
        l.reach = std::max(l.reach, slot.imd);
    }
    l.firstSlot.push_back(qsizetype(l.slots.size()));
    return l;
}

/// Where the products of a plan fall on its analogue carriers' raster, by
/// order and both together, and the pairs they were written from.
struct RasterSets
{
    DenseKHzSet third;
    DenseKHzSet fifth;
    DenseKHzSet any;
    PairSets<DenseKHzSet> pairs;
};

/// What the checks and the chart need of the products of a plan.
struct PlanProducts
{
    Survey found;
    /// Every product lies between the ends of these bits; beyond a span no
    /// band has, the marks come from the written list instead.
    MarkBits marks;
    bool marked = false;
    /// Set where the products were written on the raster instead.
    std::optional<RasterSets> raster;
};

/// Bits from the lowest to the highest product, with the zone close to the
/// planned frequencies marked; false where they would span too much.
bool prepareMarks(const PlanLayout& l, bool imd5, MarkBits& marks)
{
    if (l.analogKHz.size() < 2)
        return false;
    const auto [lo, hi] = std::minmax_element(l.analogKHz.begin(), l.analogKHz.end());
    const qint64 low = std::max<qint64>(1, imd5 ? 3 * *lo - 2 * *hi : 2 * *lo - *hi);
    const qint64 high = imd5 ? 3 * *hi - 2 * *lo : 2 * *hi - *lo;
    constexpr qint64 kMostMarkedKHz = qint64(1) << 28;
    if (*lo <= 0 || *hi >= kMostMarkedKHz || high - low >= kMostMarkedKHz)
        return false;
    marks = MarkBits(low, high);
    marks.markZone(l.frequencies, l.reach);
    return true;
}

/// The products are counted and their nearness to the channels found in
/// one enumeration, on the engine's threads for a large plan; the list
/// itself is written only when read.
PlanProducts surveyProducts(const PlanLayout& l, const Positions& at, bool imd5)
{
    const qsizetype n = qsizetype(l.analogKHz.size());
    const qsizetype gaps = at.size() + 1;
    PlanProducts out{Survey(gaps, qsizetype(l.slots.size())), {}, false};
    out.marked = prepareMarks(l, imd5, out.marks);
    if (n < 2)
        return out;
    const int threads = EnginePool::hardwareThreads();
    const qint64 work = qint64(n) * n * n;
    const qsizetype parts = work < (qint64(1) << 18) ? 1 : std::min<qsizetype>(n, 4 * qsizetype(threads));
    std::vector<std::optional<Survey>> part(static_cast<std::size_t>(parts));
    auto surveyPart = [&](qsizetype k) {
        Survey& mine = part[std::size_t(k)].emplace(gaps, qsizetype(l.slots.size()));
        survey(l.analogKHz.data(), n, imd5, k * n / parts, (k + 1) * n / parts, at, l.slots, l.firstSlot,
               l.reach, out.marks, parts > 1, mine);
    };
    if (parts == 1)
        surveyPart(0);
    else
        EnginePool::shared().parallelFor(parts, threads - 1, surveyPart);
    for (const std::optional<Survey>& s : part)
        out.found.add(*s);
    return out;
}

/// The lattice every analogue carrier of a plan lies on and the range its
/// products span, in kHz and in places of the lattice.
struct ProductRaster
{
    Lattice lattice;
    qint64 lowKHz = 0;
    qint64 highKHz = 0;
    quint64 places = 0;        ///< of the lattice from lowKHz to highKHz
    quint64 carrierPlaces = 0; ///< of the lattice from the lowest carrier to the highest
};

/// Nothing where the products are not written on a raster: fewer than two
/// analogue carriers, one at or below 0 kHz, or a span beyond any band.
std::optional<ProductRaster> productRaster(const std::vector<qint64>& analog, bool imd5)
{
    if (analog.size() < 2)
        return std::nullopt;
    const auto [lo, hi] = std::minmax_element(analog.begin(), analog.end());
    constexpr qint64 kMostKHz = qint64(1) << 40;
    if (*lo <= 0 || *hi >= kMostKHz)
        return std::nullopt;
    qint64 step = 0;
    for (const qint64 f : analog)
        step = std::gcd(step, f - *lo);
    step = std::max<qint64>(step, 1);
    ProductRaster r;
    r.lattice = {*lo % step, step};
    r.lowKHz = std::max<qint64>(1, imd5 ? 3 * *lo - 2 * *hi : 2 * *lo - *hi);
    r.highKHz = imd5 ? 3 * *hi - 2 * *lo : 2 * *hi - *lo;
    r.places = quint64(r.highKHz - r.lowKHz) / quint64(step) + 1;
    r.carrierPlaces = quint64(*hi - *lo) / quint64(step) + 1;
    // Each set is one run of words over what it spans: a few MB at most.
    constexpr quint64 kMostPlaces = quint64(1) << 24;
    if (r.places > kMostPlaces)
        return std::nullopt;
    return r;
}

/// Whether writing the products on the raster costs less than enumerating
/// them. An enumerated product costs about what ten words moved do, and a
/// value inserted what six do; on the raster each carrier moves the pair
/// sets (two to four times the carriers' span, five of them with fifth
/// order) and inserts its pairs with the carriers before it.
bool rasterIsCheaper(const ProductRaster& r, qsizetype carriers, bool imd5)
{
    const qint64 n = carriers;
    const qint64 enumerated = n * (n - 1) * ((imd5 ? 3 : 1) * (n - 2) / 2 + (imd5 ? 2 : 1));
    const qint64 moved = n * (imd5 ? 14 : 4) * qint64(r.carrierPlaces / 64 + 1);
    const qint64 inserted = n * (n - 1) / 2 * (imd5 ? 13 : 4);
    return 10 * enumerated > moved + 6 * inserted;
}

/// How many products above 0 forEachProduct() gives for these carriers
/// (each above 0): every product of each kind less those at or below 0,
/// counted over the carriers sorted, never given.
qint64 productCount(std::vector<qint64> kHz, bool imd5)
{
    const qint64 n = qint64(kHz.size());
    std::sort(kHz.begin(), kHz.end());
    const qint64 pairs = n * (n - 1);
    qint64 count = pairs + pairs * (n - 2) / 2 + (imd5 ? pairs + pairs * (n - 2) : 0);
    if (n < 2 || (imd5 ? 3 * kHz.front() - 2 * kHz.back() : 2 * kHz.front() - kHz.back()) > 0)
        return count;
    // How many carriers lie at or above x, from `from` on: the x asked
    // about rise with the second carrier.
    auto atLeast = [&kHz, n](qint64 x, qsizetype& from) {
        while (from < n && kHz[std::size_t(from)] < x)
            ++from;
        return n - from;
    };
    // 2A − B ≤ 0: B ≥ 2A, another carrier than A.
    qint64 twice = 0;
    qsizetype from = 0;
    for (qsizetype a = 0; a < n; ++a)
        twice += atLeast(2 * kHz[std::size_t(a)], from);
    count -= twice;
    // A + B − C ≤ 0: C ≥ A + B, another carrier than both; each pair once.
    for (qsizetype a = 0; a < n; ++a) {
        from = 0;
        for (qsizetype b = a + 1; b < n; ++b)
            count -= atLeast(kHz[std::size_t(a)] + kHz[std::size_t(b)], from);
    }
    if (!imd5)
        return count;
    // 3A − 2B ≤ 0: 2B ≥ 3A.
    from = 0;
    for (qsizetype a = 0; a < n; ++a)
        count -= atLeast((3 * kHz[std::size_t(a)] + 1) / 2, from);
    // 2A + B − 2C ≤ 0: 2C ≥ 2A + B. C is never A, and it is B exactly where
    // B ≥ 2A: those were counted above as 2A − B ≤ 0.
    for (qsizetype a = 0; a < n; ++a) {
        from = 0;
        for (qsizetype b = 0; b < n; ++b) {
            if (b != a)
                count -= atLeast((2 * kHz[std::size_t(a)] + kHz[std::size_t(b)] + 1) / 2, from);
        }
    }
    return count + twice;
}

/// The products of the carriers that fall on one frequency, in the order
/// forEachProduct() gives them: only the first few are named in a check.
/// Whether a carrier can be the first of such a product is asked of the
/// pair sets first, so a frequency costs a look at each carrier and a walk
/// over the others only for the carriers that can be. Carriers are found by
/// their place on the raster, counted from the lowest.
class TermsAt
{
public:
    TermsAt(const std::vector<qint64>& kHz, const PairSets<DenseKHzSet>& pairs, const ProductRaster& r,
            bool imd5)
        : m_kHz(kHz)
        , m_pairs(pairs)
        , m_imd5(imd5)
        , m_lowest(*std::min_element(kHz.begin(), kHz.end()))
        , m_step(r.lattice.step)
        , m_first(std::size_t(r.carrierPlaces), -1)
        , m_next(kHz.size(), -1)
    {
        m_place.reserve(kHz.size());
        for (const qint64 f : kHz)
            m_place.push_back((f - m_lowest) / m_step);
        for (std::size_t i = kHz.size(); i-- > 0;) {
            m_next[i] = m_first[std::size_t(m_place[i])];
            m_first[std::size_t(m_place[i])] = qint32(i);
        }
    }

    /// Up to `most` products on kHz (on the raster), the first ones.
    [[nodiscard]] std::vector<ProductTerm> first(qint64 kHz, int most) const
    {
        std::vector<ProductTerm> out;
        const qint64 p = (kHz - m_lowest) / m_step;
        const qsizetype n = qsizetype(m_kHz.size());
        for (qsizetype a = 0; a < n && int(out.size()) < most; ++a) {
            const qint64 A = m_kHz[std::size_t(a)];
            const qint64 pa = m_place[std::size_t(a)];
            const bool may = at(2 * pa - p) >= 0 || (m_imd5 && at(half(3 * pa - p)) >= 0) ||
                             m_pairs.diff.contains(kHz - A) ||
                             (m_imd5 && m_pairs.diff2.contains(kHz - 2 * A));
            if (may)
                termsOf(a, kHz, p, most, out);
        }
        return out;
    }

private:
    /// Those whose first carrier is a, in order: for each second carrier
    /// its two-carrier products, then its three-carrier ones by the third.
    void termsOf(qsizetype a, qint64 kHz, qint64 p, int most, std::vector<ProductTerm>& out) const
    {
        const qsizetype n = qsizetype(m_kHz.size());
        const qint64 pa = m_place[std::size_t(a)];
        auto put = [&](ProductTerm::Kind kind, qsizetype b, qsizetype c) {
            out.push_back({kHz, qint32(a), qint32(b), qint32(c), kind});
            return int(out.size()) >= most;
        };
        for (qsizetype b = 0; b < n; ++b) {
            if (b == a)
                continue;
            const qint64 pb = m_place[std::size_t(b)];
            if (2 * pa - pb == p && put(ProductTerm::twoA_B, b, 0))
                return;
            if (m_imd5 && 3 * pa - 2 * pb == p && put(ProductTerm::threeA_twoB, b, 0))
                return;
            // The third carriers of A + B − C (a < b) and 2A + B − 2C, merged
            // by index.
            qint32 third = a < b ? at(pa + pb - p) : -1;
            qint32 fifth = m_imd5 ? at(half(2 * pa + pb - p)) : -1;
            while (third >= 0 || fifth >= 0) {
                const qint32 c = third < 0 ? fifth : fifth < 0 ? third : std::min(third, fifth);
                const bool other = c != a && c != b;
                if (third == c) {
                    third = m_next[std::size_t(c)];
                    if (other && put(ProductTerm::A_B_C, b, c))
                        return;
                }
                if (fifth == c) {
                    fifth = m_next[std::size_t(c)];
                    if (other && put(ProductTerm::twoA_B_twoC, b, c))
                        return;
                }
            }
        }
    }

    /// x / 2 for an even x; a place no carrier has for an odd one.
    static qint64 half(qint64 x) { return x % 2 == 0 ? x / 2 : -1; }
    /// The first carrier (by index) at a place; −1 for none.
    [[nodiscard]] qint32 at(qint64 place) const
    {
        return quint64(place) < quint64(m_first.size()) ? m_first[std::size_t(place)] : -1;
    }

    const std::vector<qint64>& m_kHz;
    const PairSets<DenseKHzSet>& m_pairs;
    const bool m_imd5;
    const qint64 m_lowest;
    const qint64 m_step;
    std::vector<qint64> m_place; ///< by carrier
    std::vector<qint32> m_first; ///< by place: the first carrier there, −1 for none
    std::vector<qint32> m_next;  ///< by carrier: the next one at its place, −1 for none
};

/// The products of the plan's analogue carriers on their raster: each
/// frequency a product falls on once per order, written a word at a time
/// from the pair sets as a carrier is added (PairSets), and their number
/// counted. Only the first products close to a channel are looked for
/// among the carriers, for the checks to name.
PlanProducts surveyOnRaster(const PlanLayout& l, const ProductRaster& r, bool imd5)
{
    PlanProducts out{Survey(0, qsizetype(l.slots.size())), {}, false};
    RasterSets& sets = out.raster.emplace();
    const Lattice at = r.lattice;
    sets.third.setLattice(at);
    sets.fifth.setLattice(at);
    sets.any.setLattice(at);
    sets.pairs.setLattice(at.origin, at.step);
    std::vector<qint64> before;
    before.reserve(l.analogKHz.size());
    for (const qint64 x : l.analogKHz) {
        sets.pairs.add(before, x, imd5, sets.third, sets.fifth, r.lowKHz, r.highKHz, r.places);
        before.push_back(x);
    }
    sets.any.insertShifted(sets.third, 0, r.lowKHz, r.highKHz);
    sets.any.insertShifted(sets.fifth, 0, r.lowKHz, r.highKHz);
    out.found.count = productCount(l.analogKHz, imd5);

    // The first products closer to each channel than its IMD spacing, in
    // the order of the list: frequency by frequency from the lowest, each
    // frequency's own first ones found once.
    const TermsAt terms(l.analogKHz, sets.pairs, r, imd5);
    std::unordered_map<qint64, std::vector<ProductTerm>> firstAt;
    const qsizetype n = qsizetype(l.analogKHz.size());
    for (qsizetype s = 0; s < qsizetype(l.slots.size()); ++s) {
        const Planned& slot = l.slots[std::size_t(s)];
        if (slot.imd <= 0)
            continue;
        sets.any.anyIn(slot.kHz - slot.imd + 1, slot.kHz + slot.imd - 1, [&](qint64 p) {
            auto it = firstAt.find(p);
            if (it == firstAt.end())
                it = firstAt.emplace(p, terms.first(p, Survey::kShown)).first;
            for (const ProductTerm& t : it->second)
                out.found.offer(s, CloseProduct{t, enumerationKey(n, t)});
            return out.found.closeCount[std::size_t(s)] == Survey::kShown;
        });
    }
    return out;
}

/// The distance from every planned frequency to its nearest product. Only
/// a product nearer than the cap of a margin plus the IMD spacing can lower
/// a margin, so the bits are read no further.
std::vector<qint64> nearestProducts(const Context& ctx, const PlanLayout& l, const Positions& at,
                                    const PlanProducts& p)
{
    if (!p.marked && !p.raster)
        return nearestDistances(at, p.found);
    std::vector<qint64> nearest;
    nearest.reserve(l.frequencies.size());
    const qint64 limit = 5000 + std::max<qint64>({ctx.analogIMD, ctx.digitalIMD, 0});
    for (const qint64 q : l.frequencies) {
        if (!p.raster) {
            nearest.push_back(p.marks.nearestWithin(q, limit));
            continue;
        }
        const qint64 d = p.raster->any.distanceWithin(q, limit);
        nearest.push_back(d > limit ? kMax : d);
    }
    return nearest;
}

/// The list of the products, written when first read, and the chart's marks.
void writeProducts(Evaluation& out, const PlanLayout& l, bool imd5, const PlanProducts& p)
{
    out.products = IMDProductList(qsizetype(p.found.count),
                                  [named = l.named, imd5] { return sortedLabeledProducts(named, imd5); });
    if (p.raster) {
        // Ascending, the third order first where both fall on one frequency.
        std::vector<qint64> third;
        std::vector<qint64> fifth;
        p.raster->third.forEach([&third](qint64 kHz) { third.push_back(kHz); });
        p.raster->fifth.forEach([&fifth](qint64 kHz) { fifth.push_back(kHz); });
        out.marks = QList<IMDProduct>(qsizetype(third.size() + fifth.size()));
        IMDProduct* next = out.marks.data();
        auto t = third.cbegin();
        auto f = fifth.cbegin();
        while (t != third.cend() || f != fifth.cend()) {
            if (f == fifth.cend() || (t != third.cend() && *t <= *f)) {
                next->kHz = *t++;
                next->order = 3;
            } else {
                next->kHz = *f++;
                next->order = 5;
            }
            ++next;
        }
        return;
    }
    if (p.marked) {
        out.marks = p.marks.marks();
        return;
    }
    if (p.found.count == 0)
        return;
    for (const IMDProduct& product : out.products)
        out.marks.append(IMDProduct{product.kHz, product.order, {}});
    const auto byMark = [](const IMDProduct& a, const IMDProduct& b) {
        return a.kHz != b.kHz ? a.kHz < b.kHz : a.order < b.order;
    };
    std::sort(out.marks.begin(), out.marks.end(), byMark);
    out.marks.erase(std::unique(out.marks.begin(), out.marks.end()), out.marks.end());
}

/// The check of each planned channel: where it lies, and how far it is
/// from the channels near it, the products, the scan's hot points and the
/// exclusions. Each lowers the margin and says what is wrong.
class RowChecks
{
public:
    RowChecks(const Context& ctx, const CoordInput& input, const PlanLayout& l, const PlanProducts& p,
              std::vector<qint64> nearest)
        : m_ctx(ctx)
        , m_input(input)
        , m_layout(l)
        , m_products(p)
        , m_nearest(std::move(nearest))
        , m_classes(ctx)
        , m_english(AppLanguage::current() == AppLanguage::en)
        , m_noFrequency(L("Sobivat sagedust ei leitud", "No suitable frequency found"))
    {
        m_classOf.reserve(std::size_t(input.channels.size()));
        for (const CoordChannel& c : input.channels)
            m_classOf.push_back(m_classes.classOf(c.technology, c.rule));
    }

    [[nodiscard]] CoordRowCheck check(qsizetype ci)
    {
        const CoordChannel& c = m_input.channels[ci];
        if (!m_layout.planned[std::size_t(ci)])
            return CoordRowCheck{std::nullopt, std::nullopt, {m_noFrequency}};
        Row row{*m_layout.planned[std::size_t(ci)]};
        checkPlace(c, row);
        checkSpacing(ci, row);
        checkProducts(c, m_layout.slotOf[std::size_t(ci)], row);
        checkHotPoint(row);
        checkExclusions(row);
        return CoordRowCheck{row.f, row.margin, row.warnings};
    }

private:
    struct Row
    {
        qint64 f;
        qint64 margin = 5000;
        QStringList warnings;
    };

    /// Inside the device's tuning range, the licence and no avoided TV channel.
    void checkPlace(const CoordChannel& c, Row& row) const
    {
        const qint64 f = row.f;
        if (f < c.tuningMinKHz || f > c.tuningMaxKHz) {
            row.warnings << L("Väljaspool seadme häälestusala", "Outside the device tuning range");
            row.margin = -1;
        }
        const QList<KHzRange>& allowed = m_input.allowed;
        if (!allowed.isEmpty() && std::none_of(allowed.cbegin(), allowed.cend(),
                                               [f](const KHzRange& r) { return r.contains(f); })) {
            row.warnings << L("Väljaspool litsentsi lubatud ala", "Outside the allowed licence zone");
            row.margin = std::min<qint64>(row.margin, -1);
        }
        qint64 tv = 0;
        if (isAvoidedTV(f, m_input.settings.avoidTV, &tv)) {
            row.warnings << (m_english ? QStringLiteral("TV channel %1 is on the avoid list").arg(tv)
                                       : QStringLiteral("TV-kanal %1 on vältimise nimekirjas").arg(tv));
            row.margin = std::min<qint64>(row.margin, -1);
        }
    }

    /// Only a channel nearer than the cap of a margin plus the widest
    /// spacing the channel needs can lower it or be too close; they are
    /// named in the input's order.
    void checkSpacing(qsizetype ci, Row& row)
    {
        const std::vector<Planned>& slots = m_layout.slots;
        const CoordChannel& c = m_input.channels[ci];
        const qint64 f = row.f;
        const qsizetype me = m_layout.slotOf[std::size_t(ci)];
        const qint64 window = 5000 + m_classes.reach(m_classOf[std::size_t(ci)]);
        m_near.clear();
        for (qsizetype s = me + 1; s < qsizetype(slots.size()) && slots[std::size_t(s)].kHz - f < window; ++s)
            m_near.push_back(slots[std::size_t(s)].channel);
        for (qsizetype s = me - 1; s >= 0 && f - slots[std::size_t(s)].kHz < window; --s)
            m_near.push_back(slots[std::size_t(s)].channel);
        std::sort(m_near.begin(), m_near.end());
        for (const qsizetype di : m_near) {
            const CoordChannel& d = m_input.channels[di];
            if (d.id == c.id)
                continue;
            const qint64 D = std::abs(f - *m_layout.planned[std::size_t(di)]);
            const qint64 R = m_classes.required(m_classOf[std::size_t(ci)], m_classOf[std::size_t(di)]);
            row.margin = std::min(row.margin, D - R);
            if (D < R) {
                const QString who = d.systemTitle() + QLatin1Char(' ') + displayName(d);
                row.warnings << (m_english ? QStringLiteral("Too close: %1 (%2 MHz, %3 needed)")
                                                 .arg(who, distanceText(D), distanceText(R))
                                           : QStringLiteral("Liiga lähedal: %1 (%2 MHz, vaja %3)")
                                                 .arg(who, distanceText(D), distanceText(R)));
            }
        }
    }

    /// The nearest product against the channel's IMD spacing, and the first
    /// products closer than it named by their formulas.
    void checkProducts(const CoordChannel& c, qsizetype slot, Row& row)
    {
        const Survey& found = m_products.found;
        if (found.count == 0)
            return;
        const qint64 I = m_ctx.imdSpacing(c.technology);
        const qint64 d = m_nearest[std::size_t(m_layout.slots[std::size_t(slot)].position)];
        row.margin = std::min(row.margin, d - I);
        if (d >= I)
            return;
        if (!m_pieces)
            m_pieces.emplace(m_layout.named);
        const auto joined = [](const auto&... p) -> QString { return (QString() + ... + p); };
        for (int i = 0; i < found.closeCount[std::size_t(slot)]; ++i) {
            const ProductTerm& t = found.close[std::size_t(slot)][std::size_t(i)].term;
            const bool third = t.kind == ProductTerm::twoA_B || t.kind == ProductTerm::A_B_C;
            const QString formula = m_pieces->apply(t, joined);
            row.warnings << QStringLiteral("IMD%1 %2 · %3 MHz")
                                .arg(QString::number(third ? 3 : 5), formula,
                                     distanceText(std::abs(t.kHz - row.f)));
        }
    }

    void checkHotPoint(Row& row) const
    {
        const auto h = nearestPoint(m_input.hot, row.f);
        if (!h)
            return;
        const qint64 D = std::abs(h->kHz - row.f);
        row.margin = std::min(row.margin, D - kHotPointSpacingKHz);
        if (D < kHotPointSpacingKHz) {
            const QString level = QString::asprintf("%.0f", h->dBm);
            row.warnings << (m_english ? QStringLiteral("Scan shows a signal of %1 dBm").arg(level)
                                       : QStringLiteral("Skaneeringus signaal %1 dBm").arg(level));
        }
    }

    void checkExclusions(Row& row) const
    {
        const qint64 f = row.f;
        for (const CoordExclusion& e : m_input.exclusions) {
            if (e.lowKHz <= f && f <= e.highKHz) {
                // Only a Zadezavu RF channel is named as one; every other
                // range speaks for itself through its label.
                row.warnings << (e.kind == CoordExclusionKind::zadezavuRF
                                     ? L("Zadezavu RF-kanali alas: ", "Inside a Zadezavu RF Channel: ") +
                                           e.label
                                     : e.label);
                row.margin = std::min(row.margin, -std::max(f - e.lowKHz, e.highKHz - f) - 1);
            } else {
                row.margin = std::min(row.margin, f < e.lowKHz ? e.lowKHz - f : f - e.highKHz);
            }
        }
    }

    const Context& m_ctx;
    const CoordInput& m_input;
    const PlanLayout& m_layout;
    const PlanProducts& m_products;
    const std::vector<qint64> m_nearest; ///< by position
    SpacingClasses m_classes;
    std::vector<int> m_classOf; ///< by channel
    std::vector<qsizetype> m_near;
    /// The formulas' pieces, made for the first row that names a product.
    std::optional<FormulaPieces> m_pieces;
    const bool m_english;
    const QString m_noFrequency;
};

} // namespace

Evaluation evaluate(const CoordPlan& plan, const CoordInput& input)
{
    return detail::evaluate(plan, input, ProductSurvey::cheaper);
}

Evaluation detail::evaluate(const CoordPlan& plan, const CoordInput& input, ProductSurvey way)
{
    const Context ctx(input);
    const bool imd5 = input.settings.imd5;
    const PlanLayout layout = layOut(plan, input, ctx);
    const Positions at(layout.frequencies);
    const std::optional<ProductRaster> raster =
        way == ProductSurvey::everyProduct ? std::nullopt : productRaster(layout.analogKHz, imd5);
    const bool onRaster = raster && (way == ProductSurvey::onRaster ||
                                     rasterIsCheaper(*raster, qsizetype(layout.analogKHz.size()), imd5));
    const PlanProducts products =
        onRaster ? surveyOnRaster(layout, *raster, imd5) : surveyProducts(layout, at, imd5);

    Evaluation out;
    writeProducts(out, layout, imd5, products);
    RowChecks rows(ctx, input, layout, products, nearestProducts(ctx, layout, at, products));
    for (qsizetype ci = 0; ci < input.channels.size(); ++ci)
        out.checks.insert(input.channels[ci].id, rows.check(ci));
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
