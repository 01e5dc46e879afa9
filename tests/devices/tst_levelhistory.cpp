#include "devices/LevelHistory.h"
#include "platform/SharedInstance.h"

#include <QTest>
#include <cmath>
#include <limits>

class TestLevelHistory : public QObject
{
    Q_OBJECT

    static const LevelHistory::Track& trackOf(const QString& key)
    {
        return *LevelHistory::shared().track(key);
    }
    static quint8 finePeak(const QString& key, double t)
    {
        const LevelRing& ring = trackOf(key).fine;
        return ring.peak.at(size_t(ring.position(qint64(std::floor(10 * t)))));
    }

private Q_SLOTS:
    void init() { SharedInstance<LevelHistory>::reset(); }
    void cleanup() { SharedInstance<LevelHistory>::reset(); }

    void quantise_data()
    {
        QTest::addColumn<std::optional<double>>("dbfs");
        QTest::addColumn<int>("code");
        using D = std::optional<double>;
        QTest::newRow("0") << D(0) << 255;
        QTest::newRow("+6") << D(6) << 255;
        QTest::newRow("-0.5") << D(-0.5) << 254;
        QTest::newRow("-10.25 rounds up") << D(-10.25) << 235;
        QTest::newRow("-127") << D(-127) << 1;
        QTest::newRow("-144") << D(-144) << 1;
        QTest::newRow("absent") << D() << 0;
        QTest::newRow("infinity") << D(std::numeric_limits<double>::infinity()) << 0;
        QTest::newRow("NaN") << D(std::numeric_limits<double>::quiet_NaN()) << 0;
    }
    void quantise()
    {
        QFETCH(std::optional<double>, dbfs);
        QFETCH(int, code);
        QCOMPARE(int(LevelRing::quantise(dbfs)), code);
    }

    void samplesMergeSkipAndClip()
    {
        LevelHistory& history = LevelHistory::shared();
        const QString key = QStringLiteral("d6000/R1/rx1");
        const double t = 800000000.0;
        history.record(key, -20, std::nullopt, false, t + 0.01);
        history.record(key, -0.5, -30, false, t + 0.06); // same tenth: the higher codes, the flags joined
        QCOMPARE(finePeak(key, t), LevelRing::quantise(-0.5));
        const LevelRing& fine = trackOf(key).fine;
        const qsizetype at = fine.position(qint64(std::floor(10 * t)));
        QCOMPARE(fine.rms.at(size_t(at)), LevelRing::quantise(-20)); // the first sample's RMS is its peak
        QCOMPARE(fine.flags.at(size_t(at)), LevelRing::kClip);
        QCOMPARE(trackOf(key).clipEvents.size(), 1);

        // 5 s later: the 49 fine and 4 coarse slots between are cleared, the clip run ends.
        history.record(key, -0.51, std::nullopt, false, t + 5.0);
        QCOMPARE(fine.last - fine.first, 50);
        QCOMPARE(finePeak(key, t + 2.5), quint8(0));
        QCOMPARE(trackOf(key).coarse.last - trackOf(key).coarse.first, 5);
        history.record(key, 0, std::nullopt, false, t + 5.2);
        QCOMPARE(trackOf(key).clipEvents.size(), 2);

        // A slot before the first is dropped; an hour later the ring holds one slot.
        history.record(key, -6, std::nullopt, false, t - 1);
        QCOMPARE(fine.first, qint64(std::floor(10 * t)));
        history.record(key, std::nullopt, std::nullopt, true, t + 5000);
        QCOMPARE(fine.last - fine.first, fine.capacity - 1);
        QCOMPARE(finePeak(key, t + 5000), quint8(0));
        QCOMPARE(fine.flags.at(size_t(fine.position(fine.last))), LevelRing::kDisconnected);
        QCOMPARE(trackOf(key).disconnectEvents, QList<double>{t + 5000});
    }

    void eventsKeepAnHourAndAtMostTwoThousand()
    {
        LevelHistory& history = LevelHistory::shared();
        const QString key = QStringLiteral("k");
        const double t = 1000.0;
        for (int i = 0; i < 2001; ++i) {
            history.record(key, 0, std::nullopt, false, t + i);
            history.record(key, -60, std::nullopt, false, t + i + 0.5);
        }
        QCOMPARE(trackOf(key).clipEvents.size(), 2000);
        QCOMPARE(trackOf(key).clipEvents.first(), t + 1);
        history.record(key, 0, std::nullopt, false, t + 10000);
        QCOMPARE(trackOf(key).clipEvents, QList<double>{t + 10000});
    }
};

QTEST_GUILESS_MAIN(TestLevelHistory)
#include "tst_levelhistory.moc"
