// The monitoring sampler: one sample per paired device and call, its values
// read from the device record and the station's meters, and the trimming.

#include "devices/MeterStore.h"
#include "devices/MonitorStore.h"
#include "platform/UserDefaults.h"
#include "support/ManualClock.h"
#include "support/OfflineStoreKit.h"
#include "support/StoreTestData.h"
#include "support/TestProfile.h"
#include "support/TestStore.h"
#include "zadezavu/store/StationMeters.h"
#include "zadezavu/store/StationRead.h"
#include "zadezavu/store/StationWrites.h"

#include <QTest>

// A MonitorSample travels through a data column as a QVariant, which needs it known as a metatype;
// the macro has to stand outside any namespace.
Q_DECLARE_METATYPE(MonitorSample)

namespace {

/// A sample with the given fields set, by their series ids.
MonitorSample sampleOf(std::initializer_list<std::pair<const char*, double>> values)
{
    // Maps a series id to the member it fills, built once on the first call. An id not listed here
    // would yield a null member pointer in the loop below, so a new field needs an entry.
    static const QHash<QString, std::optional<double> MonitorSample::*> kFields{
        {"micPeak", &MonitorSample::micPeak}, {"micRms", &MonitorSample::micRms},
        {"iemPeak", &MonitorSample::iemPeak}, {"iemRms", &MonitorSample::iemRms},
        {"rssi", &MonitorSample::rssi},       {"interference", &MonitorSample::interference},
        {"battery", &MonitorSample::battery}, {"micLqi", &MonitorSample::micLqi},
        {"iemLqi", &MonitorSample::iemLqi}};
    // The time stays unset; a test that compares whole samples sets it from the manual clock.
    MonitorSample s;
    for (const auto& [id, value] : values)
        s.*(kFields.value(QLatin1String(id))) = value;
    return s;
}

} // namespace

class TestMonitorStore : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestProfile> m_profile;
    std::unique_ptr<ScopedManualClock> m_time;

