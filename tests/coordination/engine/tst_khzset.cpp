#include "coordination/engine/KHzSet.h"

#include <QTest>
#include <algorithm>
#include <random>
#include <set>

using FrequencyCoordinator::detail::KHzSet;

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
};

QTEST_GUILESS_MAIN(TestKHzSet)
#include "tst_khzset.moc"
