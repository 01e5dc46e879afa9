#include "devices/LevelHistoryPanelModel.h"
#include "devices/MonitorStore.h"
#include "devices/MonitorViewModel.h"
#include "platform/UserDefaults.h"
#include "support/ManualClock.h"
#include "support/TestLanguage.h"
#include "support/TestProfile.h"
#include "support/TestStore.h"
#include "zadezavu/store/StationMeters.h"
#include "zadezavu/store/StationRead.h"
#include "zadezavu/store/StationWrites.h"

#include <QDateTime>
#include <QTest>
#include <memory>

namespace MV = MonitorViewModel;

namespace {

MobileDevice monitorDevice(qint64 id, const char* type, const char* state = "Connected")
{
    return MobileDevice{id, *JSONValue::parse(QStringLiteral(R"({"type":"%1","state":"%2","serial":"S%3"})")
                                                  .arg(QLatin1String(type), QLatin1String(state))
                                                  .arg(id)
                                                  .toUtf8())};
}

QList<MobileDevice> monitorStation(int count)
{
    QList<MobileDevice> devices;
    for (int i = 1; i <= count; ++i)
        devices.append(monitorDevice(i, i % 2 ? "SEK" : "SKM"));
    return devices;
}

QString monitorStored(const QString& key)
{
    return UserDefaults::standard().string(key).value_or(QStringLiteral("<none>"));
}

} // namespace

class TestMonitorViewModel : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestProfile> m_profile;