private Q_SLOTS:
    void init()
    {
        m_profile = std::make_unique<TestProfile>();
        m_time = std::make_unique<ScopedManualClock>();
    }
    void cleanup()
    {
        m_time.reset();
        m_profile.reset();
    }

    // Each row holds a fragment of a device record, spliced in behind the fixed fields, and the
    // fields the sample must then have; a field not named must be empty.
    void valuesOfOneDevice_data()
    {
        QTest::addColumn<QByteArray>("device");
        QTest::addColumn<MonitorSample>("expected");
        // Halves round away from zero, -85.5 to -86 and 2.5 to 3; digits in quotes count as a
        // number, and a battery at 0 is a reading and not an absent value.
        QTest::newRow("whole numbers, rounded")
            << QByteArray(R"("rssi":-85.5,"batteryFillLevel":0,"micLqi":"3")")
            << sampleOf({{"rssi", -86}, {"battery", 0}, {"micLqi", 3}});
        QTest::newRow("rssi 2.5") << QByteArray(R"("rssi":2.5)") << sampleOf({{"rssi", 3}});
        QTest::newRow("rssi as text") << QByteArray(R"("rssi":"-71")") << sampleOf({{"rssi", -71}});
        // A boolean is no number and a fill level of -1 stands for no reading, so both fields stay
        // empty, not 1 or -1.
        QTest::newRow("rssi true, battery -1")
            << QByteArray(R"("rssi":true,"batteryFillLevel":-1)") << sampleOf({});
        QTest::newRow("rssi null") << QByteArray(R"("rssi":null)") << sampleOf({});
        QTest::newRow("IEM LQI needs an IEM link")
            << QByteArray(R"("iemAudiolinkId":-1,"iemLqi":4)") << sampleOf({});
        // Link 0 is a real link; -1 is what means none, so the condition must not be "greater than
        // zero".
        QTest::newRow("IEM LQI with a link")
            << QByteArray(R"("iemAudiolinkId":0,"iemLqi":4)") << sampleOf({{"iemLqi", 4}});
        QTest::newRow("interference None is 0")
            << QByteArray(R"("interference":{"severity":"None"})") << sampleOf({{"interference", 0}});
        QTest::newRow("interference High")
            << QByteArray(R"("interference":{"severity":"High"})") << sampleOf({{"interference", 3}});
        // An unknown word gives no value; 0 would claim that there is no interference.
        QTest::newRow("interference unknown")
            << QByteArray(R"("interference":{"severity":"Severe"})") << sampleOf({});
        QTest::newRow("interference as text") << QByteArray(R"("interference":"High")") << sampleOf({});
    }
    void valuesOfOneDevice()
    {
        QFETCH(QByteArray, device);
        QFETCH(MonitorSample, expected);
        using namespace StoreTestData;
        OfflineStoreKit kit;
        // "Updating" counts as in contact: the values are still read from the record.
        TestStore::ingest(
            kit.store, path(kPaired, 5),
            parsed(R"({"type":"SEK","serial":"5555555555","state":"Updating",)" + device + "}"));
        TestStore::monitor(kit.store).sample(kit.store);
        // The stamp is set here and not in the table, as the rows are built before init has put
        // the clock in place.
        expected.time = m_time->clock.now();
        QCOMPARE(StationMeters::monitor(kit.store).samples().value(5), QList<MonitorSample>{expected});
    }

    // Levels from the station's meters: the MIC's first output, the IEM's
    // input in the bank of its source; devices out of contact only get a time.
    void levelsAndContact()
    {
        using namespace StoreTestData;
        OfflineStoreKit kit;
        StationRead& s = kit.store;
        // Output 2 carries MIC link 10, so a device in contact on that link reads output channel
        // 2; device 1 gets peak -30 from aoIpOut, louder than madi1Out's -40.
        TestStore::ingest(s, path(kOutputs, 2), parsed(R"({"micAudiolinkId":10})"));
        TestStore::ingest(s, path(kInputs, 4), parsed(R"({"iemAudiolinkId":20,"inputSource":"Madi1"})"));
        TestStore::ingest(s, path(kInputs, 5), parsed(R"({"iemAudiolinkId":21,"inputSource":"madi1"})"));
        // Device 1 finds input 4 through link 20 and, with source Madi1, reads index 4 of madi1In:
        // peak -12, RMS -18.
        TestStore::ingest(s, path(kPaired, 1),
                          parsed(R"({"type":"SEK","serial":"1111111111","state":"Connected",
                                              "micAudiolinkId":10,"iemAudiolinkId":20,"rssi":-60})"));
        // No output has link 11, so there are no MIC levels; input 5 goes with link 21, and index
        // 5 of aoIpIn gives -7, used for RMS too.
        TestStore::ingest(s, path(kPaired, 2),
                          parsed(R"({"type":"SEK","serial":"2222222222","state":"Connected",
                                              "micAudiolinkId":11,"iemAudiolinkId":21})"));
        TestStore::ingest(s, path(kPaired, 3),
                          parsed(R"({"type":"SKM","serial":"3333333333","state":"Disconnected",
                                              "micAudiolinkId":10,"rssi":-60})"));
        // A record without a state counts as out of contact, so although link 10 has levels, the
        // sample holds nothing but its time.
        TestStore::ingest(s, path(kPaired, 4),
                          parsed(R"({"type":"SKM","serial":"4444444444","micAudiolinkId":10})"));
        TestStore::meters(s).ingest(
            parsed(R"({"aoIpOut":{"peak":[0,0,-30],"rms":[0,0,-35]},"madi1Out":{"peak":[0,0,-40]},
                                     "madi1In":{"peak":[0,0,0,0,-12],"rms":[0,0,0,0,-18]},
                                     "aoIpIn":{"peak":[0,0,0,0,0,-7]}})"),
            nullptr);
        QSignalSpy sampled(&StationMeters::monitor(s), &MonitorStore::sampled);
        TestStore::monitor(s).sample(s);
        QCOMPARE(sampled.count(), 1);
        const QDateTime now = m_time->clock.now();
        // A reference into the store: the checks after the second sampling see the new entries
        // through it.
        const auto& samples = StationMeters::monitor(s).samples();
        MonitorSample first =
            sampleOf({{"micPeak", -30}, {"micRms", -35}, {"iemPeak", -12}, {"iemRms", -18}, {"rssi", -60}});
        first.time = now;
        QCOMPARE(samples.value(1), QList<MonitorSample>{first});
        // No MIC output; "madi1" is no MADI 1 source: the Dante bank.
        MonitorSample second = sampleOf({{"iemPeak", -7}, {"iemRms", -7}});
        second.time = now;
        QCOMPARE(samples.value(2), QList<MonitorSample>{second});
        MonitorSample timeOnly;
        timeOnly.time = now;
        QCOMPARE(samples.value(3), QList<MonitorSample>{timeOnly});
        QCOMPARE(samples.value(4), QList<MonitorSample>{timeOnly});

        // A device that leaves keeps its samples; a station without devices still tells once.
        TestStore::ingest(s, path(kPaired, 4), JSONValue());
        m_time->clock.advance(1000);
        TestStore::monitor(s).sample(s);
        QCOMPARE(samples.value(4).size(), 1);
        QCOMPARE(samples.value(1).size(), 2);
        QCOMPARE(samples.value(1).last().time, m_time->clock.now());
        OfflineStoreKit empty;
        QSignalSpy emptySampled(&StationMeters::monitor(empty.store), &MonitorStore::sampled);
        TestStore::monitor(empty.store).sample(empty.store);
        QCOMPARE(emptySampled.count(), 1);
    }

    // The limit is minutes * 60 / interval, at least 60: 10 * 60 / 2 = 300, while 1 * 60 / 5 = 12
    // is raised to 60.
    void sampleLimit_data()
    {
        QTest::addColumn<QVariant>("minutes");
        QTest::addColumn<QVariant>("interval");
        QTest::addColumn<qsizetype>("limit");
        QTest::newRow("defaults") << QVariant() << QVariant() << qsizetype(3600);
        QTest::newRow("0 minutes is 60") << QVariant(qint64(0)) << QVariant(qint64(1)) << qsizetype(3600);
        // Zero or negative minutes turn into 60 and an interval of 0 into 1 s, which also keeps
        // zero out of the division.
        QTest::newRow("-5 minutes is 60") << QVariant(qint64(-5)) << QVariant(qint64(0)) << qsizetype(3600);
        QTest::newRow("1 min at 5 s, raised to 60")
            << QVariant(qint64(1)) << QVariant(qint64(5)) << qsizetype(60);
        QTest::newRow("10 min at 2 s") << QVariant(qint64(10)) << QVariant(qint64(2)) << qsizetype(300);
        // The largest qint64 times 60 would overflow, so the minutes have to be capped before the
        // multiplication.
        QTest::newRow("absurd minutes are bounded")
            << QVariant(qint64(std::numeric_limits<qint64>::max())) << QVariant(qint64(1))
            << qsizetype(MonitorStore::kMaxMinutes * 60);
    }
    void sampleLimit()
    {
        QFETCH(QVariant, minutes);
        QFETCH(QVariant, interval);
        QFETCH(qsizetype, limit);
        if (minutes.isValid())
            UserDefaults::standard().set(MonitorStore::kMinutesKey, minutes.toLongLong());
        if (interval.isValid())
            UserDefaults::standard().set(MonitorStore::kIntervalKey, interval.toLongLong());
        QCOMPARE(MonitorStore::sampleLimit(), limit);
    }

    void oldestSampleGoesAtTheLimit()
    {
        using namespace StoreTestData;
        UserDefaults::standard().set(MonitorStore::kMinutesKey, 1);
        UserDefaults::standard().set(MonitorStore::kIntervalKey, 5);
        OfflineStoreKit kit;
        TestStore::ingest(kit.store, path(kPaired, 1), parsed(R"({"type":"SKM","serial":"1111111111"})"));
        const QDateTime start = m_time->clock.now();
        // One more than the limit: the samples are stamped 0, 5 and so on up to 300 s, the one at
        // 0 is dropped, and the list starts at 5 s.
        for (int i = 0; i < 61; ++i) {
            TestStore::monitor(kit.store).sample(kit.store);
            m_time->clock.advance(5000);
        }
        const QList<MonitorSample> list = StationMeters::monitor(kit.store).samples().value(1);
        QCOMPARE(list.size(), 60);
        QCOMPARE(list.first().time, start.addSecs(5));
    }

    // The sampling loop runs only for a live station.
    void offlineStationIsNeverSampled()
    {
        using namespace StoreTestData;
        OfflineStoreKit kit;
        TestStore::ingest(kit.store, path(kPaired, 1),
                          parsed(R"({"type":"SKM","serial":"1111111111","state":"Connected"})"));
        // Time passes but this test never calls sample, so an entry could come only from the
        // station's own loop.
        m_time->clock.advance(5000);
        QVERIFY(StationMeters::monitor(kit.store).samples().isEmpty());
    }

    // Order matters as much as content: the tests address series by position, such as 6 for
    // battery and 8 for iemLqi.
    void seriesTable()
    {
        QStringList ids;
        for (const MonitorSeries& series : MonitorSeries::all())
            ids << series.id;
        QCOMPARE(ids, (QStringList{"micPeak", "micRms", "iemPeak", "iemRms", "rssi", "interference",
                                   "battery", "micLqi", "iemLqi"}));
        const MonitorSample s = sampleOf({{"battery", 80}, {"iemLqi", 2}});
        QCOMPARE(MonitorSeries::all().at(6).value(s), 80.0);
        QCOMPARE(MonitorSeries::all().at(8).value(s), 2.0);
        // A series outside the table matches no sample field, so its value is empty, and it forms
        // an axis of its own with ticks at both ends and the middle: (-10 + 30) / 2 = 10.
        MonitorSeries other{"gain", "Gain", Qt::red, -10, 30, "dB"};
        QCOMPARE(other.value(s), std::nullopt);
        QCOMPARE(other.axisId(), "gain");
        QCOMPARE(other.axisTitle(), "Gain dB");
        QCOMPARE(other.axisTicks(), (QList<double>{-10, 10, 30}));
        QCOMPARE(MonitorSeries::all().at(7).axisTitle(), "LQI 0\u20134");
        QCOMPARE(MonitorSeries::all().at(1).axisTicks(), (QList<double>{-90, -75, -60, -45, -30, -15, 0}));
    }

    void axisLabels_data()
    {
        QTest::addColumn<int>("series");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("label");
        // The value is rounded first and then named: 2.6 becomes 3, High, and -0.4 becomes 0,
        // None.
        QTest::newRow("interference 2.6") << 5 << 2.6 << "High";
        QTest::newRow("interference -0.4") << 5 << -0.4 << "None";
        QTest::newRow("interference 1") << 5 << 1.0 << "Low";
        QTest::newRow("audio -59.5") << 0 << -59.5 << "\u221260 dBFS";
        // -0.4 rounds to zero without a minus sign; the other negative labels here get U+2212
        // rather than a hyphen.
        QTest::newRow("audio -0.4") << 0 << -0.4 << "0 dBFS";
        QTest::newRow("rssi -80") << 4 << -80.0 << "\u221280 dBm";
        QTest::newRow("battery 100") << 6 << 100.0 << "100 %";
        QTest::newRow("lqi 3") << 7 << 3.0 << "3";
    }
    void axisLabels()
    {
        QFETCH(int, series);
        QFETCH(double, value);
        QFETCH(QString, label);
        QCOMPARE(MonitorSeries::all().at(series).axisLabel(value), label);
    }
};

// The test class sits in a .cpp file, so the moc output has to be included after it for Q_OBJECT
// to link.
QTEST_GUILESS_MAIN(TestMonitorStore)
#include "tst_monitorstore.moc"
