#include "devices/LevelHistory.h"
#include "devices/MeterStore.h"
#include "platform/SharedInstance.h"
#include "platform/UserDefaults.h"
#include "support/ManualClock.h"
#include "support/OfflineStoreKit.h"
#include "support/StoreTestData.h"
#include "support/TestProfile.h"
#include "support/TestStore.h"
#include "zadezavu/store/StationIdentity.h"
#include "zadezavu/store/StationRead.h"
#include "zadezavu/store/StationWrites.h"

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
    /// A station with a stereo or mono SEK (MIC on output 3, IEM from input 6
    /// on "Madi2"), an SKM on output 5 whose IEM link an input also feeds,
    /// and an SEK out of radio contact.
    struct Station
    {
        explicit Station(qint64 iemMode)
        {
            using namespace StoreTestData;
            StationRead& s = kit.store;
            TestStore::ingest(s, path(kLinks, 10), parsed(R"({"modeId":4})"));
            TestStore::ingest(s, path(kLinks, 11), parsed(R"({"modeId":4})"));
            TestStore::ingest(s, path(kLinks, 20), JSONValue::object({{"modeId", iemMode}}));
            TestStore::ingest(s, path(kLinks, 21), parsed(R"({"modeId":7})"));
            TestStore::ingest(s, path(kOutputs, 3), parsed(R"({"micAudiolinkId":10})"));
            TestStore::ingest(s, path(kOutputs, 5), parsed(R"({"micAudiolinkId":11})"));
            TestStore::ingest(s, path(kInputs, 6), parsed(R"({"iemAudiolinkId":20,"inputSource":"Madi2"})"));
            TestStore::ingest(s, path(kInputs, 8), parsed(R"({"iemAudiolinkId":21})"));
            TestStore::ingest(s, path(kPaired, 1), parsed(R"({"type":"SEK","name":"Vox","serial":"1111111111",
                                                  "state":"Connected","micAudiolinkId":10,"iemAudiolinkId":"20"})"));
            TestStore::ingest(s, path(kPaired, 2),
                              parsed(R"({"type":"SKM","serial":"2222222222","state":"Syncing",
                                                  "micAudiolinkId":11,"iemAudiolinkId":21})"));
            TestStore::ingest(s, path(kPaired, 3),
                              parsed(R"({"type":"SEK","serial":"3333333333","state":"Disconnected",
                                                  "micAudiolinkId":10})"));
        }
        [[nodiscard]] QStringList keys(qint64 mtUid) const
        {
            return LevelHistory::deviceKeys(LevelHistory::storeKey(StationIdentity::id(kit.store)), mtUid);
        }
        OfflineStoreKit kit;
    };

    /// The raw banks of one answer: MIC on output 3 in two banks, IEM on inputs 6 and 7 of MADI 2.
    static QHash<QString, MeterBank> answer(double offset = 0)
    {
        return {{"madi1Out", MeterBank{{-60, -60, -60, -20 + offset}, {}}},
                {"madi2Out", MeterBank{{-60, -60, -60, -10 + offset, -60, -30}, {-60, -60, -60, -40}}},
                {"madi2In", MeterBank{{-60, -60, -60, -60, -60, -60, -12 + offset, -14 + offset}, {}}}};
    }
    static std::optional<double> peakAt(const QString& key, double t)
    {
        return LevelHistory::shared().span(key, t, t + 0.1, t + 0.1).peak;
    }

    static quint8 finePeak(const QString& key, double t)
    {
        const LevelRing& ring = trackOf(key).fine;
        return ring.peak.at(size_t(ring.position(qint64(std::floor(10 * t)))));
    }

    std::unique_ptr<TestProfile> m_profile;

