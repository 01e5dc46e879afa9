// The meter banks of one base station: levels of outputs and inputs, the
// meter rate, the peak hold and what reaches the level history.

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
#include "zadezavu/store/StationMeters.h"
#include "zadezavu/store/StationRead.h"
#include "zadezavu/store/StationWrites.h"

#include <QTest>
#include <cmath>

namespace {

// Parses the literal and hands it to ingest without an owner, so nothing goes to the level
// history. The parse result is dereferenced unchecked, so the text must be valid JSON, which "[1]"
// in a later test still is.
MeterStore& meterStoreWith(MeterStore& meters, const char* json)
{
    meters.ingest(*JSONValue::parse(QByteArray(json)), nullptr);
    return meters;
}

/// {"aoIpIn":{"peak":[...]}}
JSONValue dantePeaks(const QList<double>& peaks)
{
    JSONValue::Array values;
    for (double p : peaks)
        values.append(p);
    return JSONValue(
        JSONValue::Object{{QStringLiteral("aoIpIn"), JSONValue(JSONValue::Object{{"peak", values}})}});
}

} // namespace

class TestMeterStore : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // One answer feeds all the checks here. Output channel 2 shows how the banks combine: aoIpOut
    // has peak -30 and no RMS, madi1Out has peak -40 and RMS -20, and the result {-30, -20} takes
    // the louder figure for each.
    void channelLevels()
    {
        TestProfile profile;
        MeterStore meters;
        meterStoreWith(meters, R"({"aoIpOut":{"peak":[-1,-2,-30,-4]},
                                   "madi1Out":{"peak":[0,0,-40],"rms":[0,0,-20]},
                                   "madi1In":{"peak":[-10,"-20.5","x",null,true," -3"],"rms":[-11]},
                                   "danteIn":{"peak":[-7],"rms":[-9]},
                                   "odd":[1,2]})");
        // No RMS: the peak stands in; outside the bank: nothing.
        QCOMPARE(meters.level(QStringLiteral("aoIpOut"), 3), (MeterLevel{-4, -4}));
        QVERIFY(!meters.level(QStringLiteral("aoIpOut"), 4));
        QVERIFY(!meters.level(QStringLiteral("aoIpOut"), -1));
        QVERIFY(!meters.level(QStringLiteral("odd"), 0));
        // Unreadable values read as the floor.
        const QList<double> expected{-10, -20.5, -144, -144, -144, -144};
        // The text "-20.5" is read as a number, while " -3" with its leading space is not, and
        // neither null nor true counts as one.
        for (int i = 0; i < expected.size(); ++i)
            QCOMPARE(meters.level(QStringLiteral("madi1In"), i)->peak, expected[i]);

        // Peak and RMS may come from different output banks.
        QCOMPARE(meters.outputLevel(2), (MeterLevel{-30, -20}));
        QCOMPARE(meters.outputLevel(3), (MeterLevel{-4, -4}));
        QVERIFY(!meters.outputLevel(7));

        QCOMPARE(meters.inputLevel(0, QStringLiteral("Madi1")), (MeterLevel{-10, -11}));
        QCOMPARE(meters.inputLevel(0, QStringLiteral("AoIp")), (MeterLevel{-7, -9}));
        // The source is compared exactly.
        QCOMPARE(meters.inputLevel(0, QStringLiteral("madi1")), (MeterLevel{-7, -9}));
        QCOMPARE(meters.inputLevel(0, std::nullopt), (MeterLevel{-7, -9}));
        // Madi2 is recognised as a source, unlike "madi1" above, so its absent bank gives no level
        // instead of falling back to the Dante one.
        QVERIFY(!meters.inputLevel(0, QStringLiteral("Madi2")));
    }

    void aliasesAndShapes()
    {
        TestProfile profile;
        // Each answer past the rate limit's gap on the test's clock, so that
        // none is refused for coming too soon.
        ScopedManualClock time;
        MeterStore meters;
        meterStoreWith(meters, R"({"danteIn":{"peak":[-7]},"aoIpIn":{"peak":[-3]},"danteOut":{"peak":[-8]},
                                   "madi1In":{},"madi2In":{"rms":[-1]},"madi2Out":{"peak":"x"}})");
        // The station's own name wins over the alias; members without a peak array are no bank.
        QCOMPARE(meters.banks().keys(), (QStringList{"aoIpIn", "aoIpOut"}));
        // aoIpIn's own -3 beats danteIn's -7, while danteOut has no rival in the answer and fills
        // aoIpOut.
        QCOMPARE(meters.banks().value("aoIpIn").peak, QList<double>{-3});
        QCOMPARE(meters.banks().value("aoIpOut").peak, QList<double>{-8});
        // Banks an answer leaves out keep their levels.
        time.clock.advance(1000);
        meterStoreWith(meters, R"({"madi1In":{"peak":[-1]}})");
        QCOMPARE(meters.banks().keys(), (QStringList{"aoIpIn", "aoIpOut", "madi1In"}));
        // Anything but an object is no answer at all.
        const QDateTime before = meters.lastUpdateAt();
        // The clock moves past the gap first, so the unchanged time below is due to the answer's
        // shape and not to the rate limit.
        time.clock.advance(1000);
        meterStoreWith(meters, "[1]");
        QCOMPARE(meters.lastUpdateAt(), before);
    }

    // The rate is in answers per second, and the gap demanded is a little shorter than its period:
    // at 10 a second the period is 100 ms, yet 95 ms passes and 85 ms does not. An invalid
    // QVariant leaves the setting unwritten.
    void rateLimit_data()
    {
        QTest::addColumn<QVariant>("rate");
        QTest::addColumn<int>("gapMs");
        QTest::addColumn<bool>("resetBetween");
        QTest::addColumn<bool>("taken");
        QTest::newRow("10: 50 ms dropped") << QVariant(qint64(10)) << 50 << false << false;
        QTest::newRow("10: 95 ms taken") << QVariant(qint64(10)) << 95 << false << true;
        QTest::newRow("missing: 50 ms dropped") << QVariant() << 50 << false << false;
        QTest::newRow("missing: 95 ms taken") << QVariant() << 95 << false << true;
        QTest::newRow("0 means 10") << QVariant(qint64(0)) << 85 << false << false;
        // A negative rate is raised to 1 a second, unlike 0, which falls back to 10. With a period
        // of 1000 ms, 850 ms is too soon and 950 ms is enough.
        QTest::newRow("-5: one a second, 850 ms dropped") << QVariant(qint64(-5)) << 850 << false << false;
        QTest::newRow("-5: one a second, 950 ms taken") << QVariant(qint64(-5)) << 950 << false << true;
        QTest::newRow("20: 46 ms taken") << QVariant(qint64(20)) << 46 << false << true;
        // At 5 a second, 10 ms would be far too soon; reset forgets the last answer, so the next
        // one is taken.
        QTest::newRow("after reset at once") << QVariant(qint64(5)) << 10 << true << true;
    }
    void rateLimit()
    {
        QFETCH(QVariant, rate);
        QFETCH(int, gapMs);
        QFETCH(bool, resetBetween);
        QFETCH(bool, taken);
        TestProfile profile;
        ScopedManualClock time;
        if (rate.isValid())
            UserDefaults::standard().set(MeterStore::kRateKey, rate.toLongLong());
        MeterStore meters;
        meters.ingest(dantePeaks({-10}), nullptr);
        QCOMPARE(meters.lastUpdateAt(), time.clock.now());
        if (resetBetween)
            meters.reset();
        const QDateTime before = meters.lastUpdateAt();
        time.clock.advance(gapMs);
        QSignalSpy changed(&meters, &MeterStore::changed);
        meters.ingest(dantePeaks({-5}), nullptr);
        QCOMPARE(changed.count(), taken ? 1 : 0);
        // The second peak is the louder one, so the peak hold cannot mask an accepted answer.
        QCOMPARE(meters.level("aoIpIn", 0)->peak, taken ? -5.0 : -10.0);
        QCOMPARE(meters.lastUpdateAt(), taken ? time.clock.now() : before);
    }

    // A clock set back must not freeze the meters until it has caught up.
    void clockSetBackStillTakesAnswers()
    {
        TestProfile profile;
        ManualClock later(QDateTime(QDate(2026, 1, 1), QTime(13, 0), Qt::UTC));
        ManualClock earlier(QDateTime(QDate(2026, 1, 1), QTime(12, 0), Qt::UTC));
        MeterStore meters;
        Clock::setShared(&later);
        meters.ingest(dantePeaks({-10}), nullptr);
        Clock::setShared(&earlier);
        // The gap is now minus one hour, below any minimum gap; a plain "too soon" test would
        // refuse answers for that whole hour.
        meters.ingest(dantePeaks({-5}), nullptr);
        // The shared pointer is cleared before the checks because a failing QCOMPARE returns at
        // once, and both clocks are locals of this function.
        Clock::setShared(nullptr);
        QCOMPARE(meters.level("aoIpIn", 0)->peak, -5.0);
        QCOMPARE(meters.lastUpdateAt(), earlier.now());
    }

    // atMs counts from the start of the test; peaks is what arrives at each time and shown is what
    // the bank must then report, channel by channel.
    void peakHold_data()
    {
        QTest::addColumn<QVariant>("hold");
        QTest::addColumn<QList<int>>("atMs");
        QTest::addColumn<QList<QList<double>>>("peaks");
        QTest::addColumn<QList<QList<double>>>("shown");
        using Peaks = QList<QList<double>>;
        // The hold works per channel: channel 0 keeps -6 over the quieter -20, while channel 1
        // rises from -30 to -10 at once.
        QTest::newRow("held for 1.5 s") << QVariant() << QList<int>{0, 500} << Peaks{{-6, -30}, {-20, -10}}
                                        << Peaks{{-6, -30}, {-6, -10}};
        // At 2000 ms the -6 is 2 s old and gives way to -20, which starts a hold of its own and so
        // hides the -30 arriving 0.5 s later.
        QTest::newRow("let go after the hold, then held anew")
            << QVariant(1.5) << QList<int>{0, 500, 2000, 2500} << Peaks{{-6}, {-20}, {-20}, {-30}}
            << Peaks{{-6}, {-6}, {-20}, {-20}};
        QTest::newRow("hold 0: raw peaks")
            << QVariant(0.0) << QList<int>{0, 500} << Peaks{{-6}, {-20}} << Peaks{{-6}, {-20}};
        // Going from one channel to two drops the held -6 even though it is 0.5 s old.
        QTest::newRow("channel count changes: hold restarts")
            << QVariant() << QList<int>{0, 500} << Peaks{{-6}, {-20, -40}} << Peaks{{-6}, {-20, -40}};
    }
    void peakHold()
    {
        QFETCH(QVariant, hold);
        QFETCH(QList<int>, atMs);
        QFETCH(QList<QList<double>>, peaks);
        QFETCH(QList<QList<double>>, shown);
        TestProfile profile;
        ScopedManualClock time;
        if (hold.isValid())
            UserDefaults::standard().set(MeterStore::kHoldKey, hold.toDouble());
        MeterStore meters;
        int now = 0;
        for (qsizetype i = 0; i < atMs.size(); ++i) {
            // advance takes a step and not a time: 0, 500, 2000, 2500 become steps of 0, 500, 1500
            // and 500 ms, the later ones long enough for the default rate limit.
            time.clock.advance(atMs.at(i) - now);
            now = atMs.at(i);
            meters.ingest(dantePeaks(peaks.at(i)), nullptr);
            QCOMPARE(meters.banks().value("aoIpIn").peak, shown.at(i));
        }
    }

    // The level history gets each accepted answer's banks without the hold,
    // the aliases already resolved.
    void rawBanksReachTheLevelHistory()
    {
        using namespace StoreTestData;
        TestProfile profile;
        ScopedManualClock time;
        // The history is shared by the whole process, so it is reset before the test and again
        // after it.
        SharedInstance<LevelHistory>::reset();
        OfflineStoreKit kit;
        // Device 9 and input 1 share link 20, so the device's IEM level comes from input channel
        // 1, the second number in each peak array below.
        TestStore::ingest(kit.store, path(kLinks, 20), parsed(R"({"modeId":4})"));
        TestStore::ingest(kit.store, path(kInputs, 1), parsed(R"({"iemAudiolinkId":20})"));
        TestStore::ingest(
            kit.store, path(kPaired, 9),
            parsed(R"({"type":"SEK","serial":"1111111111","state":"Connected","iemAudiolinkId":20})"));
        MeterStore& meters = TestStore::meters(kit.store);
        meters.ingest(parsed(R"({"danteIn":{"peak":[-50,-6]}})"), &kit.store);
        time.clock.advance(500);
        meters.ingest(parsed(R"({"danteIn":{"peak":[-50,-20]}})"), &kit.store);
        QCOMPARE(meters.level("aoIpIn", 1)->peak, -6.0); // shown held
        // The second device key is the IEM one here: the -20 expected from it comes from input
        // channel 1.
        const QString key =
            LevelHistory::deviceKeys(LevelHistory::storeKey(StationIdentity::id(kit.store)), 9).at(1);
        const double t = LevelHistory::seconds(time.clock.now());
        QCOMPARE(LevelHistory::shared().span(key, t, t + 0.1, t).peak, -20.0);
        // Without an owner nothing is recorded.
        time.clock.advance(500);
        meters.ingest(parsed(R"({"danteIn":{"peak":[-50,-1]}})"), nullptr);
        const double later = LevelHistory::seconds(time.clock.now());
        QVERIFY(LevelHistory::shared().span(key, later, later + 0.1, later).empty);
        SharedInstance<LevelHistory>::reset();
    }
};

QTEST_GUILESS_MAIN(TestMeterStore)
#include "tst_meterstore.moc"
