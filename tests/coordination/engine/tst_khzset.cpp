#include "coordination/engine/DenseKHzSet.h"
#include "coordination/engine/KHzSet.h"

#include <QTest>
#include <algorithm>
#include <random>
#include <set>
#include <type_traits>

using FrequencyCoordinator::detail::DenseKHzSet;
using FrequencyCoordinator::detail::KHzSet;
using FrequencyCoordinator::detail::Lattice;
using FrequencyCoordinator::detail::LatticeKHzSet;

namespace {

/// The questions KHzSet answers, asked of a std::set.
struct PlainSet
{
    std::set<qint64> values;

    std::optional<qint64> firstIn(qint64 from, qint64 to) const
    {
        const auto it = values.lower_bound(from);
        return it != values.end() && *it <= to ? std::optional(*it) : std::nullopt;
    }
    std::optional<qint64> lastIn(qint64 from, qint64 to) const
    {
        auto it = values.upper_bound(from);
        if (it == values.begin())
            return std::nullopt;
        --it;
        return *it >= to ? std::optional(*it) : std::nullopt;
    }
    qint64 distanceWithin(qint64 kHz, qint64 reach) const
    {
        qint64 best = reach + 1;
        for (const qint64 v : values)
            best = std::min(best, std::abs(v - kHz));
        return best;
    }
    qint64 count(qint64 lo, qint64 hi) const
    {
        return qint64(std::distance(values.lower_bound(lo), values.upper_bound(hi)));
    }
};

/// Every value of `from` moved by shift into [lo, hi] of a set that holds a
/// few values already, against the same done value by value.
template<class Set> void checkInsertShifted(qint64 step, qint64 shift, qint64 lo, qint64 hi)
{
    // The source on the lattice through 0, the target on the one its
    // values are moved onto.
    std::mt19937_64 g{quint64(shift)};
    Set from;
    Set into;
    if constexpr (!std::is_same_v<Set, KHzSet>) {
        from.setLattice({0, step});
        into.setLattice({shift, step});
    }
    std::set<qint64> expected;
    auto add = [&](qint64 v) {
        from.insert(v);
        if (v + shift >= lo && v + shift <= hi)
            expected.insert(v + shift);
    };
    for (int i = 0; i < 5000; ++i)
        add(step * std::uniform_int_distribution<qint64>(-8000, 12000)(g));
    // Every value for 200 places either side of each end of the range.
    for (const qint64 end : {lo, hi}) {
        const qint64 at = (end - shift) / step;
        for (qint64 k = at - 200; k <= at + 200; ++k)
            add(k * step);
    }
    // Values already there stay.
    for (const qint64 k : {-3, 0, 17}) {
        const qint64 v = shift + ((lo + hi) / 2 - shift) / step * step + k * step;
        into.insert(v);
        expected.insert(v);
    }
    into.insertShifted(from, shift, lo, hi);
    std::vector<qint64> got;
    into.anyIn(std::numeric_limits<qint64>::min() / 4, std::numeric_limits<qint64>::max() / 4,
               [&got](qint64 v) {
                   got.push_back(v);
                   return false;
               });
    QCOMPARE(got, std::vector<qint64>(expected.begin(), expected.end()));
    QCOMPARE(into.lowest(), *expected.begin());
    QCOMPARE(into.highest(), *expected.rbegin());
}

} // namespace

