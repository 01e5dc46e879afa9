/*
 * Drives the page model through its public calls and compares its derived state, chart input and
 * texts with worked-out values. Data enters by three routes: fake families in the registry, scan
 * results handed over by closures that read the test's own members, and loopback stations that
 * really connect. The model turns these into a coordination input, the engine evaluates or solves
 * it, and the outcome becomes changes, proposals and conflicts. Calls into the engine are counted
 * where the number of runs matters. Stores and registry are process-wide, so init() and cleanup()
 * have to leave nothing behind.
 */
#include "coordination/external/ExternalDevices.h"
#include "coordination/hub/HubSpectrumModel.h"
#include "coordination/scans/ScanLibrary.h"
#include "coordination/stores/BackupFrequencies.h"
#include "coordination/stores/CoordLocks.h"
#include "coordination/stores/ManualExclusions.h"
#include "fakes/FakeFamily.h"
#include "fakes/LoopbackStation.h"
#include "foundation/families/OtherSystemKind.h"
#include "foundation/families/OtherSystems.h"
#include "foundation/settings/AppPaths.h"
#include "links/sennheiser/d6000/D6000Manager.h"
#include "platform/OnWorker.h"
#include "platform/SharedInstance.h"
#include "platform/UserDefaults.h"
#include "support/LoopbackQuiet.h"
#include "support/StationInState.h"
#include "support/StoreTestEnvironment.h"
#include "support/TestLanguage.h"
#include "zadezavu/offline/OfflineStation.h"
#include "zadezavu/stations/StationManager.h"
#include "zadezavu/store/StationFaces.h"
#include "zadezavu/store/StationRead.h"
#include "zadezavu/store/StationState.h"
#include "zadezavu/store/WriteTab.h"

#include <QColor>
#include <QCoroFuture>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <thread>

// Lets Qt Test carry lists of this type in a data column. The macro has to stand at global scope,
// ahead of the first use.
Q_DECLARE_METATYPE(KHzRange)

namespace {

// A channel tunable from 470 to 698 MHz, named after the part of its id behind the first slash:
// "psm1000/a" becomes "a".
CoordChannel hubChannel(const QString& id, OtherSystemKind kind, std::optional<qint64> current)
{
    CoordChannel c;
    c.id = id;
    c.system = kind;
    c.name = id.section(QLatin1Char('/'), 1);
    c.currentKHz = current;
    c.tuningMinKHz = 470000;
    c.tuningMaxKHz = 698000;
    return c;
}

// Builds the station's channel document with ids counting up from 0. No bandwidth is given; the
// stations built from it are then treated as 8 MHz wide.
JSONValue hubRFChannels(std::initializer_list<qint64> kHz)
{
    JSONValue::Array list;
    qint64 id = 0;
    for (const qint64 k : kHz)
        list.append(JSONValue::object({{"rfChannelId", id++}, {"frequency", k}}));
    return JSONValue(std::move(list));
}

} // namespace

/// The spectrum page's model over fake family links and analysers, the
/// real coordination engine and real stores on loopback stations.
class TestHubSpectrumModel : public QObject
{
    Q_OBJECT

    std::unique_ptr<StoreTestEnvironment> m_env;
    // Models refer to this manager, so a test's local model must be gone before cleanup() resets
    // it.
    std::unique_ptr<StationManager> m_manager;
    QHash<OtherSystemKind, std::shared_ptr<FakeFamily>> m_links;
    // The closures from fakeSources() read this and the scan members below at the moment the model
    // asks. A test may therefore change them after the model is made.
    QHash<OtherSystemKind, QList<ForeignCarrier>> m_carriers;
    ScanResult m_tiny;
    ScanResult m_rfe;
    bool m_tinyKnown = false;
    bool m_rfeKnown = false;
    QList<D6KScanResult> m_d6k;
    // Counts engine runs, to show that a second request during a calculation starts no other.
    int m_runs = 0;
    int m_saves = 0;