private Q_SLOTS:
    void init()
    {
        m_profile = std::make_unique<TestProfile>();
        SharedInstance<LevelHistory>::reset();
    }
    void cleanup()
    {
        SharedInstance<LevelHistory>::reset();
        m_profile.reset();
    }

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

    void clipFlagFromMinusHalf_data()
    {
        QTest::addColumn<double>("peak");
        QTest::addColumn<bool>("clip");
        QTest::newRow("-0.5 clips") << -0.5 << true;
        QTest::newRow("-0.51 does not") << -0.51 << false;
    }
    void clipFlagFromMinusHalf()
    {
        QFETCH(double, peak);
        QFETCH(bool, clip);
        LevelHistory::shared().record("k", peak, std::nullopt, false, 100);
        QCOMPARE(LevelHistory::shared().span("k", 100, 100.1, 100.1).clip, clip);
        QCOMPARE(LevelHistory::shared().track("k")->clipEvents.size(), clip ? 1 : 0);
    }

    void routesFollowTheStation_data()
    {
        QTest::addColumn<qint64>("iemMode");
        QTest::addColumn<QStringList>("iemKinds");
        QTest::newRow("stereo link") << qint64(7) << QStringList{"IEM L", "IEM R"};
        QTest::newRow("mono link") << qint64(4) << QStringList{"IEM"};
    }
    void routesFollowTheStation()
    {
        QFETCH(qint64, iemMode);
        QFETCH(QStringList, iemKinds);
        ScopedManualClock time;
        Station station(iemMode);
        LevelHistory& history = LevelHistory::shared();
        QSignalSpy infos(&history, &LevelHistory::trackInfoChanged);
        history.ingest(answer(), station.kit.store, time.clock.now());
        const double t = LevelHistory::seconds(time.clock.now());

        const QStringList sek = station.keys(1);
        // MIC: the highest level of output 3 over the output banks.
        QCOMPARE(peakAt(sek.at(0), t), -10.0);
        // Peak and RMS each the highest: madi1Out's missing RMS is its peak, above madi2Out's.
        QCOMPARE(history.span(sek.at(0), t, t + 0.1, t + 0.1).rms, -20.0);
        QCOMPARE(peakAt(sek.at(1), t), -12.0);
        QCOMPARE(peakAt(sek.at(2), t), iemKinds.size() == 2 ? std::optional<double>(-14) : std::nullopt);
        const LevelTrackInfo mic = history.trackInfo().value(sek.at(0));
        QCOMPARE(mic,
                 (LevelTrackInfo{sek.at(0), LevelHistory::storeKey(StationIdentity::id(station.kit.store)), 1,
                                 StationIdentity::displayName(station.kit.store), "Vox", "SEK", "MIC"}));
        QCOMPARE(history.trackInfo().value(sek.at(1)).kind, iemKinds.at(0));
        QCOMPARE(history.trackInfo().contains(sek.at(2)), iemKinds.size() == 2);
        // An SKM has a MIC route and no IEM route; the device out of contact none.
        const QStringList skm = station.keys(2);
        QCOMPARE(peakAt(skm.at(0), t), -30.0);
        QVERIFY(!history.track(skm.at(1)));
        QVERIFY(!history.track(station.keys(3).at(0)));
        QCOMPARE(history.trackInfo().size(), 2 + iemKinds.size());
        QCOMPARE(infos.count(), 1);

        // Unchanged routes publish nothing when they are rebuilt.
        time.clock.advance(1500);
        history.ingest(answer(), station.kit.store, time.clock.now());
        QCOMPARE(infos.count(), 1);
    }

    // The table is rebuilt at most once a second; a device that loses contact
    // then gets disconnection samples on its tracks, one event at the change.
    void disconnectionAfterTheNextRebuild()
    {
        using namespace StoreTestData;
        ScopedManualClock time;
        Station station(7);
        LevelHistory& history = LevelHistory::shared();
        const QStringList sek = station.keys(1);
        history.ingest(answer(), station.kit.store, time.clock.now());
        TestStore::ingest(station.kit.store, path(kPaired, 1), parsed(R"({"type":"SEK","serial":"1111111111",
                                                             "state":"Disconnected","micAudiolinkId":10})"));
        time.clock.advance(500);
        history.ingest(answer(1), station.kit.store, time.clock.now());
        QCOMPARE(peakAt(sek.at(0), LevelHistory::seconds(time.clock.now())),
                 -9.0); // routes still the old ones
        for (int i = 0; i < 3; ++i) {
            time.clock.advance(600);
            history.ingest(answer(), station.kit.store, time.clock.now());
        }
        const double t = LevelHistory::seconds(time.clock.now());
        for (const QString& key : sek) {
            QCOMPARE(history.track(key)->disconnectEvents.size(), 1);
            const LevelSpan span = history.span(key, t - 1.1, t + 0.1, t + 0.1);
            QVERIFY(span.gap);
            QCOMPARE(span.peak, std::nullopt);
        }
    }

    void settingOffRecordsNothing()
    {
        ScopedManualClock time;
        UserDefaults::standard().set(LevelHistory::kEnabledKey, false);
        Station station(7);
        LevelHistory::shared().ingest(answer(), station.kit.store, time.clock.now());
        QVERIFY(!LevelHistory::shared().track(station.keys(1).at(0)));
        QVERIFY(LevelHistory::shared().trackInfo().isEmpty());
        QCOMPARE(LevelHistory::shared().oldestTime(), std::nullopt);
    }

    void spans_data()
    {
        QTest::addColumn<double>("from");
        QTest::addColumn<double>("to");
        QTest::addColumn<double>("now");
        QTest::addColumn<LevelSpan>("expected");
        // Samples: -6 at 100.05, -30 at 100.55, disconnected at 104.0 to 105.0 (every tenth), nothing after.
        const auto level = [](double peak) { return LevelSpan{peak, peak, false, false, false}; };
        const LevelSpan empty{std::nullopt, std::nullopt, false, false, true};
        const LevelSpan gap{std::nullopt, std::nullopt, false, true, false};
        QTest::newRow("before the first sample") << 90.0 << 95.0 << 106.0 << empty;
        QTest::newRow("one fine slot") << 100.5 << 100.6 << 106.0 << level(-30);
        QTest::newRow("1.9 s reads the fine ring") << 100.5 << 102.4 << 106.0 << level(-30);
        QTest::newRow("2 s reads the coarse ring") << 100.5 << 102.5 << 106.0 << level(-6);
        QTest::newRow("skipped slots between samples") << 101.0 << 103.5 << 106.0 << gap;
        QTest::newRow("disconnection samples") << 104.0 << 104.9 << 106.0 << gap;
        QTest::newRow("after the last, still recording") << 105.2 << 105.3 << 105.5 << empty;
        QTest::newRow("after the last, stopped 2 s ago") << 105.2 << 105.3 << 107.1 << gap;
        QTest::newRow("from < to is one slot") << 100.55 << 100.55 << 106.0 << level(-30);
        QTest::newRow("not a time") << std::numeric_limits<double>::quiet_NaN() << 1.0 << 106.0 << empty;
    }
    void spans()
    {
        QFETCH(double, from);
        QFETCH(double, to);
        QFETCH(double, now);
        QFETCH(LevelSpan, expected);
        LevelHistory& history = LevelHistory::shared();
        const QString key = QStringLiteral("k");
        history.record(key, -6, std::nullopt, false, 100.05);
        history.record(key, -30, std::nullopt, false, 100.55);
        for (int i = 0; i <= 10; ++i)
            history.record(key, std::nullopt, std::nullopt, true, 104.0 + i * 0.1);
        QCOMPARE(history.span(key, from, to, now), expected);
        QCOMPARE(history.span("never recorded", from, to, now), (LevelSpan{{}, {}, false, false, true}));
        QCOMPARE(history.oldestTime(), 100.0);
    }

    void deviceRefs_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<std::optional<QString>>("ref");
        QTest::newRow("MIC") << "ABC/mic/12" << std::optional<QString>("ABC/12");
        QTest::newRow("IEM right") << "ABC/iem/12/R" << std::optional<QString>("ABC/12");
        QTest::newRow("double slash") << "ABC//mic/12" << std::optional<QString>("ABC/12");
        QTest::newRow("two pieces") << "ABC/mic" << std::optional<QString>();
        QTest::newRow("Digital 6000") << "d6000/R1/rx2" << std::optional<QString>("d6000/rx2");
    }
    void deviceRefs()
    {
        QFETCH(QString, key);
        QFETCH(std::optional<QString>, ref);
        QCOMPARE(LevelHistory::deviceRef(key), ref);
    }

    void requestHistoryAsksForTheDevicesTracks()
    {
        const QUuid id = QUuid::createUuid();
        QSignalSpy request(&LevelHistory::shared(), &LevelHistory::requestChanged);
        LevelHistory::shared().requestHistory(id, 7);
        QCOMPARE(UserDefaults::standard().integer("meteringTab"), 2);
        const QString station = id.toString(QUuid::WithoutBraces).toUpper();
        QCOMPARE(LevelHistory::shared().requestedKeys(),
                 (QSet<QString>{station + "/mic/7", station + "/iem/7/L", station + "/iem/7/R"}));
        LevelHistory::shared().clearRequest();
        QVERIFY(LevelHistory::shared().requestedKeys().isEmpty());
        QCOMPARE(request.count(), 2);
    }
};

QTEST_GUILESS_MAIN(TestLevelHistory)
#include "tst_levelhistory.moc"
