// The frequency scan page's model against a loopback station: what it asks
// and when (one results request at a time, 1 s after each answer, only
// while shown, the antenna's own paths), the peak hold, the status line,
// the scanner's settings loaded and saved, the one-shot coordination flag,
// the focus hand-over and the ranges.

#include "coordination/scans/FrequencyScanModel.h"
#include "coordination/scans/ScanLibrary.h"
#include "fakes/FakeFamily.h"
#include "fakes/LoopbackStation.h"
#include "foundation/kit/ToastCenter.h"
#include "links/family/FamilyRegistry.h"
#include "platform/Clock.h"
#include "platform/UserDefaults.h"
#include "support/ListStationTabs.h"
#include "support/LoopbackQuiet.h"
#include "support/OfflineStoreKit.h"
#include "support/StoreTestEnvironment.h"
#include "support/TestStore.h"
#include "zadezavu/records/ResourcePaths.h"
#include "zadezavu/store/StationAccess.h"
#include "zadezavu/store/StationNotices.h"
#include "zadezavu/store/StationState.h"
#include "zadezavu/store/StationUsage.h"
#include "zadezavu/store/StationWritePath.h"
#include "zadezavu/store/StationWrites.h"
#include "zadezavu/store/WriteTab.h"

#include <QColor>
#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <list>
#include <memory>

using ScanLevels = QList<double>;

namespace {

const QString kResultsA = QStringLiteral("/api/rf/scan/a/0/results");
const QString kConfigA = QStringLiteral("/api/rf/scan/a/0/config");

JSONValue scanPort(const QString& id, const QString& binding,
                   std::optional<QString> state = QStringLiteral("Connected"))
{
    JSONValue::Object o;
    o["antennaPortId"] = JSONValue(id);
    if (state)
        o["state"] = JSONValue(*state);
    o["bindings"] = JSONValue::array({JSONValue::object({{"subAntennaId", 0}, {"binding", binding}})});
    return JSONValue(o);
}

JSONValue peaksDocument(const ScanLevels& peaks, double startKHz = 470000)
{
    JSONValue::Array results;
    for (const double p : peaks)
        results.append(JSONValue::object({{"rms", p - 10}, {"peak", p}}));
    return JSONValue::object(
        {{"state", "Valid"}, {"start", startKHz}, {"inc", 25}, {"results", JSONValue(results)}});
}

UserDefaults& scanSettings()
{
    return UserDefaults::standard();
}

} // namespace

class TestFrequencyScanModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { m_env = std::make_unique<StoreTestEnvironment>(); }
    void cleanup() { m_env.reset(); }

    void aFreshPagePollsAntennaAOneSecondAfterEachAnswer()
    {
        LoopbackStation station;
        QVERIFY(station.listening());
        station.docs.insert("/api/rf/antennas", JSONValue::array({scanPort("a", "Scan")}));
        station.docs.insert(kResultsA, peaksDocument({-80, -70}));
        const auto store = TestStore::shared();
        QCoro::waitFor(
            WriteTab::of(store).connection->connect(station.host(), LoopbackStation::kPassword, false));
        const auto polls = [&station] { return station.requestLines().count("GET " + kResultsA); };

        FrequencyScanModel model(WriteTab::of(store));
        QCOMPARE(model.title(), QStringLiteral("Frequency Scan – Antenna A"));
        QCOMPARE(model.statusMessage(), QStringLiteral("Scanning, please wait…"));
        QCOMPARE(polls(), 0); // nothing before the page is shown
        model.appear();
        QTRY_COMPARE(model.result().peak, (ScanLevels{-80, -70}));
        QCOMPARE(polls(), 1);
        QCOMPARE(station.requestLines().count("GET " + kConfigA), 1);
        QCOMPARE(model.statusMessage(), std::nullopt);

        m_env->clock().advance(999);
        QVERIFY(LoopbackQuiet::settle());
        QCOMPARE(polls(), 1);
        m_env->clock().advance(1);
        QTRY_COMPARE(polls(), 2);

        model.disappear();
        m_env->clock().advance(5000);
        QVERIFY(LoopbackQuiet::settle());
        QCOMPARE(polls(), 2);
        WriteTab::of(store).connection->disconnect();
    }

    void anAntennaSwitchDropsTheOldAnswerAndStartsAfresh()
    {
        LoopbackStation station;
        station.docs.insert("/api/rf/antennas",
                            JSONValue::array({scanPort("a", "Scan"), scanPort("b", "Scan")}));
        station.docs.insert(kResultsA, peaksDocument({-80, -70}));
        station.docs.insert("/api/rf/scan/b/0/results", peaksDocument({-50, -40, -30}));
        const auto store = TestStore::shared();
        QCoro::waitFor(
            WriteTab::of(store).connection->connect(station.host(), LoopbackStation::kPassword, false));
        FrequencyScanModel model(WriteTab::of(store));
        model.appear();
        model.setAntennaId("b"); // while a's request is under way
        QCOMPARE(model.title(), QStringLiteral("Frequency Scan – Antenna B"));
        QTRY_COMPARE(model.result().peak, (ScanLevels{-50, -40, -30}));
        QVERIFY(LoopbackQuiet::settle());
        QCOMPARE(model.peakHold(), (ScanLevels{-50, -40, -30})); // a's late answer changed nothing
        QTRY_COMPARE(station.requestLines().count("GET /api/rf/scan/b/0/config"), 1);
        model.disappear();
        WriteTab::of(store).connection->disconnect();
    }

    void peakHoldKeepsEachPointsHighestUntilTheLengthChanges()
    {
        FrequencyScanModel model(WriteTab{});
        model.takeResults(peaksDocument({-80, -70, -60, -50, -40}));
        model.takeResults(peaksDocument({-90, -60, -65, -55, -30}));
        model.takeResults(peaksDocument({-85, -75, -50, -60, -45}));
        QCOMPARE(model.peakHold(), (ScanLevels{-80, -60, -50, -50, -30}));
        model.takeResults(peaksDocument({-99, -98, -97, -96, -95, -94}));
        QCOMPARE(model.peakHold(), (ScanLevels{-99, -98, -97, -96, -95, -94}));
        // RMS alone feeds the hold.
        model.takeResults(
            JSONValue::object({{"start", 470000}, {"inc", 25}, {"results", JSONValue::array({-70, -71})}}));
        QCOMPARE(model.peakHold(), (ScanLevels{-70, -71}));
        model.resetPeakHold();
        QVERIFY(model.peakHold().isEmpty());
    }

    void statusLines_data()
    {
        QTest::addColumn<QString>("antenna"); // empty: none
        QTest::addColumn<QString>("binding");
        QTest::addColumn<QString>("state"); // empty: absent
        QTest::addColumn<QString>("status");
        QTest::newRow("no antenna") << ""
                                    << ""
                                    << "Connected"
                                    << "No data for antenna A.";
        QTest::newRow("unconnected") << "a"
                                     << "Scan"
                                     << "Unconnected"
                                     << "Antenna A is not connected.";
        QTest::newRow("no state") << "a"
                                  << "Scan"
                                  << ""
                                  << "Antenna A is not connected.";
        QTest::newRow("scanning before a sweep") << "a"
                                                 << "Scan"
                                                 << "Connected"
                                                 << "Scanning, please wait…";
        QTest::newRow("RF channel 1")
            << "a"
            << "RfChannel0"
            << "Connected"
            << "The antenna is in use on RF Channel 1. Turn on the switch above to scan.";
        QTest::newRow("RF channel 2")
            << "a"
            << "RfChannel1"
            << "Connected"
            << "The antenna is in use on RF Channel 2. Turn on the switch above to scan.";
        QTest::newRow("off") << "a"
                             << "Off"
                             << "Connected"
                             << "Scanning is off – turn on the switch above.";
    }
    void statusLines()
    {
        QFETCH(QString, antenna);
        QFETCH(QString, binding);
        QFETCH(QString, state);
        QFETCH(QString, status);
        const auto store = TestStore::shared();
        JSONValue::Array ports;
        if (!antenna.isEmpty())
            ports.append(scanPort(antenna, binding, state.isEmpty() ? std::nullopt : std::optional(state)));
        WriteTab::of(store).writes->path().ingest("/api/rf/antennas", JSONValue(ports));
        FrequencyScanModel model(WriteTab::of(store));
        QCOMPARE(model.statusMessage(), status);
    }

    void anOverloadKeepsTheLastCurve()
    {
        const auto store = TestStore::shared();
        WriteTab::of(store).writes->path().ingest("/api/rf/antennas",
                                                  JSONValue::array({scanPort("a", "Scan")}));
        FrequencyScanModel model(WriteTab::of(store));
        model.takeResults(peaksDocument({-80, -70}));
        model.takeResults(JSONValue::object({{"state", "OverloadDetected"}}));
        QCOMPARE(model.result().peak, (ScanLevels{-80, -70}));
        QCOMPARE(model.statusMessage(),
                 QStringLiteral("Overload! Press Reset. If it happens again, raise the RefLevel."));
    }

    void settingsLoadReadsOnlyWhatFits()
    {
        LoopbackStation station;
        station.docs.insert(kConfigA, JSONValue::object({{"refLevel", "-20"}, {"rbw", 100}}));
        const auto store = TestStore::shared();
        QCoro::waitFor(
            WriteTab::of(store).connection->connect(station.host(), LoopbackStation::kPassword, false));
        FrequencyScanModel model(WriteTab::of(store));
        QCoro::waitFor(model.loadConfig());
        QCOMPARE(model.refLevel(), -20.0);
        QCOMPARE(model.sweepTime(), 5.0);
        QCOMPARE(model.rbw(), QStringLiteral("200kHz"));

        model.setSweepTime(12);
        QCoro::waitFor(model.saveConfig());
        QTRY_COMPARE(station.requestLines().count("PUT " + kConfigA), 1);
        QCOMPARE(station.docs.value(kConfigA),
                 JSONValue::object({{"refLevel", -20}, {"sweepTime", 12}, {"rbw", "200kHz"}}));

        WriteTab::of(store).usage->setUserLock(true); // read-only: nothing is sent
        QCoro::waitFor(model.saveConfig());
        QVERIFY(LoopbackQuiet::settle());
        QCOMPARE(station.requestLines().count("PUT " + kConfigA), 1);
        WriteTab::of(store).connection->disconnect();
    }

    void anOfflineStationLoadsNothing()
    {
        OfflineStoreKit kit;
        std::shared_ptr<ZadezavuStore> store = TestStore::borrow(kit.store);
        TestStore::ingest(kit.store, "/api/rf/antennas", JSONValue::array({scanPort("a", "Scan")}));
        FrequencyScanModel model(WriteTab::of(store));
        model.appear();
        QCoro::waitFor(model.loadConfig());
        m_env->clock().advance(3000);
        QVERIFY(LoopbackQuiet::settle());
        QVERIFY(model.result().rms.isEmpty());
        QCOMPARE(model.refLevel(), -11.0);
        QCOMPARE(model.statusMessage(), QStringLiteral("Scanning, please wait…"));
        model.disappear();
    }

    void openCoordinationIsUsedOnce()
    {
        scanSettings().set(FrequencyScanModel::kOpenCoordinationKey, true);
        FrequencyScanModel model(WriteTab{});
        QSignalSpy asked(&model, &FrequencyScanModel::coordinationRequested);
        model.appear();
        QVERIFY(!scanSettings().boolValue(FrequencyScanModel::kOpenCoordinationKey));
        QTRY_COMPARE(asked.size(), 1);
        model.disappear();
        model.appear();
        QVERIFY(LoopbackQuiet::settle());
        QCOMPARE(asked.size(), 1);
        // Written while the page is shown, it opens the sheet again.
        scanSettings().set(FrequencyScanModel::kOpenCoordinationKey, true);
        QTRY_COMPARE(asked.size(), 2);
        model.disappear();
    }

    void focusAndRanges()
    {
        FrequencyScanModel model(WriteTab{});
        QCOMPARE(model.fullRange(), (MHzRange{470, 698}));
        scanSettings().set(FrequencyScanModel::kFocusKey, 550000.0);
        model.appear();
        QCOMPARE(model.range(), (MHzRange{544, 556}));
        QCOMPARE(scanSettings().doubleValue(FrequencyScanModel::kFocusKey), 0.0);
        QCOMPARE(model.zoomHistory().size(), 1);
        // Written while shown: handled at once; near the end it is moved inside.
        scanSettings().set(FrequencyScanModel::kFocusKey, 697000.0);
        QCOMPARE(model.range(), (MHzRange{686, 698}));
        model.disappear();

        model.setViewRange(MHzRange{400, 480});
        QCOMPARE(model.range(), (MHzRange{470, 480}));
        model.setViewRange(MHzRange{700, 710});
        QCOMPARE(model.range(), (MHzRange{470, 698}));
        model.applyRange({500, 500.1});
        QCOMPARE(model.range().lowMHz, 499.95);
        QCOMPARE(model.range().highMHz, 500.15);
        model.applyRange({400, 800});
        QCOMPARE(model.viewRange(), std::nullopt);

        // A draft's frequency is brought into a zoomed view, at the same width.
        model.reveal(600); // the full view shows it already
        QCOMPARE(model.viewRange(), std::nullopt);
        model.setViewRange(MHzRange{544, 556});
        model.reveal(550);
        QCOMPARE(model.range(), (MHzRange{544, 556}));
        model.reveal(600);
        QCOMPARE(model.range(), (MHzRange{594, 606}));
        model.reveal(697.5);
        QCOMPARE(model.range(), (MHzRange{686, 698}));
        model.reveal(qQNaN());
        QCOMPARE(model.range(), (MHzRange{686, 698}));
        model.setViewRange(std::nullopt);

        // A sweep sets the full range; one point falls back to the zones, then the default.
        JSONValue::Array levels;
        for (int i = 0; i < 9121; ++i)
            levels.append(-90);
        model.takeResults(
            JSONValue::object({{"start", 470000}, {"inc", 25}, {"results", JSONValue(levels)}}));
        QCOMPARE(model.fullRange(), (MHzRange{470, 698}));
        const auto store = TestStore::shared();
        WriteTab::of(store).writes->path().ingest(
            "/api/rf/restrictions",
            JSONValue::object({{"allowedFreq", JSONValue::array({JSONValue::object(
                                                   {{"start", 480000}, {"end", 520000}})})}}));
        FrequencyScanModel zoned(WriteTab::of(store));
        zoned.takeResults(
            JSONValue::object({{"start", 470000}, {"inc", 25}, {"results", JSONValue::array({-90})}}));
        QCOMPARE(zoned.fullRange(), (MHzRange{480, 520}));
    }

    void hidingAStationDropsItsBandsAndConflicts()
    {
        ListStationTabs tabs;
        const auto own = ListStationTabs::named("Stage A", {550});
        tabs.add(own);
        FrequencyScanModel model(WriteTab::of(own), &tabs);
        QVERIFY(model.overlayBands().isEmpty());
        tabs.add(ListStationTabs::named("Stage B", {558.4}));
        tabs.add(ListStationTabs::named("Stage C", {600}));
        QCOMPARE(model.overlayBands().size(), 2);
        QCOMPARE(model.conflictZones().size(), 1);
        QCOMPARE(model.conflictWarning(), "Too close to another base station (1)");
        QCOMPARE(model.chartInput().conflicts, model.conflictZones());
        const QColor third = model.overlayBands()[1].color;

        model.setHidden("name:Stage B", true);
        QCOMPARE(scanSettings().string(FrequencyScanModel::kHiddenStationsKey), "name:Stage B");
        QCOMPARE(model.overlayBands().size(), 1);
        QCOMPARE(model.overlayBands()[0].color, third);
        QVERIFY(model.conflictZones().isEmpty());
        QCOMPARE(model.conflictWarning(), QString());
        model.setHidden("name:Stage C", true);
        QCOMPARE(scanSettings().string(FrequencyScanModel::kHiddenStationsKey), "name:Stage B\nname:Stage C");
        model.setHidden("name:Stage B", false);
        model.setHidden("name:Stage C", false);
        QCOMPARE(scanSettings().string(FrequencyScanModel::kHiddenStationsKey), "");

        // Another station's channel moving is heard.
        WriteTab::of(tabs.stores()[1])
            .writes->path()
            .ingest(QStringLiteral("/api/rf/channels/0"),
                    JSONValue::object({{"rfChannelId", 0}, {"frequency", 570000}, {"bandwidthMode", 8000}}));
        QTRY_VERIFY(model.conflictZones().isEmpty());

        model.setD6KShown("b", true);
        model.setD6KShown("a", true);
        QCOMPARE(scanSettings().string(FrequencyScanModel::kShownD6KKey), "a\nb");
        QCOMPARE(model.shownD6K(), (QSet<QString>{"a", "b"}));
    }

    // The other families' carriers in the page's order, each family while
    // its switch is on, with its id prefix, family word and colour.
    void theOtherFamiliesCarriersAreMarkedInTheirOrder()
    {
        const QColor orange = QColor::fromRgbF(0.9f, 0.45f, 0.1f);
        const struct
        {
            OtherSystemKind kind;
            const char* key;
            const char* id;
            const char* system;
            QColor colour;
        } rows[] = {
            {OtherSystemKind::d6000, "scanShowD6000", "d6000.rx", "Digital 6000", orange},
            {OtherSystemKind::psm1000, "scanShowPSM1000", "psm1000.rx", "PSM1000",
             QColor::fromRgbF(0.15f, 0.6f, 0.3f)},
            {OtherSystemKind::ewdx, "scanShowEWDX", "ewdx.rx", "EW-DX", QColor::fromRgbF(0.6f, 0.3f, 0.85f)},
            {OtherSystemKind::axient, "scanShowAxient", "axient.rx", "Axient Digital", orange},
            {OtherSystemKind::ulxd, "scanShowULXD", "ulxd.rx", "ULX-D", QColor::fromRgbF(0.85f, 0.2f, 0.45f)},
        };
        std::list<FakeFamily> fakes;
        std::list<ScopedFamilyProvider> standIns;
        QList<ScanCarrierMarker> all;
        for (const auto& row : rows) {
            QCOMPARE(FrequencyScanModel::familySwitchKey(row.kind), QString::fromLatin1(row.key));
            FakeFamily& fake = fakes.emplace_back();
            fake.carriers = {ForeignCarrier{"rx", row.kind, "Vocal", 606125, true}};
            standIns.emplace_back(row.kind, fake);
            all.append({row.id, row.system, "Vocal", 606.125, row.colour});
        }
        FrequencyScanModel model(WriteTab{});
        model.refreshOverlays();
        QCOMPARE(model.carrierMarkers(), all);

        scanSettings().set("scanShowEWDX", false);
        model.refreshOverlays();
        all.removeAt(2);
        QCOMPARE(model.carrierMarkers(), all);
    }

    void savesTheSweepAsCSVAndIntoTheLibrary()
    {
        FrequencyScanModel model(WriteTab{});
        QVERIFY(!model.hasSweep());
        QVERIFY(!model.saveToLibrary());
        model.takeResults(peaksDocument({-80, -70, -60}, 600000));
        QVERIFY(model.hasSweep());

        const QString folder = m_env->profile().path();
        QStringList proposed;
        std::function<void(const QString&)> answer;
        model.setSaveChooser([&](const QString& name, std::function<void(const QString&)> chosen) {
            proposed << name;
            answer = std::move(chosen);
        });
        model.saveCSV();
        QCOMPARE(proposed.size(), 1);
        QVERIFY(proposed[0].endsWith("_Zadezavu_RF_Scan_Antenna_A.csv"));
        QCOMPARE(proposed[0].left(10), Clock::shared().now().toUTC().date().toString(Qt::ISODate));
        answer(QString()); // cancelled: nothing written

        const QString chosen = folder + "/sweep.csv";
        model.saveCSV();
        answer(chosen);
        QFile file(chosen);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY(bytes.endsWith("\n600.050,-70.0,-60.0"));
        // The library's importer reads it back.
        const ScanLibrary::Import imported = ScanLibrary::shared().importFile(chosen);
        QVERIFY2(imported.scan.has_value(), qPrintable(imported.message));
        QCOMPARE(imported.scan->points.size(), 3);
        ScanLibrary::shared().remove(imported.scan->id);

        // A model that went while the panel was open writes nothing.
        {
            FrequencyScanModel gone(WriteTab{});
            gone.takeResults(peaksDocument({-80, -70}, 600000));
            gone.setSaveChooser([&](const QString&, std::function<void(const QString&)> chosen) {
                answer = std::move(chosen);
            });
            gone.saveCSV();
        }
        answer(folder + "/gone.csv");
        QVERIFY(!QFile::exists(folder + "/gone.csv"));

        // A failed write names the reason on the station and leaves the file.
        OfflineStoreKit kit;
        std::shared_ptr<ZadezavuStore> store = TestStore::borrow(kit.store);
        FrequencyScanModel offline(WriteTab::of(store));
        offline.takeResults(peaksDocument({-50, -40}, 600000));
        offline.setSaveChooser(
            [&](const QString&, std::function<void(const QString&)> done) { done(chosen + "/inside.csv"); });
        offline.saveCSV();
        QVERIFY2(
            StationNotices::lastError(kit.store).value_or(QString()).startsWith("Saving the CSV failed: "),
            qPrintable(StationNotices::lastError(kit.store).value_or("none")));
        file.seek(0);
        QCOMPARE(file.readAll(), bytes);

        // The peak curve into the library: first, shown, with a toast.
        const std::optional<StoredScan> saved = offline.saveToLibrary();
        QVERIFY(saved);
        QCOMPARE(ScanLibrary::shared().scans().first().id, saved->id);
        QVERIFY(ScanLibrary::shared().visible().contains(saved->id));
        QCOMPARE(saved->points.size(), 2);
        QVERIFY(saved->source.startsWith("Zadezavu · "));
        QVERIFY(saved->source.endsWith(" · antenna A"));
        QCOMPARE(ToastCenter::shared().message(), std::optional<QString>("Scan saved to the library"));
        FrequencyScanModel one(WriteTab{});
        one.takeResults(peaksDocument({-50}, 600000));
        const qsizetype before = ScanLibrary::shared().scans().size();
        QVERIFY(!one.saveToLibrary());
        QCOMPARE(ScanLibrary::shared().scans().size(), before);
    }

    void scanPointsRoundHalfKHzAwayFromZero()
    {
        FrequencyScanModel model(WriteTab{});
        QVERIFY(model.currentScanPoints().isEmpty());
        model.takeResults(JSONValue::object(
            {{"start", 470000},
             {"inc", 12.5},
             {"results", JSONValue::array({JSONValue::object({{"rms", -90}, {"peak", -70}}),
                                           JSONValue::object({{"rms", -91}, {"peak", -71}})})}}));
        const QList<ScanPoint> points = model.currentScanPoints();
        QCOMPARE(points, (QList<ScanPoint>{{470000, -70}, {470013, -71}}));
        QCOMPARE(model.coordinationScanName(), QStringLiteral("Zadezavu (current, antenna A)"));
    }

private:
    std::unique_ptr<StoreTestEnvironment> m_env;
};

QTEST_MAIN(TestFrequencyScanModel)
#include "tst_frequencyscanmodel.moc"