    // The closures capture the test object, which outlives the models, and return copies of the
    // current values.
    HubSpectrumModel::Sources fakeSources()
    {
        HubSpectrumModel::Sources s;
        s.tinyResult = [this] { return m_tiny; };
        s.rfeResult = [this] { return m_rfe; };
        s.tinyModelKnown = [this] { return m_tinyKnown; };
        s.rfeModelKnown = [this] { return m_rfeKnown; };
        s.d6kScans = [this] { return m_d6k; };
        s.familyCarriers = [this](OtherSystemKind kind) { return m_carriers.value(kind); };
        s.saveUnsavedSweeps = [this] { ++m_saves; };
        return s;
    }
    // Uses the real engine wrapped in a run counter unless the test brings its own. The second
    // argument stays fixed so that repeated calculations start from the same setting.
    std::unique_ptr<HubSpectrumModel> makeModel(HubSpectrumModel::Engine engine = {})
    {
        if (!engine)
            engine = [this](CoordInput input) {
                ++m_runs;
                return FrequencyCoordinator::runAsync(std::move(input), 7);
            };
        return std::make_unique<HubSpectrumModel>(*m_manager, m_manager->app(), fakeSources(),
                                                  std::move(engine));
    }
    // Registers a fake on the first call and returns the same one afterwards. It does not switch
    // the family on: enable() is separate, so that tests can check what a registered but disabled
    // family contributes.
    FakeFamily& link(OtherSystemKind kind)
    {
        auto& l = m_links[kind];
        if (!l) {
            l = std::make_shared<FakeFamily>();
            // Held by the provider itself, so the fake stays valid even when the hash moves its
            // entries.
            const std::shared_ptr<FakeFamily> held = l;
            FamilyRegistry::shared().setProvider(kind, [held]() -> Family& { return *held; });
        }
        return *l;
    }
    static void enable(OtherSystemKind kind, bool on = true) { OtherSystems::shared().setEnabled(on, kind); }
    // Connects a store to the loopback station and adds it to the manager. It returns null when
    // the station is not ready in time, which lets the caller fail with QVERIFY.
    std::shared_ptr<ZadezavuStore> connectedStation(LoopbackStation& station,
                                                    std::initializer_list<qint64> kHz)
    {
        // The document must be in place before the connection starts, since the store reads its
        // channels from the station.
        station.docs.insert("/api/rf/channels", hubRFChannels(kHz));
        auto store = StationManager::makeStore();
        QCoro::waitFor(
            WriteTab::of(store).connection->connect(station.host(), LoopbackStation::kPassword, false));
        m_manager->add(store, false);
        // A finished connect call is not enough: the channel list may arrive later. The wait ends
        // when the state is connected and the number of channels is the one served.
        const bool ready = QTest::qWaitFor(
            [&] {
                return WriteTab::of(store).connection->state().kind() ==
                           StationState::ConnectionState::connected &&
                       StationFaces::read(store)->rfChannels().size() == qsizetype(kHz.size());
            },
            TestRegistry::kTryGuardMs);
        return ready ? store : nullptr;
    }

private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<StoreTestEnvironment>();
        AppPaths::resetForTesting();
        setTestLanguage("en");
        m_manager = std::make_unique<StationManager>();
        // Qt Test uses one object for all functions and rows, so the members are cleared here;
        // otherwise a sweep from one row would still be seen by the next.
        m_tiny = m_rfe = ScanResult{};
        m_tinyKnown = m_rfeKnown = false;
        m_d6k.clear();
        m_carriers.clear();
        m_runs = m_saves = 0;
    }
    void cleanup()
    {
        // Has to come before m_links is cleared, because the hash is the record of which providers
        // were replaced.
        for (auto it = m_links.cbegin(); it != m_links.cend(); ++it)
            FamilyRegistry::shared().restoreProvider(it.key());
        m_links.clear();
        SharedInstance<ScanLibrary>::reset();
        SharedInstance<CoordLocks>::reset();
        SharedInstance<ExternalDevices>::reset();
        SharedInstance<ManualExclusions>::reset();
        SharedInstance<BackupFrequencies>::reset();
        SharedInstance<OtherSystems>::reset();
        SharedInstance<D6000Manager>::reset();
        // The manager goes before the environment, with one turn of the event loop between them
        // for deletions that were deferred.
        m_manager.reset();
        QTest::qWait(1); // stores go with deleteLater
        AppPaths::resetForTesting();
        m_env.reset();
    }

    // ---- settings, range, appearance ---------------------------------------------------------

    void emptySettingsOpenOnTheDefaults()
    {
        auto model = makeModel();
        QCOMPARE(model->range(), (MHzRange{470.0, 700.0}));
        // Walks the switches by number from 0 up to imd, so it covers those whose values lie in
        // that span.
        for (int i = 0; i <= int(HubSpectrumModel::Switch::imd); ++i)
            QVERIFY(model->isShown(HubSpectrumModel::Switch(i)));
        QCOMPARE(model->scanner(), QStringLiteral("tinysa"));
        QVERIFY(model->regionId().isEmpty());
        // Until the page appears no region is chosen. Appearing picks one and writes it to the
        // defaults, so the model and the stored value must agree afterwards.
        model->appear();
        const std::optional<QString> stored = UserDefaults::standard().string(RegionRules::kKey);
        QVERIFY(stored.has_value());
        QCOMPARE(model->regionId(), *stored);
        QCOMPARE(model->scanner(), QStringLiteral("tinysa"));
        model->setShown(HubSpectrumModel::Switch::imd, false);
        QVERIFY(!model->isShown(HubSpectrumModel::Switch::imd));
        QCOMPARE(UserDefaults::standard().boolValue("hub.showIMD"), false);
    }

    void rangeIsNeverInverted_data()
    {
        QTest::addColumn<double>("min");
        QTest::addColumn<double>("max");
        QTest::addColumn<double>("low");
        QTest::addColumn<double>("high");
        QTest::newRow("ordered") << 470.0 << 700.0 << 470.0 << 700.0;
        // Limits in the wrong order are not refused: the window ends up 1 MHz outside the typed
        // pair on both sides, 470 − 1 = 469 and 700 + 1 = 701. Two equal limits of 500 open to 499
        // and 501 in the same way.
        QTest::newRow("swapped") << 700.0 << 470.0 << 469.0 << 701.0;
        QTest::newRow("equal") << 500.0 << 500.0 << 499.0 << 501.0;
    }
    void rangeIsNeverInverted()
    {
        QFETCH(double, min);
        QFETCH(double, max);
        QFETCH(double, low);
        QFETCH(double, high);
        auto model = makeModel();
        model->setRangeMHz(min, max);
        QCOMPARE(model->range(), (MHzRange{low, high}));
    }

    void limitTexts_data()
    {
        QTest::addColumn<double>("mhz");
        QTest::addColumn<QString>("text");
        // Whole MHz drop their decimals, other values show three. The test body sets Estonian
        // first, so the rows also fix that this format keeps the decimal point where other texts
        // use a comma.
        QTest::newRow("whole") << 470.0 << "470";
        QTest::newRow("half") << 470.5 << "470.500";
        QTest::newRow("GHz") << 1350.25 << "1350.250";
    }
    void limitTexts()
    {
        QFETCH(double, mhz);
        QFETCH(QString, text);
        setTestLanguage("et");
        QCOMPARE(HubSpectrumModel::format(mhz), text);
    }

    void scannerFollowsTheKnownAnalyser_data()
    {
        QTest::addColumn<bool>("rfeKnown");
        QTest::addColumn<bool>("tinyKnown");
        QTest::addColumn<QString>("scanner");
        // Appearing changes the scanner just when the RF Explorer is known and the tinySA is not.
        // With both or neither known, the choice made before remains.
        QTest::newRow("only RF Explorer") << true << false << "rfe";
        QTest::newRow("both") << true << true << "tinysa";
        QTest::newRow("neither") << false << false << "tinysa";
    }
    void scannerFollowsTheKnownAnalyser()
    {
        QFETCH(bool, rfeKnown);
        QFETCH(bool, tinyKnown);
        QFETCH(QString, scanner);
        m_rfeKnown = rfeKnown;
        m_tinyKnown = tinyKnown;
        auto model = makeModel();
        model->setScanner("tinysa");
        model->appear();
        QCOMPARE(model->scanner(), scanner);
    }

    void wizardSavesSweepsThenOpensTheWizard()
    {
        auto model = makeModel();
        // One call does both: the unsaved sweeps go to the source's save function, and the
        // manager's frequency page is set to coordination.
        model->openWizard();
        QCOMPARE(m_saves, 1);
        QCOMPARE(m_manager->freqPage(), std::optional<FreqPage>(FreqPage::coordination));
    }

    void drawnExclusionIsStoredAndTicks()
    {
        auto model = makeModel();
        const qint64 before = model->tick();
        // The edges arrive high first, as when drawing from right to left. They are ordered and
        // rounded to whole kHz: 599.0004 MHz becomes 599000 and 600.0006 MHz becomes 600001. The
        // tick moves on by one so that the chart is redrawn.
        model->addManualExclusion(600.0006, 599.0004);
        QCOMPARE(model->tick(), before + 1);
        QCOMPARE(ManualExclusions::shared().items().size(), 1);
        QCOMPARE(ManualExclusions::shared().items().first().lowKHz, 599000);
        QCOMPARE(ManualExclusions::shared().items().first().highKHz, 600001);
        const HubChartInput in = model->chartInput(470, 700);
        QCOMPARE(in.manualExcluded.size(), 1);
        QCOMPARE(in.manualExcluded.first().label, QStringLiteral("Manually excluded"));
    }

    // ---- scans -------------------------------------------------------------------------------

    void tracesAndPoints()
    {
        // Three library scans of two points each, with the middle one hidden below. Hidden scans
        // give no trace but still count when later traces get their colours.
        for (int i = 0; i < 3; ++i)
            QVERIFY(ScanLibrary::shared().add(QString("S%1").arg(i), "test",
                                              {{500000 + i, -90}, {500100 + i, -80}}));
        ScanLibrary::shared().setVisible(ScanLibrary::shared().scans().at(1).id, false);
        m_d6k = {{"a", "EM A", {}, {{510000, -70}}}, {"b", "EM B", {}, {{520000, -60}}}};
        // The shown ids are stored as lines of one string. The blank lines around "b" must not
        // turn into ids of their own.
        UserDefaults::standard().set("hub.shownD6K", "\n\nb\n\n");
        // The RF Explorer result has rms values but no peaks, and the tinySA gets the same data.
        // This separates the two readers: the trace for the first stays empty, while tinyPoints()
        // falls back to rms.
        m_rfe.incMHz = 0.1;
        m_rfe.startMHz = 600.0;
        m_rfe.rms = {-80, -81};
        m_tiny = m_rfe;
        auto model = makeModel();

        QCOMPARE(model->shownD6K(), QSet<QString>{"b"});
        const QList<ScanTrace> traces = model->traces();
        QStringList ids;
        for (const ScanTrace& t : traces)
            ids.append(t.id.section(QLatin1Char(':'), 0, 0));
        // The order is analyser, visible library scans, then Digital 6000. The tinySA sweep is not
        // among these traces and is read through tinyPoints().
        QCOMPARE(ids, (QStringList{"rfe", "lib", "lib", "d6k"}));
        QVERIFY(traces.first().points.isEmpty()); // rms values without peak values
        QCOMPARE(traces.last().name, QStringLiteral("D6000 EM B"));
        // The second Digital 6000 result after three library scans: entry 3 + 1.
        QCOMPARE(traces.last().color, ScanLibrary::palette()[4]);
        // A point's frequency is the start plus its index times the step: 600.0 and 600.0 + 0.1
        // MHz give 600000 and 600100 kHz.
        QCOMPARE(model->tinyPoints(), (QList<ScanPoint>{{600000, -80}, {600100, -81}}));
        // Two tinySA points, two for each of the two visible library scans and one for the shown
        // Digital 6000 result make seven.
        QCOMPARE(model->allScanPoints().size(), 2 + 2 + 2 + 1);

        UserDefaults::standard().set("hub.shownD6K", "a");
        // Colours go by position in the full list: "a" is the first result after three scans, so
        // it takes entry 3 even though one scan is hidden.
        QCOMPARE(model->traces().last().color, ScanLibrary::palette()[3]);
        model->setD6KShown("b", true);
        // Showing a result twice stores its id once.
        model->setD6KShown("b", true);
        QCOMPARE(UserDefaults::standard().string("hub.shownD6K"), std::optional<QString>("a\nb"));
        model->setD6KShown("a", false);
        model->setD6KShown("b", false);
        QCOMPARE(UserDefaults::standard().string("hub.shownD6K"), std::optional<QString>(QString()));
    }

    void noScansNoAnalysis()
    {
        auto model = makeModel();
        // With no sweep at all, the analysis has to come back empty; no missing or weak signals
        // may be reported for the lack of data.
        QVERIFY(model->analysis().signalList.isEmpty());
        QVERIFY(model->analysis().missing.isEmpty());
        QVERIFY(model->analysis().weak.isEmpty());
    }

    // ---- coordination ------------------------------------------------------------------------

    void channelsInFamilyOrderOnlyWhenEnabled()
    {
        // The families receive a channel but stay switched off, so the empty results that follow
        // come from the switch and not from missing equipment.
        for (const OtherSystemKind kind : FamilyRegistry::shared().ordered(FamilyOrder::coordination))
            link(kind).channels = {hubChannel(kind.rawValue() + "/1", kind, 500000)};
        auto model = makeModel();
        QVERIFY(model->coordChannels().isEmpty());
        QVERIFY(!model->hasChannels());
        QVERIFY(model->state().changes.isEmpty() && model->state().conflicts.isEmpty() &&
                model->state().products.isEmpty());

        // Enabled in a mixed order on purpose: the channels must come out in the coordination
        // order of the registry, whatever the order of switching on. The list is read live,
        // without a refresh.
        for (const OtherSystemKind kind :
             {OtherSystemKind::ulxd, OtherSystemKind::d6000, OtherSystemKind::psm1000,
              OtherSystemKind::axient, OtherSystemKind::ewdx})
            enable(kind);
        QStringList ids;
        for (const CoordChannel& c : model->coordChannels())
            ids.append(c.id);
        QCOMPARE(ids, (QStringList{"psm1000/1", "d6000/1", "ewdx/1", "axient/1", "ulxd/1"}));
        enable(OtherSystemKind::d6000, false);
        QCOMPARE(model->coordChannels().size(), 4);
    }

    void stationsGiveExclusionsOnlyWhileConnected()
    {
        enable(OtherSystemKind::psm1000);
        // A channel is present so that the input is built for real equipment, with the external
        // wideband entry placed on the same 650 MHz.
        link(OtherSystemKind::psm1000).channels = {hubChannel("psm1000/a", OtherSystemKind::psm1000, 650000)};
        LoopbackStation a("111", "A");
        LoopbackStation b("222", "B");
        QVERIFY(a.listening() && b.listening());
        QVERIFY(connectedStation(a, {560000, 580000}));
        QVERIFY(connectedStation(b, {600000}));
        // This store and the simulated station below are in the manager too, yet must count
        // neither as live nor as a source of exclusions.
        m_manager->add(StationManager::makeStore(), false); // never connected
        m_manager->addOffline(OfflineStation::create("Sim", "green", false, false), std::nullopt);
        ExternalDevices::shared().newProject("P");
        ExternalGroup wide;
        wide.name = "TV";
        wide.kind = ExternalKind::wideband;
        wide.frequencies = {650000};
        ExternalDevices::shared().upsert(wide);
        auto model = makeModel();
        model->refresh();

        QCOMPARE(model->liveStations().size(), 2);
        const CoordInput input = model->coordInput(model->coordChannels());
        QList<CoordExclusion> stationExclusions;
        // The input also carries exclusions of other kinds, so they are filtered down to those
        // that come from stations.
        for (const CoordExclusion& e : input.exclusions) {
            if (e.kind == CoordExclusionKind::zadezavuRF)
                stationExclusions.append(e);
        }
        // Two channels from the first station and one from the second.
        QCOMPARE(stationExclusions.size(), 3);
        // 8 MHz wide and widened by the 0.5 MHz guard.
        QCOMPARE(stationExclusions.first().lowKHz, 555500);
        // Worked through for 560000: half of 8 MHz plus the guard is 4500 kHz, giving 555500 below
        // and 564500 above.
        QCOMPARE(stationExclusions.first().highKHz, 564500);

        QList<int> rows;
        for (const ScanOverlayBand& band : model->overlayBands())
            rows.append(band.row);
        QVERIFY(rows.contains(2)); // the external band after the two stations
        // Hiding the station bands leaves the external one in row 2. Rows are not closed up, so a
        // band does not jump when the others are switched off.
        model->setShown(HubSpectrumModel::Switch::zadezavu, false);
        QCOMPARE(model->overlayBands().size(), 1);
        QCOMPARE(model->overlayBands().first().row, 2);
        model->setShown(HubSpectrumModel::Switch::zadezavu, true);
        // The second band is the first station's other channel and shares that station's colour:
        // colours go by station, not by channel.
        QCOMPARE(model->overlayBands().at(1).color, ScanOverlayBand::palette()[0]);
        // Three station channels plus one external band.
        QCOMPARE(model->shownBands().size(), 4);
        // The carrier number is taken from the model, so this fixes the wording and the other two
        // counts.
        QCOMPARE(model->caption(), QStringLiteral("%1 carriers · 4 Zadezavu RF Channels · 0 scans")
                                       .arg(model->shownCarriers().size()));
    }

    void stationStatesAddExclusionsAsTheWizardDoes_data()
    {
        // RF 1 at 530.250 MHz, 6 MHz wide, and RF 2 at 562 MHz, 8 MHz wide,
        // each widened by the 0.5 MHz guard: as the embedded wizard avoids them.
        using State = StationInState::State;
        QTest::addColumn<State>("state");
        QTest::addColumn<QList<KHzRange>>("avoided");
        // Four states in which nothing may be avoided. A station that is still connecting or has
        // failed adds no exclusions, even though channels were prepared for it.
        for (const State state : {State::connecting, State::disconnected, State::failed, State::offline})
            QTest::addRow("%s", qPrintable(StationInState::name(state))) << state << QList<KHzRange>{};
        // Half the width plus the guard is 3500 kHz for the first and 4500 kHz for the second:
        // 530250 ± 3500 gives 526750 to 533750, and 562000 ± 4500 gives 557500 to 566500.
        QTest::newRow("connected") << State::connected << QList<KHzRange>{{526750, 533750}, {557500, 566500}};
    }
    void stationStatesAddExclusionsAsTheWizardDoes()
    {
        QFETCH(StationInState::State, state);
        QFETCH(QList<KHzRange>, avoided);
        // Kept as a named variable so that the station stays in this state while the model reads
        // it.
        const StationInState tab(
            *m_manager, state,
            JSONValue(JSONValue::Array{
                JSONValue::object({{"rfChannelId", 0}, {"frequency", 530250}, {"bandwidthMode", 6000}}),
                JSONValue::object({{"rfChannelId", 1}, {"frequency", 562000}, {"bandwidthMode", 8000}})}));
        QVERIFY(tab.ready());
        auto model = makeModel();
        QList<KHzRange> ranges;
        // No channels are passed: the exclusions come from the connected stations and do not
        // depend on what is being coordinated.
        for (const CoordExclusion& e : model->coordInput({}).exclusions) {
            if (e.kind == CoordExclusionKind::zadezavuRF)
                ranges.append({e.lowKHz, e.highKHz});
        }
        QCOMPARE(ranges, avoided);
    }

    void hotPointsLeaveOutThresholdAndOwnSignals()
    {
        enable(OtherSystemKind::psm1000);
        link(OtherSystemKind::psm1000).channels = {hubChannel("psm1000/a", OtherSystemKind::psm1000, 600000)};
        m_tiny.startMHz = 599.9;
        m_tiny.incMHz = 0.1;
        // 599.9 (at the own carrier's signal), 600.0, 600.1 above; then a gap,
        // a point exactly at the threshold and a foreign one above it.
        m_tiny.peak = {-60,  -50,  -60, -100, -100, -100, -100, -100,
                       -100, -100, -85, -100, -100, -100, -100, -70};
        auto model = makeModel();
        const CoordInput input = model->coordInput(model->coordChannels());
        QCOMPARE(input.hot, (QList<ScanPoint>{{601400, -70}}));
    }

    void conflictsBeforeAnyCalculation_data()
    {
        QTest::addColumn<qint64>("second");
        QTest::addColumn<bool>("conflict");
        // 100 kHz between two psm1000 carriers is too little. At 400 kHz the required distance is
        // just met, and a margin of 0 does not count as a conflict.
        QTest::newRow("too close") << qint64(600100) << true;
        QTest::newRow("margin exactly 0") << qint64(600400) << false;
    }
    void conflictsBeforeAnyCalculation()
    {
        QFETCH(qint64, second);
        QFETCH(bool, conflict);
        enable(OtherSystemKind::psm1000);
        link(OtherSystemKind::psm1000).channels = {hubChannel("psm1000/a", OtherSystemKind::psm1000, 600000),
                                                   hubChannel("psm1000/b", OtherSystemKind::psm1000, second)};
        auto model = makeModel();
        // The state is ready as soon as the model is made. Conflicts are judged on the present
        // frequencies; changes need a calculation or a replacement first.
        QCOMPARE(!model->state().conflicts.isEmpty(), conflict);
        QVERIFY(model->state().changes.isEmpty());
    }

    // The page's 2 s tick draws the chart again each time; it checks the
    // plan again only when something the coordination state is derived from
    // changed since, also what no notice announces: a device's frequency or
    // name, a sweep's points, the language. A change that comes with a notice
    // is checked once through the refresh it schedules, and refresh() always
    // checks.
    void aTickChecksThePlanOnlyWhenSomethingChanged_data()
    {
        // The two numbers are further plan checks: atOnce before the next tick, onTheTick during
        // the two ticks that follow.
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("atOnce");
        QTest::addColumn<int>("onTheTick");
        QTest::newRow("nothing new") << "" << 0 << 0;
        QTest::newRow("a device's frequency") << "frequency" << 0 << 1;
        QTest::newRow("a channel's name") << "name" << 0 << 1;
        QTest::newRow("a sweep's signal") << "sweep" << 0 << 1;
        QTest::newRow("the language") << "language" << 0 << 1;
        // A replacement refreshes the page itself.
        QTest::newRow("a replacement") << "replacement" << 1 << 0;
    }
    void aTickChecksThePlanOnlyWhenSomethingChanged()
    {
        QFETCH(QString, change);
        QFETCH(int, atOnce);
        QFETCH(int, onTheTick);
        enable(OtherSystemKind::psm1000);
        FakeFamily& family = link(OtherSystemKind::psm1000);
        family.channels = {hubChannel("psm1000/a", OtherSystemKind::psm1000, 600000),
                           hubChannel("psm1000/b", OtherSystemKind::psm1000, 600100)};
        m_tiny.startMHz = 610.0;
        m_tiny.incMHz = 0.1;
        m_tiny.peak = {-100, -100, -100};
        // Declared ahead of the model, whose engine refers to it, so that it is destroyed after
        // the model.
        int evaluations = 0;
        // The engine takes two functions, one that calculates and one that checks a plan. Here the
        // second is wrapped to count the checks, which happen without a calculation.
        auto model = makeModel(HubSpectrumModel::Engine{
            [](CoordInput input) { return FrequencyCoordinator::runAsync(std::move(input), 7); },
            [&evaluations](const CoordPlan& plan, const CoordInput& input) {
                ++evaluations;
                return FrequencyCoordinator::evaluate(plan, input);
            }});
        QVERIFY(LoopbackQuiet::settle()); // what the model scheduled while it was made
        // The two carriers 100 kHz apart give a conflict, so the comparisons further down do not
        // just match empty lists.
        QVERIFY(!model->state().conflicts.isEmpty());
        const int made = evaluations;
        QSignalSpy redrawn(model.get(), &HubSpectrumModel::changed);
        model->advanceTick();
        // The redraw signal goes out on an idle tick, but the plan is not checked again.
        QCOMPARE(evaluations, made);
        QCOMPARE(redrawn.size(), 1);

        // The changes go straight into the fake's data, the sweep or the language, and none of
        // these tells the model. The row "nothing new" matches no branch.
        if (change == QLatin1String("frequency"))
            family.channels[1].currentKHz = 600400;
        else if (change == QLatin1String("name"))
            family.channels[1].name = QStringLiteral("IEM B");
        else if (change == QLatin1String("sweep"))
            m_tiny.peak = {-100, -60, -100};
        else if (change == QLatin1String("language"))
            setTestLanguage("et");
        else if (change == QLatin1String("replacement"))
            model->applyReplacement(family.channels[1], 650000);
        QCOMPARE(evaluations, made + atOnce);
        // Two ticks: the first may find a difference and check, while the second must find the
        // state up to date. Otherwise the count would be one too high.
        model->advanceTick();
        model->advanceTick();
        QCOMPARE(evaluations, made + atOnce + onTheTick);
        // One redraw per tick, three so far, plus the one from a replacement's own refresh.
        QCOMPARE(redrawn.size(), 3 + atOnce);
        // The state kept is the one checking anew gives.
        const HubCoordState now = model->coordState();
        QCOMPARE(model->state().conflicts, now.conflicts);
        QCOMPARE(model->state().changes, now.changes);
        QCOMPARE(model->state().productMarks, now.productMarks);

        // A lock comes with a notice: its refresh checks, the tick after it not.
        const int noticed = evaluations;
        CoordLocks::shared().set("psm1000/a", true);
        // The notice schedules the refresh for a later turn of the event loop, so the check has to
        // be waited for.
        QTRY_VERIFY(evaluations > noticed);
        const int locked = evaluations;
        model->advanceTick();
        QCOMPARE(evaluations, locked);
        model->refresh();
        QCOMPARE(evaluations, locked + 1);
    }

    void calculationMovesAndLocksTakeChangesBack()
    {
        enable(OtherSystemKind::psm1000);
        // Both channels share 600000, so a valid result has to move at least one of them.
        link(OtherSystemKind::psm1000).channels = {hubChannel("psm1000/a", OtherSystemKind::psm1000, 600000),
                                                   hubChannel("psm1000/b", OtherSystemKind::psm1000, 600000)};
        auto model = makeModel();
        QVERIFY(model->hasChannels());
        model->compute();
        // The second call falls into the running calculation and is ignored; the run counter is
        // checked for 1 once the work is done.
        model->compute();
        QVERIFY(model->computing());
        QTRY_VERIFY(!model->computing());
        QCOMPARE(m_runs, 1);
        const HubCoordState moved = model->state();
        QVERIFY(moved.conflicts.isEmpty());
        QVERIFY(!moved.changes.isEmpty());
        // One dashed marker belongs to each change. Its id is the channel's id behind "prop.",
        // which is how the checks below find it again.
        QCOMPARE(moved.changes.size(), moved.proposals.size());
        const CoordDeployItem change = moved.changes.first();
        QVERIFY(model->chartInput(470, 700).carriers.contains(moved.proposals.first()));
        QVERIFY(moved.proposals.first().dashed);
        QCOMPARE(moved.proposals.first().id, "prop." + change.id);

        // Locking a channel after the calculation withdraws its pending change and its marker
        // without calculating anew. The refresh is called directly instead of waiting for the one
        // the lock's notice schedules.
        CoordLocks::shared().set(change.id, true);
        model->refresh();
        for (const CoordDeployItem& item : model->state().changes)
            QVERIFY(item.id != change.id);
        for (const ScanCarrierMarker& m : model->chartInput(470, 700).carriers)
            QVERIFY(m.id != "prop." + change.id);
    }

    void pageStaysResponsiveDuringARun()
    {
        enable(OtherSystemKind::psm1000);
        link(OtherSystemKind::psm1000).channels = {hubChannel("psm1000/a", OtherSystemKind::psm1000, 600000)};
        // A slow engine: the work sleeps for 300 ms on a worker and the coroutine awaits it, so
        // the calling thread is free in between. The input is moved into the worker's function,
        // which then owns it.
        auto model = makeModel([this](CoordInput input) -> QCoro::Task<CoordOutcome> {
            ++m_runs;
            QFuture<CoordOutcome> work = onWorker<CoordOutcome>([input = std::move(input)] {
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
                return FrequencyCoordinator::run(input);
            });
            co_return co_await work;
        });
        model->compute();
        bool timerRan = false;
        // A zero timer fires just when the event loop turns. Had the engine blocked this thread,
        // the timer could not run before the calculation ended, and the busy check after it would
        // fail.
        QTimer::singleShot(0, this, [&] { timerRan = true; });
        QTRY_VERIFY(timerRan);
        QVERIFY(model->computing()); // the GUI thread turned while the engine worked
        QTRY_VERIFY(!model->computing());
        QVERIFY(model->outcome().has_value());
    }

    void readOnlyReasons_data()
    {
        QTest::addColumn<int>("access");
        QTest::addColumn<QString>("label");
        // The access value travels as an int, so its class need not be made known to Qt Test. The
        // last row shows that access "online" alone is not enough: without a connection, the
        // channel remains read-only for that reason.
        QTest::newRow("offline") << int(SystemAccess::offline) << "Offline";
        QTest::newRow("view only") << int(SystemAccess::viewOnly) << "View only";
        QTest::newRow("online") << int(SystemAccess::online) << "not connected";
    }
    void readOnlyReasons()
    {
        QFETCH(int, access);
        QFETCH(QString, label);
        // The function is static and reads the shared access setting, so neither a model nor a
        // fake family is needed.
        OtherSystems::shared().setAccess(SystemAccess(SystemAccess::Value(access)), OtherSystemKind::ewdx);
        QCOMPARE(HubSpectrumModel::readOnlyReason(hubChannel("ewdx/1", OtherSystemKind::ewdx, 500000)).first,
                 label);
    }

    // ---- chart and read-out ------------------------------------------------------------------

    void carriersLocksAndHover()
    {
        enable(OtherSystemKind::psm1000);
        enable(OtherSystemKind::ewdx);
        link(OtherSystemKind::psm1000).channels = {hubChannel("psm1000/a", OtherSystemKind::psm1000, 520125)};
        // Markers come from the carrier source, separate from the coordination channels; the lock
        // joins the two. The empty name of "r1" makes the read-out use the family's name instead.
        m_carriers[OtherSystemKind::psm1000] = {{"a", OtherSystemKind::psm1000, "IEM 1", 520125, true}};
        m_carriers[OtherSystemKind::ewdx] = {{"r1", OtherSystemKind::ewdx, "", 520125, true},
                                             {"r2", OtherSystemKind::ewdx, "Far", 530000, true}};
        m_carriers[OtherSystemKind::d6000] = {{"x", OtherSystemKind::d6000, "Off", 540000, true}};
        CoordLocks::shared().set("psm1000/a", true);
        auto model = makeModel();

        const QList<ScanCarrierMarker> marked = model->shownMarkedCarriers();
        QCOMPARE(marked.size(), 3); // Digital 6000 is not enabled
        QCOMPARE(marked.at(0).id, QStringLiteral("PSM1000.a"));
        QCOMPARE(marked.at(0).color, QColor::fromRgbF(0.15f, 0.6f, 0.3f));
        // The lock was set for "psm1000/a" alone. The ewdx carrier at the same 520.125 MHz is
        // marked as well, while the one at 530 MHz is not.
        QVERIFY(marked.at(0).locked && marked.at(1).locked && !marked.at(2).locked);

        // The pointer is 30 kHz above the two carriers and still lists both. TV 27 covers 518 to
        // 526 MHz, because 470 + (27 − 21) × 8 = 518.
        const QStringList en = model->hoverInfo(520.155, 0.01).split('\n');
        QCOMPARE(en.first(), QStringLiteral("520.155 MHz · TV 27"));
        QCOMPARE(en.mid(1),
                 (QStringList{"🔒 IEM 1 · PSM1000 · 520.125 MHz", "🔒 EW-DX · EW-DX · 520.125 MHz"}));
        setTestLanguage("et");
        const QStringList et = model->hoverInfo(520.155, 0.01).split('\n');
        // The first line keeps its decimal point in Estonian; the carrier lines switch to a comma.
        QCOMPARE(et.first(), QStringLiteral("520.155 MHz · TV 27"));
        QCOMPARE(et.at(1), QStringLiteral("🔒 IEM 1 · PSM1000 · 520,125 MHz"));
        // At 520.25 the carriers are 125 kHz away, and just the heading remains.
        QCOMPARE(model->hoverInfo(520.25, 0.01).split('\n').size(), 1);
    }

    void hoverReadsLevelsRulesAndSignals()
    {
        // Three points at 600.00, 600.01 and 600.02 MHz, with a single peak in the middle that no
        // known carrier explains.
        m_tiny.startMHz = 600.0;
        m_tiny.incMHz = 0.01;
        m_tiny.peak = {-100, -70, -100};
        UserDefaults::standard().set(RegionRules::kKey, QStringLiteral("ee"));
        auto model = makeModel();
        QVERIFY(model->region().has_value());
        const QStringList lines = model->hoverInfo(600.01, 0.0).split('\n');
        QCOMPARE(lines.at(1), QStringLiteral("measured -70 dBm · above threshold"));
        QCOMPARE(lines.last(), QStringLiteral("? unknown signal – excluded"));
        // 600.07 lies beyond the last point, so the level shown is that of the nearest one,
        // without the note about the threshold.
        QCOMPARE(model->hoverInfo(600.07, 0.0).split('\n').at(1), QStringLiteral("measured -100 dBm"));
        QCOMPARE(model->chartInput(470, 700).excluded.size(), 1);
        // The switch takes away both the excluded ranges and the threshold line. The exclusion
        // itself still exists; it is just not drawn.
        model->setShown(HubSpectrumModel::Switch::exclusions, false);
        QVERIFY(model->chartInput(470, 700).excluded.isEmpty());
        QVERIFY(!model->chartInput(470, 700).thresholdDBm);
    }

    void tvChannelsFollowTheRaster_data()
    {
        QTest::addColumn<double>("mhz");
        QTest::addColumn<int>("channel");
        // Without a region, channels are 8 MHz wide from 470 MHz, starting at 21. 789.9 gives
        // (789.9 − 470) / 8 = 39.9, cut to 39, so channel 60. The lower edge belongs to the
        // channel, which makes 478.0 channel 22, and 790.0 is already outside.
        QTest::newRow("below") << 469.9 << 0;
        QTest::newRow("first") << 470.0 << 21;
        QTest::newRow("edge") << 478.0 << 22;
        QTest::newRow("last") << 789.9 << 60;
        QTest::newRow("790") << 790.0 << 0;
    }
    void tvChannelsFollowTheRaster()
    {
        QFETCH(double, mhz);
        QFETCH(int, channel);
        const std::optional<int> got = HubSpectrumModel::tvChannelAt(mhz, std::nullopt);
        // A frequency outside the raster has no channel; the rows write that as 0.
        QCOMPARE(got.value_or(0), channel);
    }

    void stationColoursRepeatAfterSix()
    {
        // The seventh station takes the first colour again.
        const auto& palette = ScanOverlayBand::palette();
        // Stations pick their colour by index modulo the palette's size, so index 6 wraps round to
        // 0 with six colours.
        QCOMPARE(palette[6 % palette.size()], palette[0]);
        QCOMPARE(palette[0], QColor::fromRgbF(0.62f, 0.35f, 0.85f));
    }

    void confirmationTexts()
    {
        // The first change has no current frequency and shows a dash in its place. The second
        // shows both values, with the unit once at the end.
        const QList<CoordDeployItem> changes{
            {"psm1000/a", OtherSystemKind::psm1000, "A", std::nullopt, 600125},
            {"ewdx/b", OtherSystemKind::ewdx, "B", 520000, 520500}};
        QCOMPARE(HubSpectrumModel::confirmTitle(changes), "Send 2 new frequencies to the devices?");
        // Compares just the beginning: one line per change and a blank line. The wording that
        // follows is left open.
        QVERIFY(HubSpectrumModel::confirmMessage(changes).startsWith(
            "A: – → 600.125 MHz\nB: 520.000 → 520.500 MHz\n\n"));
        setTestLanguage("et");
        QVERIFY(HubSpectrumModel::confirmMessage(changes).startsWith("A: – → 600,125 MHz\n"));
        QCOMPARE(HubSpectrumModel::confirmTitle(changes), "Saata 2 uut sagedust seadmetesse?");
    }
};

// A core application suffices, since colours are plain values that need no display. The moc
// include belongs to the Q_OBJECT class defined in this source file.
QTEST_GUILESS_MAIN(TestHubSpectrumModel)
#include "tst_hubspectrummodel.moc"
