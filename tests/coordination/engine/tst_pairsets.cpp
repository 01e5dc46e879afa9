#include "coordination/engine/PairSets.h"

#include <QTest>
#include <limits>
#include <random>
#include <set>

using FrequencyCoordinator::detail::DenseKHzSet;
using FrequencyCoordinator::detail::KHzSet;
using FrequencyCoordinator::detail::LatticeKHzSet;
using FrequencyCoordinator::detail::PairSets;

namespace {

/// Every value of a set, ascending.
template<class Set> std::vector<qint64> valuesOf(const Set& set)
{
    std::vector<qint64> out;
    set.anyIn(std::numeric_limits<qint64>::min() / 4, std::numeric_limits<qint64>::max() / 4,
              [&out](qint64 v) {
                  out.push_back(v);
                  return false;
              });
    return out;
}

/// Carriers added one by one, crowded into a narrow band so that the sets
/// soon write pair by pair no more and then write a carrier's own pairs
/// from the carriers moved: the products kept in [low, high] by order, and
/// the pairs, against every product and pair counted plainly.
template<class Set> void checkPairSets(qint64 step, bool imd5, qint64 low, qint64 high)
{
    std::mt19937_64 g{quint64(step) * 2 + (imd5 ? 1 : 0)};
    const qint64 origin = 600000 + (step > 1 ? 10 : 0);
    PairSets<Set> pairs;
    Set third;
    Set fifth;
    if constexpr (!std::is_same_v<Set, KHzSet>) {
        pairs.setLattice(origin % step, step);
        third.setLattice({origin, step});
        fifth.setLattice({origin, step});
    }
    std::vector<qint64> carriers;
    // Some share a frequency: their differences are 0.
    for (int i = 0; i < 70; ++i)
        carriers.push_back(origin + step * std::uniform_int_distribution<qint64>(0, 60)(g));
    std::vector<qint64> before;
    for (const qint64 x : carriers) {
        const quint64 places = quint64(high - low) / quint64(step) + 1;
        pairs.add(before, x, imd5, third, fifth, low, high, places);
        before.push_back(x);
    }
    std::set<qint64> plainThird;
    std::set<qint64> plainFifth;
    std::set<qint64> diff;
    std::set<qint64> sum;
    auto keep = [&](std::set<qint64>& into, qint64 p) {
        if (p >= low && p <= high)
            into.insert(p);
    };
    const std::size_t n = carriers.size();
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = 0; j < n; ++j) {
            if (j == i)
                continue;
            const qint64 a = carriers[i];
            const qint64 b = carriers[j];
            keep(plainThird, 2 * a - b);
            diff.insert(a - b);
            if (i < j)
                sum.insert(a + b);
            if (imd5)
                keep(plainFifth, 3 * a - 2 * b);
            for (std::size_t k = 0; k < n; ++k) {
                if (k == i || k == j)
                    continue;
                keep(plainThird, a + b - carriers[k]);
                if (imd5)
                    keep(plainFifth, 2 * a + b - 2 * carriers[k]);
            }
        }
    }
    QCOMPARE(valuesOf(third), std::vector<qint64>(plainThird.begin(), plainThird.end()));
    QCOMPARE(valuesOf(fifth), std::vector<qint64>(plainFifth.begin(), plainFifth.end()));
    QCOMPARE(valuesOf(pairs.diff), std::vector<qint64>(diff.begin(), diff.end()));
    QCOMPARE(valuesOf(pairs.sum), std::vector<qint64>(sum.begin(), sum.end()));
    QVERIFY(PairSets<Set>::fromCarriers(qint64(n), imd5, pairs.once.placeSpan()));
    QVERIFY(PairSets<Set>::fromSets(qint64(n), imd5, quint64(high - low) / quint64(step) + 1));
}

} // namespace

class TestPairSets : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each kind of set, with fifth order and without, keeping every product
    // or only those of a range that cuts through them. By the last carrier
    // both ways of writing have been taken.
    void productsAndPairsAreThoseOfTheCarriers_data()
    {
        QTest::addColumn<QString>("set");
        QTest::addColumn<qint64>("step");
        QTest::addColumn<bool>("imd5");
        QTest::addColumn<qint64>("low");
        QTest::addColumn<qint64>("high");
        for (const char* set : {"every kHz", "lattice", "dense"}) {
            const qint64 step = QByteArray(set) == "every kHz" ? 1 : 25;
            for (const bool imd5 : {true, false}) {
                QTest::addRow("%s%s", set, imd5 ? "" : ", third order")
                    << QString::fromLatin1(set) << step << imd5 << qint64(590000) << qint64(610000);
            }
            QTest::addRow("%s, a range cut through", set)
                << QString::fromLatin1(set) << step << true << qint64(599013) << qint64(601007);
        }
    }
    void productsAndPairsAreThoseOfTheCarriers()
    {
        QFETCH(QString, set);
        QFETCH(qint64, step);
        QFETCH(bool, imd5);
        QFETCH(qint64, low);
        QFETCH(qint64, high);
        if (set == QLatin1String("every kHz"))
            checkPairSets<KHzSet>(step, imd5, low, high);
        else if (set == QLatin1String("lattice"))
            checkPairSets<LatticeKHzSet>(step, imd5, low, high);
        else
            checkPairSets<DenseKHzSet>(step, imd5, low, high);
    }
};

QTEST_GUILESS_MAIN(TestPairSets)
#include "tst_pairsets.moc"