class TestKHzSet : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void answersAsASortedSetDoes_data()
    {
        QTest::addColumn<QList<qint64>>("values");
        QTest::newRow("empty") << QList<qint64>{};
        // Word, page and sign boundaries: 64 and 4096 kHz, and 0.
        QTest::newRow("edges of words and pages")
            << QList<qint64>{0, 63, 64, 127, 4095, 4096, 4097, 8191, 8192, -1, -64, -65, -4096, -4097};
        QTest::newRow("repeated values") << QList<qint64>{600000, 600000, 600025, 600025, 600025};
        // Pages too far apart for one directory go to the hash.
        QTest::newRow("far-flung values") << QList<qint64>{
            470000, 470001, qint64(1) << 40, (qint64(1) << 40) + 4096, -(qint64(1) << 41), 1};
    }
    void answersAsASortedSetDoes()
    {
        QFETCH(QList<qint64>, values);
        KHzSet set;
        PlainSet plain;
        // A set used before and cleared must not remember anything.
        for (const qint64 v : {qint64(5), qint64(600010), qint64(1) << 40})
            set.insert(v);
        set.clear();
        QVERIFY(set.isEmpty());
        for (const qint64 v : values) {
            set.insert(v);
            plain.values.insert(v);
        }
        QCOMPARE(set.isEmpty(), values.isEmpty());
        if (!values.isEmpty()) {
            QCOMPARE(set.lowest(), *plain.values.begin());
            QCOMPARE(set.highest(), *plain.values.rbegin());
        }
        // Probes at every value, beside it, and between the values.
        std::vector<qint64> probes{-5000, 0, 1, 2000, 600012, 4096 * 3 + 17};
        for (const qint64 v : values) {
            for (const qint64 d : {-4097, -65, -64, -1, 0, 1, 63, 64, 4096})
                probes.push_back(v + d);
        }
        for (const qint64 p : probes) {
            QCOMPARE(set.contains(p), plain.values.count(p) == 1);
            for (const qint64 reach : {0, 1, 63, 100, 1100, 9000}) {
                QCOMPARE(set.firstIn(p, p + reach), plain.firstIn(p, p + reach));
                QCOMPARE(set.lastIn(p, p - reach), plain.lastIn(p, p - reach));
                QCOMPARE(set.distanceWithin(p, reach), plain.distanceWithin(p, reach));
                QCOMPARE(set.count(p - reach, p + reach), plain.count(p - reach, p + reach));
            }
        }
    }

    void agreesOnRandomProducts()
    {
        // Products of a crowded band: dense runs, gaps, negative values.
        std::mt19937_64 g(74);
        KHzSet set;
        PlainSet plain;
        for (int i = 0; i < 3000; ++i) {
            const qint64 v = std::uniform_int_distribution<qint64>(-20000, 300000)(g);
            set.insert(v);
            plain.values.insert(v);
        }
        for (int i = 0; i < 2000; ++i) {
            const qint64 p = std::uniform_int_distribution<qint64>(-30000, 310000)(g);
            const qint64 reach = std::uniform_int_distribution<qint64>(0, 1200)(g);
            QCOMPARE(set.distanceWithin(p, reach), plain.distanceWithin(p, reach));
            QCOMPARE(set.count(p - reach, p + reach), plain.count(p - reach, p + reach));
        }
        // anyIn() visits the values of a range in order and stops when asked.
        std::vector<qint64> seen;
        QVERIFY(set.anyIn(1000, 60000, [&seen](qint64 v) {
            seen.push_back(v);
            return seen.size() == 5;
        }));
        const std::vector<qint64> expected(plain.values.lower_bound(1000),
                                           std::next(plain.values.lower_bound(1000), 5));
        QCOMPARE(seen, expected);
    }

    // A walk over the whole set meets every value once, ascending: across
    // words and pages, below zero, in pages far from the rest and on a
    // lattice; the span it walks runs from the lowest place to the highest.
    void forEachWalksEveryValueInOrder_data()
    {
        QTest::addColumn<QList<qint64>>("values");
        QTest::addColumn<qint64>("step");
        QTest::newRow("empty") << QList<qint64>{} << qint64(1);
        QTest::newRow("edges of words and pages")
            << QList<qint64>{0, 63, 64, 127, 4095, 4096, 4097, 8191, 8192, -1, -64, -65, -4096, -4097}
            << qint64(1);
        QTest::newRow("far-flung values")
            << QList<qint64>{470000, 470001, qint64(1) << 40, (qint64(1) << 40) + 4096, -(qint64(1) << 41), 1}
            << qint64(1);
        QTest::newRow("25 kHz raster")
            << QList<qint64>{470000, 470025, 470025, 471600, 600000, 469975} << qint64(25);
    }
    void forEachWalksEveryValueInOrder()
    {
        QFETCH(QList<qint64>, values);
        QFETCH(qint64, step);
        LatticeKHzSet set;
        set.setLattice({0, step});
        std::set<qint64> plain;
        for (const qint64 v : values) {
            set.insert(v);
            plain.insert(v);
        }
        std::vector<qint64> seen;
        set.forEach([&seen](qint64 v) { seen.push_back(v); });
        QCOMPARE(seen, std::vector<qint64>(plain.begin(), plain.end()));
        QCOMPARE(set.placeSpan(), plain.empty() ? 0 : (*plain.rbegin() - *plain.begin()) / step + 1);
    }

    // A set on a lattice holds only its values and answers for any
    // frequency, on the lattice or off it, as the plain set of those values.
    void answersOnALatticeAsASortedSetDoes_data()
    {
        QTest::addColumn<qint64>("origin");
        QTest::addColumn<qint64>("step");
        QTest::newRow("25 kHz raster") << qint64(470000) << qint64(25);
        // An origin below zero and one past the step are taken modulo it.
        QTest::newRow("origin below zero") << qint64(-13) << qint64(25);
        QTest::newRow("origin past the step") << qint64(7) << qint64(5);
        QTest::newRow("a step longer than a word") << qint64(3) << qint64(97);
    }
    void answersOnALatticeAsASortedSetDoes()
    {
        QFETCH(qint64, origin);
        QFETCH(qint64, step);
        std::mt19937_64 g{quint64(step)};
        LatticeKHzSet set;
        set.insert(12);
        set.setLattice({origin, step});
        QVERIFY(set.isEmpty());
        PlainSet plain;
        for (int i = 0; i < 400; ++i) {
            const qint64 v = origin + step * std::uniform_int_distribution<qint64>(-3000, 12000)(g);
            set.insert(v);
            plain.values.insert(v);
        }
        QCOMPARE(set.lowest(), *plain.values.begin());
        QCOMPARE(set.highest(), *plain.values.rbegin());
        for (int i = 0; i < 3000; ++i) {
            const qint64 p = origin + std::uniform_int_distribution<qint64>(-3100 * step, 12100 * step)(g);
            const qint64 reach = std::uniform_int_distribution<qint64>(0, 40 * step)(g);
            QCOMPARE(set.contains(p), plain.values.count(p) == 1);
            QCOMPARE(set.firstIn(p, p + reach), plain.firstIn(p, p + reach));
            QCOMPARE(set.lastIn(p, p - reach), plain.lastIn(p, p - reach));
            QCOMPARE(set.distanceWithin(p, reach), plain.distanceWithin(p, reach));
            QCOMPARE(set.count(p - reach, p + reach), plain.count(p - reach, p + reach));
        }
    }

    // A dense set grows to what it is given, downwards and upwards, and
    // answers for any frequency as the plain set of its values; cleared, it
    // holds nothing and takes values again.
    void aDenseSetAnswersAsASortedSetDoes_data()
    {
        QTest::addColumn<qint64>("origin");
        QTest::addColumn<qint64>("step");
        QTest::newRow("every kHz") << qint64(0) << qint64(1);
        QTest::newRow("25 kHz raster") << qint64(470000) << qint64(25);
        QTest::newRow("origin below zero") << qint64(-13) << qint64(25);
        QTest::newRow("a step longer than a word") << qint64(3) << qint64(97);
    }
    void aDenseSetAnswersAsASortedSetDoes()
    {
        QFETCH(qint64, origin);
        QFETCH(qint64, step);
        std::mt19937_64 g{quint64(step) + 7};
        DenseKHzSet set;
        set.setLattice({origin, step});
        QVERIFY(set.isEmpty());
        QVERIFY(!set.contains(origin));
        QCOMPARE(set.distanceWithin(origin, 10), 11);
        set.insert(origin + 5 * step);
        set.clear();
        QVERIFY(set.isEmpty());
        QVERIFY(!set.contains(origin + 5 * step));
        PlainSet plain;
        // From the middle out, so that the words grow on both sides.
        for (int i = 0; i < 600; ++i) {
            const qint64 k = (i % 2 == 0 ? 1 : -1) * std::uniform_int_distribution<qint64>(0, 40 * i + 1)(g);
            const qint64 v = origin + step * k;
            set.insert(v);
            plain.values.insert(v);
        }
        QCOMPARE(set.lowest(), *plain.values.begin());
        QCOMPARE(set.highest(), *plain.values.rbegin());
        QCOMPARE(set.placeSpan(), (*plain.values.rbegin() - *plain.values.begin()) / step + 1);
        std::vector<qint64> seen;
        set.forEach([&seen](qint64 v) { seen.push_back(v); });
        QCOMPARE(seen, std::vector<qint64>(plain.values.begin(), plain.values.end()));
        for (int i = 0; i < 3000; ++i) {
            const qint64 p = origin + std::uniform_int_distribution<qint64>(-26000 * step, 26000 * step)(g);
            const qint64 reach = std::uniform_int_distribution<qint64>(0, 300 * step)(g);
            QCOMPARE(set.contains(p), plain.values.count(p) == 1);
            QCOMPARE(set.distanceWithin(p, reach), plain.distanceWithin(p, reach));
            std::vector<qint64> inRange;
            set.anyIn(p - reach, p + reach, [&inRange](qint64 v) {
                inRange.push_back(v);
                return inRange.size() == 4;
            });
            std::vector<qint64> expected(plain.values.lower_bound(p - reach),
                                         plain.values.upper_bound(p + reach));
            expected.resize(std::min<std::size_t>(expected.size(), 4));
            QCOMPARE(inRange, expected);
        }
    }

    // Every value of one set moved by a shift and kept where it lands in a
    // range: by any shift against the words and pages, into a set that
    // holds values already, on the lattice of both or on none. The range
    // cuts through runs of values at both ends.
    void insertShiftedMovesEveryValueIntoTheRange_data()
    {
        QTest::addColumn<qint64>("step");
        QTest::addColumn<qint64>("shift");
        QTest::addColumn<qint64>("lo");
        QTest::addColumn<qint64>("hi");
        QTest::newRow("by a whole page") << qint64(1) << qint64(4096) << qint64(-3000) << qint64(9001);
        QTest::newRow("by a word and a bit") << qint64(1) << qint64(65) << qint64(-5003) << qint64(4200);
        QTest::newRow("backwards") << qint64(1) << qint64(-70001) << qint64(-75003) << qint64(-60061);
        QTest::newRow("a range of one value") << qint64(1) << qint64(12345) << qint64(16445) << qint64(16445);
        QTest::newRow("nothing lands in the range")
            << qint64(1) << qint64(1) << qint64(900000) << qint64(1000000);
        QTest::newRow("on a 25 kHz lattice")
            << qint64(25) << qint64(470000) << qint64(400013) << qint64(575010);
        QTest::newRow("on a 25 kHz lattice, backwards")
            << qint64(25) << qint64(-940025) << qint64(-1000000) << qint64(-700000);
    }
    void insertShiftedMovesEveryValueIntoTheRange()
    {
        QFETCH(qint64, step);
        QFETCH(qint64, shift);
        QFETCH(qint64, lo);
        QFETCH(qint64, hi);
        checkInsertShifted<LatticeKHzSet>(step, shift, lo, hi);
        if (QTest::currentTestFailed())
            return;
        checkInsertShifted<DenseKHzSet>(step, shift, lo, hi);
        if (QTest::currentTestFailed())
            return;
        if (step == 1)
            checkInsertShifted<KHzSet>(step, shift, lo, hi);
    }
};

QTEST_GUILESS_MAIN(TestKHzSet)
#include "tst_khzset.moc"