private Q_SLOTS:
    void init()
    {
        m_profile = std::make_unique<TestProfile>();
        setTestLanguage("en");
    }
    void cleanup() { m_profile.reset(); }

    void firstVisitChoosesTheFirstDeviceAndAnEmptiedSelectionStays()
    {
        const QList<MobileDevice> devices = monitorStation(3);
        QCOMPARE(MV::selectedIds(devices), QSet<qint64>{1});
        UserDefaults::standard().set(MV::kDeviceKey, 2);
        QCOMPARE(MV::selectedIds(devices), QSet<qint64>{2});
        UserDefaults::standard().set(MV::kDeviceKey, 9); // not at this station
        MV::toggle(devices, 1, false);
        QCOMPARE(monitorStored(MV::kDevicesKey), QString());
        QVERIFY(UserDefaults::standard().boolValue(MV::kDevicesSetKey));
        QVERIFY(MV::chosen(devices).isEmpty());
        QCOMPARE(MV::emptyText(devices, MV::chosen(devices)),
                 QStringLiteral("Select at least one device on the left."));
        QVERIFY(MV::selectedIds({}).isEmpty());
    }

    void storedSelectionSkipsWhatIsNoNumber()
    {
        const QList<MobileDevice> devices = monitorStation(8);
        UserDefaults::standard().set(MV::kDevicesSetKey, true);
        UserDefaults::standard().set(MV::kDevicesKey, QStringLiteral("3,x,,7"));
        QCOMPARE(MV::selectedIds(devices), (QSet<qint64>{3, 7}));
        MV::toggle(devices, 5, true);
        QCOMPARE(monitorStored(MV::kDevicesKey), QStringLiteral("3,5,7"));
        // Unknown ids stay stored but are not chosen.
        MV::toggle(devices, 40, true);
        QCOMPARE(monitorStored(MV::kDevicesKey), QStringLiteral("3,5,7,40"));
        QCOMPARE(MV::chosen(devices).size(), 3);
    }

    void sidebarActions_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("devices");
        QTest::addColumn<QString>("stored");
        QTest::newRow("all") << "all" << 4 << "1,2,3,4";
        QTest::newRow("all of none") << "all" << 0 << "";
        QTest::newRow("all SEK") << "SEK" << 4 << "1,3";
        QTest::newRow("all SKM") << "SKM" << 4 << "2,4";
        QTest::newRow("SEK without any") << "SEK" << 0 << "";
        QTest::newRow("no type matches nothing") << "?" << 4 << "";
        QTest::newRow("group") << "group" << 4 << "2,4";
    }
    void sidebarActions()
    {
        QFETCH(QString, action);
        QFETCH(int, devices);
        QFETCH(QString, stored);
        QList<MobileDevice> station = monitorStation(devices);
        if (action == u"?")
            station.append(MobileDevice{9, *JSONValue::parse(QByteArray(R"({"serial":"S9"})"))});
        const QSet<qint64> ids = action == u"all"     ? MV::allIds(station)
                                 : action == u"group" ? MV::idsInGroup(station, {"S2", "S4", "S77"})
                                                      : MV::idsOfType(station, action);
        MV::setSelection(ids);
        QCOMPARE(monitorStored(MV::kDevicesKey), stored);
    }

    void zoom_data()
    {
        QTest::addColumn<qint64>("minutes");
        QTest::addColumn<int>("direction");
        QTest::addColumn<qint64>("stored");
        QTest::newRow("not a step, longer") << qint64(7) << 1 << qint64(10);
        QTest::newRow("not a step, shorter") << qint64(7) << -1 << qint64(2);
        QTest::newRow("longest stays") << qint64(60) << 1 << qint64(60);
        QTest::newRow("shortest stays") << qint64(1) << -1 << qint64(1);
        QTest::newRow("step") << qint64(20) << 1 << qint64(30);
    }
    void zoom()
    {
        QFETCH(qint64, minutes);
        QFETCH(int, direction);
        QFETCH(qint64, stored);
        UserDefaults::standard().set(MV::kMinutesKey, minutes);
        QCOMPARE(MV::minutes(), minutes);
        MV::zoom(direction);
        QCOMPARE(MV::minutes(), stored);
    }

    void windowButtonsStopAtTheEnds()
    {
        QVERIFY(!MV::canLengthen(60));
        QVERIFY(MV::canLengthen(30));
        QVERIFY(!MV::canShorten(1));
        QVERIFY(MV::canShorten(2));
        QCOMPARE(MV::minutes(), qint64(5));
    }

    void hidingMetricsStoresThemSorted()
    {
        MV::toggleHidden(QStringLiteral("battery"));
        QCOMPARE(monitorStored(MV::kHiddenKey), QStringLiteral("battery"));
        MV::toggleHidden(QStringLiteral("rssi"));
        QCOMPARE(monitorStored(MV::kHiddenKey), QStringLiteral("battery,rssi"));
        QCOMPARE(MV::visible().size(), 7);
        MV::toggleHidden(QStringLiteral("battery"));
        QCOMPARE(monitorStored(MV::kHiddenKey), QStringLiteral("rssi"));
    }

    void unknownMetricChartsRssi()
    {
        QCOMPARE(MV::metric().id, QStringLiteral("rssi"));
        QVERIFY(MV::metricKnown());
        UserDefaults::standard().set(MV::kMetricKey, QStringLiteral("volume"));
        QCOMPARE(MV::metric().id, QStringLiteral("rssi"));
        QVERIFY(!MV::metricKnown());
        UserDefaults::standard().set(MV::kMetricKey, QStringLiteral("battery"));
        QCOMPARE(MV::metric().id, QStringLiteral("battery"));
    }

    void coloursFollowThePlaceInTheStation()
    {
        const QList<MobileDevice> devices = monitorStation(11);
        QCOMPARE(MV::color(devices[10], devices), MV::color(devices[0], devices));
        QCOMPARE(MV::color(devices[3], devices), LevelHistoryPanelModel::colorAt(3));
        MV::setSelection({4});
        MonitorStore monitor;
        const QList<MonitorChartModel::Line> lines =
            MV::oneChartLines(MV::chosen(devices), devices, {}, monitor, QDateTime::currentDateTimeUtc());
        QCOMPARE(lines.size(), 1);
        QCOMPARE(lines.first().color, LevelHistoryPanelModel::colorAt(3));
        QCOMPARE(lines.first().id, QStringLiteral("4"));
        QVERIFY(MV::oneChartLines(MV::chosen(devices), devices, {4}, monitor, QDateTime()).isEmpty());
    }

    void windowKeepsTheSamplesFromItsStartOn()
    {
        ScopedManualClock time;
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        TestStore::ingest(
            store, QStringLiteral("/api/mts/paired/all"),
            *JSONValue::parse(QByteArray(R"([{"mtUid":4,"serial":"A4","type":"SEK","state":"Connected",
                                                      "rssi":-60}])")));
        const QDateTime t0 = time.clock.now();
        for (int i = 0; i < 4; ++i) {
            TestStore::monitor(store).sample(store);
            time.clock.advance(60'000);
        }
        QCOMPARE(MV::windowSamples(StationMeters::monitor(store), 4, t0.addSecs(60)).size(), 3);
        QCOMPARE(MV::windowSamples(StationMeters::monitor(store), 4, t0.addSecs(60)).first().time,
                 t0.addSecs(60));
        QCOMPARE(MV::windowSamples(StationMeters::monitor(store), 4, t0.addSecs(61)).size(), 2);
        QVERIFY(MV::windowSamples(StationMeters::monitor(store), 4, t0.addSecs(500)).isEmpty());
        QVERIFY(MV::windowSamples(StationMeters::monitor(store), 9, t0).isEmpty());
        const QList<MonitorChartModel::Line> lines =
            MV::stackedLines(MobileDevice{4, JSONValue()}, StationMeters::monitor(store), t0.addSecs(120));
        QCOMPARE(lines.size(), MonitorSeries::all().size());
        QCOMPARE(lines.first().samples.size(), 2);
    }

    void stackedHeights_data()
    {
        QTest::addColumn<QStringList>("hidden");
        QTest::addColumn<double>("height");
        QTest::newRow("every metric: five axes") << QStringList{} << 346.0;
        QTest::newRow("RSSI and battery only")
            << QStringList{"micPeak", "micRms", "iemPeak", "iemRms", "interference", "micLqi", "iemLqi"}
            << 160.0;
        QTest::newRow("three axes") << QStringList{"micPeak", "micRms", "iemPeak", "iemRms", "interference"}
                                    << 64.0 * 3 + 26;
    }
    void stackedHeights()
    {
        QFETCH(QStringList, hidden);
        QFETCH(double, height);
        for (const QString& id : hidden)
            MV::toggleHidden(id);
        MonitorStore monitor;
        QCOMPARE(MV::stackedHeight(MV::stackedLines(monitorDevice(1, "SEK"), monitor, QDateTime())), height);
    }

    void emptyTexts_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("devices");
        QTest::addColumn<int>("chosen");
        QTest::addColumn<QString>("text");
        QTest::newRow("no devices") << "en" << 0 << 0 << "No devices";
        QTest::newRow("no devices et") << "et" << 0 << 0 << "Seadmeid pole";
        QTest::newRow("chosen") << "en" << 2 << 1 << "No data yet – wait a few seconds.";
        QTest::newRow("chosen et") << "et" << 2 << 1 << "Andmeid veel pole – oota mõni sekund.";
        QTest::newRow("none chosen et") << "et" << 2 << 0 << "Vali vasakult vähemalt üks seade.";
    }
    void emptyTexts()
    {
        QFETCH(QString, language);
        QFETCH(int, devices);
        QFETCH(int, chosen);
        QFETCH(QString, text);
        setTestLanguage(language.toLatin1().constData());
        const QList<MobileDevice> station = monitorStation(devices);
        QCOMPARE(MV::emptyText(station, station.mid(0, chosen)), text);
    }
};

QTEST_GUILESS_MAIN(TestMonitorViewModel)
#include "tst_monitorviewmodel.moc"
