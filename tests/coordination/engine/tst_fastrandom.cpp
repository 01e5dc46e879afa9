#include "coordination/engine/FastRandom.h"

#include <QTest>
#include <algorithm>
#include <numeric>
#include <random>

using FrequencyCoordinator::detail::FastRandom;

class TestFastRandom : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A pass's draws decide its plan: the generator must give the library's
    // numbers, its bounded draws the library distribution's, and a shuffle
    // with it the library generator's order.
    void drawsWhatTheLibraryDraws_data()
    {
        QTest::addColumn<quint64>("seed");
        QTest::addColumn<qint64>("range");
        QTest::newRow("zero seed, jitter") << quint64(0) << qint64(301);
        QTest::newRow("mixed seed, stride") << quint64(0x9e3779b97f4a7c15ULL) << qint64(4);
        QTest::newRow("all bits, one value") << ~quint64(0) << qint64(1);
        QTest::newRow("huge range") << quint64(20261217) << (qint64(1) << 62) + 12345;
    }
    void drawsWhatTheLibraryDraws()
    {
        QFETCH(quint64, seed);
        QFETCH(qint64, range);
        FastRandom fast(seed);
        std::mt19937_64 library(seed);
        // Past two refills of the state.
        for (int i = 0; i < 1000; ++i)
            QCOMPARE(quint64(fast()), quint64(library()));
        for (int i = 0; i < 1000; ++i)
            QCOMPARE(fast.below(quint64(range)),
                     std::uniform_int_distribution<qint64>(0, range - 1)(library));
        std::vector<int> a(500);
        std::iota(a.begin(), a.end(), 0);
        std::vector<int> b = a;
        std::shuffle(a.begin(), a.end(), fast);
        std::shuffle(b.begin(), b.end(), library);
        QCOMPARE(a, b);
        QCOMPARE(quint64(fast()), quint64(library()));
    }
};

QTEST_GUILESS_MAIN(TestFastRandom)
#include "tst_fastrandom.moc"
