/*
 * Tests how the coordination screen's model gathers its input, ranks its sources of a frequency
 * and follows scans while it is open. A fake engine holds each calculation at a gate, so a test
 * can look at the model during a run and then finish it with release(). The inputs handed to the
 * engine are recorded, which shows what a run or a later evaluation really saw. The polling tests
 * use a loopback station and a clock moved by hand, so connections and replies need a turning
 * event loop. Shared stores are reset after each test.
 */
#include "coordination/external/ExternalDevices.h"
#include "coordination/scans/ScanLibrary.h"
#include "coordination/screen/CoordinationModel.h"
#include "coordination/stores/CoordLocks.h"
#include "coordination/stores/ManualExclusions.h"
#include "fakes/FakeFamily.h"
#include "fakes/LoopbackStation.h"
#include "foundation/families/OtherSystemKind.h"
#include "foundation/kit/ToastCenter.h"
#include "foundation/settings/AppPaths.h"
#include "links/sennheiser/d6000/D6000Manager.h"
#include "platform/SharedInstance.h"
#include "support/OfflineStoreKit.h"
#include "support/OptionalMetaTypes.h"
#include "support/StationInState.h"
#include "support/StoreTestEnvironment.h"
#include "support/TestStore.h"
#include "zadezavu/stations/StationManager.h"
#include "zadezavu/store/StationAccess.h"
#include "zadezavu/store/StationFaces.h"
#include "zadezavu/store/StationState.h"
#include "zadezavu/store/StationWritePath.h"
#include "zadezavu/store/StationWrites.h"
#include "zadezavu/store/WriteTab.h"

#include <QCoroFuture>
#include <QDateTime>
#include <QFile>
#include <QPromise>
#include <QTemporaryDir>
#include <QTest>

using ViewPoints = QList<ScanPoint>;
using OptionalKHz = std::optional<qint64>;

// Data tables pass their values by metatype, so both types have to be known to it before they can
// be columns.
Q_DECLARE_METATYPE(ViewPoints)
Q_DECLARE_METATYPE(KHzRange)

namespace {

// The name is simply the whole id, and the tuning range ends at 698000 kHz. An empty current
// stands for a device that reports no frequency.
CoordChannel viewChannel(const QString& id, std::optional<qint64> current, bool writable = true)
{
    CoordChannel c;
    c.id = id;
    c.system = OtherSystemKind::psm1000;
    c.name = id;
    c.currentKHz = current;
    c.tuningMinKHz = 470000;
    c.tuningMaxKHz = 698000;
    c.writable = writable;
    return c;
}

// The flag is set only after the gate's result has been taken, so a test can tell that the run has
// really continued and not just that the gate was opened. It is shared, since the coroutine can
// outlive both the model and the test's own pointer to it.
QCoro::Task<CoordOutcome> gatedCoordRun(QFuture<CoordOutcome> gate, std::shared_ptr<bool> resumed)
{
    CoordOutcome outcome = co_await gate;
    *resumed = true;
    co_return outcome;
}

// Builds one antenna as the station reports it. The bindings keep the order given here, which lets
// a test put sub-antenna 0 second and show that it is found by its id and not by its place.
JSONValue antennaJson(const char* id, std::initializer_list<std::pair<int, const char*>> bindings)
{
    JSONValue::Array list;
    for (const auto& [sub, name] : bindings)
        list.append(JSONValue::object({{"subAntennaId", sub}, {"binding", name}}));
    return JSONValue::object({{"antennaPortId", id}, {"bindings", JSONValue(std::move(list))}});
}

} // namespace

/// The coordination screen's model with a fake engine: a run waits until
/// the test releases it with a fixed assignment; an evaluation gives every
/// planned channel a canned check and records its input.
class TestCoordinationModel : public QObject
{
    Q_OBJECT
    std::unique_ptr<StoreTestEnvironment> m_env;
    std::unique_ptr<FakeFamily> m_link;
    std::unique_ptr<StationManager> m_manager;
    std::shared_ptr<ZadezavuStore> m_store;
    // Belongs to the latest run only: each compute() that reaches the engine replaces it together
    // with the flag. It is null until the first run of a test.
    std::shared_ptr<QPromise<CoordOutcome>> m_gate;
    std::shared_ptr<bool> m_resumed = std::make_shared<bool>(false);
    // Copies of the inputs, in call order. A run's entry stays as it was at the start, while
    // evaluations add a new entry each time, so comparing the two shows which changes reached only
    // the checks.
    QList<CoordInput> m_runs;
    QList<CoordInput> m_evaluated;

    CoordinationModel::Engine fakeEngine()
    {
        return CoordinationModel::Engine{
            [this](CoordInput input) {
                m_runs.append(input);
                m_gate = std::make_shared<QPromise<CoordOutcome>>();
                // The promise has to be started before its future is awaited and given a result.
                // The flag is made anew for each run; a true left from an earlier one would let
                // release() return too early.
                m_gate->start();
                m_resumed = std::make_shared<bool>(false);
                return gatedCoordRun(m_gate->future(), m_resumed);
            },
            [this](const CoordPlan& plan, const CoordInput& input) {
                m_evaluated.append(input);
                FrequencyCoordinator::Evaluation e;
                // Each check repeats the planned frequency, so checks() shows which plan the model
                // had evaluated. The margin of 100 is the same for every channel.
                for (auto it = plan.cbegin(); it != plan.cend(); ++it)
                    e.checks.insert(it.key(), CoordRowCheck{it.value(), 100, {}});
                return e;
            }};
    }
    // Embedded is the default because most tests need no station scan. A view that is not embedded
    // stands for the sheet, which treats the tabs' bands differently.
    std::unique_ptr<CoordinationModel> makeView(ViewPoints scan = {}, bool embedded = true)
    {
        auto view =
            std::make_unique<CoordinationModel>(StationFaces::reading(m_store), *m_manager, scan,
                                                QStringLiteral("Zadezavu"), embedded, nullptr, fakeEngine());
        view->firstLoad();
        return view;
    }
    // Needs a run that is waiting, since it uses the gate that compute() created. It returns once
    // the run has continued, so callers can check the model directly afterwards. The 12 attempts
    // come back in the outcome text.
    void release(CoordPlan assignment)
    {
        CoordOutcome outcome;
        outcome.assignment = std::move(assignment);
        outcome.attempts = 12;
        m_gate->addResult(outcome);
        m_gate->finish();
        QTRY_VERIFY(*m_resumed);
    }

private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<StoreTestEnvironment>();
        AppPaths::resetForTesting();
        m_link = std::make_unique<FakeFamily>();
        FamilyRegistry::shared().setProvider(OtherSystemKind::psm1000,
                                             [this]() -> Family& { return *m_link; });
        m_manager = std::make_unique<StationManager>();
        m_store = StationManager::makeStore();
        m_runs.clear();
        m_evaluated.clear();
    }
    void cleanup()
    {
        // A test may end with its run still waiting. An empty outcome completes the gate, so that
        // the coroutine is not left on a promise that never gives a result.
        if (m_gate && !m_gate->future().isFinished()) {
            m_gate->addResult(CoordOutcome{});
            m_gate->finish();
        }
        m_gate.reset();
        // The provider refers to the fake link through this object, so it is taken back before the
        // link is freed. The shared instances, the store and the manager go in between, as they
        // may still use it.
        FamilyRegistry::shared().restoreProvider(OtherSystemKind::psm1000);
        SharedInstance<ScanLibrary>::reset();
        SharedInstance<CoordLocks>::reset();
        SharedInstance<ExternalDevices>::reset();
        SharedInstance<ManualExclusions>::reset();
        SharedInstance<D6000Manager>::reset();
        SharedInstance<ToastCenter>::reset();
        m_store.reset();
        m_manager.reset();
        m_link.reset();
        AppPaths::resetForTesting();
        m_env.reset();
    }

    void planPrecedence_data()
    {
        QTest::addColumn<OptionalKHz>("current");
        QTest::addColumn<bool>("writable");
        QTest::addColumn<bool>("locked");
        QTest::addColumn<OptionalKHz>("override");
        QTest::addColumn<OptionalKHz>("assigned");
        QTest::addColumn<OptionalKHz>("expected");
        // The rows go down the ranking one step at a time: a typed override, then the current
        // frequency of a locked or fixed channel, then the calculated one, then the current one,
        // then nothing. The first row sets all of them, so 501000 can only win by rank.
        const OptionalKHz none;
        QTest::newRow("override over lock") << OptionalKHz(500000) << true << true << OptionalKHz(501000)
                                            << OptionalKHz(502000) << OptionalKHz(501000);
        QTest::newRow("locked keeps current")
            << OptionalKHz(500000) << true << true << none << OptionalKHz(502000) << OptionalKHz(500000);
        QTest::newRow("not writable keeps current")
            << OptionalKHz(500000) << false << false << none << OptionalKHz(502000) << OptionalKHz(500000);
        QTest::newRow("calculated") << OptionalKHz(500000) << true << false << none << OptionalKHz(502000)
                                    << OptionalKHz(502000);
        QTest::newRow("not placed keeps current")
            << OptionalKHz(500000) << true << false << none << none << OptionalKHz(500000);
        QTest::newRow("nothing at all") << none << true << false << none << none << none;
    }
    void planPrecedence()
    {
        QFETCH(OptionalKHz, current);
        QFETCH(bool, writable);
        QFETCH(bool, locked);
        QFETCH(OptionalKHz, override);
        QFETCH(OptionalKHz, assigned);
        QFETCH(OptionalKHz, expected);
        m_link->channels = {viewChannel("psm1000/a", current, writable)};
        // The lock is stored before the view exists, so the view has to read it at load. The
        // override is set on the view itself.
        CoordLocks::shared().set("psm1000/a", locked);
        auto view = makeView();
        view->setOverride("psm1000/a", override);
        view->compute();
        // An empty plan plays a calculation that found no place for the channel.
        release(assigned ? CoordPlan{{"psm1000/a", *assigned}} : CoordPlan{});
        QVERIFY(!view->computing());
        const CoordPlan plan = view->plan();
        // A missing key would read as 0, which is not the same as having no frequency, so the
        // lookup is turned back into an optional before comparing.
        QCOMPARE(plan.contains("psm1000/a") ? OptionalKHz(plan.value("psm1000/a")) : OptionalKHz(), expected);
        // A channel without a planned frequency gets no mark in the chart.
        QCOMPARE(view->carrierMarks().size(), expected ? 1 : 0);
        if (expected) {
            QCOMPARE(view->carrierMarks().first().kind, QStringLiteral("psm1000"));
            QCOMPARE(view->checks().value("psm1000/a").kHz, expected);
        }
    }

    void ranges_data()
    {
        QTest::addColumn<QList<OptionalKHz>>("currents");
        QTest::addColumn<ViewPoints>("scan");
        QTest::addColumn<KHzRange>("range");
        QTest::addColumn<KHzRange>("full");
        const ViewPoints rising{{500000, -90}, {520000, -80}};
        // There is no channel to take limits from in this row, so 470000 to 698000 is the model's
        // own fallback.
        QTest::newRow("no plan") << QList<OptionalKHz>{} << ViewPoints{} << KHzRange{470000, 698000}
                                 << KHzRange{470000, 698000};
        // The plan's range has 4000 kHz added on both sides: 600000 gives 596000 to 604000, and
        // 600000 with 610000 gives 596000 to 614000.
        QTest::newRow("one frequency") << QList<OptionalKHz>{OptionalKHz(600000)} << ViewPoints{}
                                       << KHzRange{596000, 604000} << KHzRange{596000, 604000};
        // With a usable scan the full range is the scan's own, first to last point. Here it does
        // not even contain the planned frequencies.
        QTest::newRow("two frequencies and a scan")
            << QList<OptionalKHz>{OptionalKHz(600000), OptionalKHz(610000)} << rising
            << KHzRange{596000, 614000} << KHzRange{500000, 520000};
        // Both points are on 500000, so the scan has no width. It is ignored, and the full range
        // falls back to the one around the plan.
        QTest::newRow("a scan that does not rise")
            << QList<OptionalKHz>{OptionalKHz(600000)} << ViewPoints{{500000, -90}, {500000, -80}}
            << KHzRange{596000, 604000} << KHzRange{596000, 604000};
    }
    void ranges()
    {
        QFETCH(QList<OptionalKHz>, currents);
        QFETCH(ViewPoints, scan);
        QFETCH(KHzRange, range);
        QFETCH(KHzRange, full);
        for (qsizetype i = 0; i < currents.size(); ++i)
            m_link->channels << viewChannel(QStringLiteral("psm1000/%1").arg(i), currents[i]);
        auto view = makeView(scan, false);
        // The station's scan is ticked from the start when one was handed over, and not when there
        // is none.
        QCOMPARE(view->useZadezavu(), !scan.isEmpty());
        QCOMPARE(view->previewRange(), range);
        QCOMPARE(view->fullPreviewRange(), full);
    }

    void stepsChangeOnlyTheStepUnlessReviewMovesOn()
    {
        auto view = makeView();
        QVERIFY(!view->canGoForward()); // no scan and no channel
        QCOMPARE(view->calculateTip(),
                 QStringLiteral("No channels to coordinate – add PSM 1000 / Digital 6000 devices"));
        m_link->channels = {viewChannel("psm1000/a", 600000)};
        // The channel was added behind the view's back, so the view has to be told to read the
        // family again.
        view->reloadChannels();
        QVERIFY(view->canGoForward());
        QVERIFY(view->canCalculate());

        view->setStep(CoordStep::assign);
        QCOMPARE(view->step(), CoordStep::assign);
        // Jumping straight to a step starts no calculation. Only going forward from the review
        // does, as the single run further down shows.
        QVERIFY(m_runs.isEmpty() && !view->computing());
        view->goBack();
        QCOMPARE(view->step(), CoordStep::review);
        QVERIFY(view->showSettings());
        QCOMPARE(view->forwardTitle(), QStringLiteral("Next: calculate frequencies →"));
        view->goForward();
        QCOMPARE(view->step(), CoordStep::assign);
        QCOMPARE(m_runs.size(), 1);
        QVERIFY(view->computing());
        // The button is off while the run waits at its gate, which a run that ended at once could
        // not show.
        QVERIFY(!view->canCalculate());
        release({{"psm1000/a", 601000}});
        QCOMPARE(view->calculateTitle(), QStringLiteral("Recalculate"));
        QCOMPARE(view->outcomeText(), QStringLiteral("12 attempts · 0.0 s"));
        view->goForward();
        QCOMPARE(view->step(), CoordStep::deploy);
        QVERIFY(!view->canGoForward());
        // Values outside the known steps are refused instead of being turned into a step, and the
        // first step has none before it.
        QCOMPARE(CoordStep::fromRaw(5), std::nullopt);
        QCOMPARE(CoordStep(CoordStep::scan).previous(), std::nullopt);
    }

    void oneRunAtATimeAndSourcesDuringItReachOnlyTheChecks()
    {
        m_link->channels = {viewChannel("psm1000/a", 600000)};
        // Both points lie above the default threshold, so the scan adds two hot points when it is
        // ticked and none when it is not. That makes the number of hot points show which sources
        // an input was built from.
        const auto scan = ScanLibrary::shared().add("s", "tinySA", {{550000, -50}, {550100, -60}});
        QVERIFY(scan);
        auto view = makeView();
        view->setLibSelected(scan->id, false);
        view->compute();
        // The second call comes while the first run is still waiting and is dropped. It is not
        // queued either: there is still one run after the release.
        view->compute();
        QCOMPARE(m_runs.size(), 1);
        QVERIFY(m_runs.first().hot.isEmpty());
        view->setLibSelected(scan->id, true);
        // Ticking the scan in mid-run evaluates the plan again with the new source. The running
        // calculation keeps the input it started with.
        QCOMPARE(m_evaluated.last().hot.size(), 2);
        release({{"psm1000/a", 605000}});
        QCOMPARE(m_runs.size(), 1);
        QCOMPARE(view->outcome()->assignment.value("psm1000/a"), 605000);
        // The finished plan is checked against the sources as they are now, with the two hot
        // points, although it was calculated without them.
        QCOMPARE(m_evaluated.last().hot.size(), 2);
        QCOMPARE(view->checks().value("psm1000/a").kHz, OptionalKHz(605000));
        view->compute();
        QCOMPARE(m_runs.size(), 2);
    }

    void modelGoneBeforeTheRunEnds()
    {
        m_link->channels = {viewChannel("psm1000/a", 600000)};
        auto view = makeView();
        view->compute();
        // The run is still waiting when the model is destroyed. Its continuation then has to
        // notice that the model is gone and drop the result.
        view.reset();
        release({{"psm1000/a", 605000}}); // nothing left to take it
    }

    void makeInputHotPointsAndRanges_data()
    {
        QTest::addColumn<double>("level");
        QTest::addColumn<bool>("zones");
        QTest::addColumn<bool>("hot");
        // A point is hot only when it lies above the threshold: −85.0 equals it and is left out,
        // −84.9 passes. The second point of the scan, at −120, stays out in both rows.
        QTest::newRow("at the threshold, zones on") << -85.0 << true << false;
        QTest::newRow("0.1 dB above, zones off") << -84.9 << false << true;
    }
    void makeInputHotPointsAndRanges()
    {
        QFETCH(double, level);
        QFETCH(bool, zones);
        QFETCH(bool, hot);
        // The restrictions are put in as if the station had sent them. They are there in both
        // rows, so an empty list of allowed ranges can only come from the zones being switched
        // off.
        WriteTab::of(m_store).writes->path().ingest(
            QStringLiteral("/api/rf/restrictions"),
            *JSONValue::parse(QByteArray(R"([{"start":470,"end":608}])")));
        auto view = makeView({{500000, level}, {500100, -120}}, false);
        CoordinatorSettings s = view->settings();
        s.useLicenseZones = zones;
        view->setSettings(s);
        QCOMPARE(CoordinatorSettings::load().useLicenseZones, zones);
        const CoordInput input = view->makeInput();
        const ViewPoints expectedHot = hot ? ViewPoints{{500000, level}} : ViewPoints{};
        QCOMPARE(input.hot, expectedHot);
        QCOMPARE(input.allowed.isEmpty(), !zones);
        QCOMPARE(input.settings, s);
    }

    void exclusionsInGatheringOrderAndNoneFromExternalOffline()
    {
        // Added first, yet expected second: the order in the input follows the kind of source and
        // not the time of adding.
        ManualExclusions::shared().add(600.0, 601.0);
        ExternalGroup tv;
        tv.kind = ExternalKind::fixed;
        tv.frequencies = {600000};
        ExternalDevices::shared().upsert(tv);
        auto view = makeView();
        const QList<CoordExclusion> live = view->makeInput().exclusions;
        QCOMPARE(live.size(), 2);
        QCOMPARE(live[0].kind, CoordExclusionKind::external);
        QCOMPARE(live[1].kind, CoordExclusionKind::manual);
        QCOMPARE(view->exclusions(), live);

        // Declared before the model that borrows its store, so it is destroyed after it.
        OfflineStoreKit kit;
        auto offline = std::make_unique<CoordinationModel>(
            StationFaces::reading(TestStore::borrow(kit.store)), *m_manager, ViewPoints{}, QString(), false,
            nullptr, fakeEngine());
        m_link->channels = {viewChannel("psm1000/a", 600000)};
        offline->firstLoad();
        // The link does list a channel, but a model on an offline store takes none. External
        // groups and device scans are left out as well, and only the manual exclusion remains.
        QVERIFY(offline->channels().isEmpty());
        const QList<CoordExclusion> off = offline->makeInput().exclusions;
        QCOMPARE(off.size(), 1);
        QCOMPARE(off[0].kind, CoordExclusionKind::manual);
        QVERIFY(offline->deviceScans().isEmpty());
    }

    void stationBandsAvoided_data()
    {
        // Tab i has RF 1 at 530.250 + 100·i MHz, 6 MHz wide, and RF 2 at
        // 562 + 100·i MHz, 8 MHz wide; with the 0.5 MHz guard each is one
        // exclusion. The offline tab comes first: adding it drops a real tab
        // that never had a host.
        using State = StationInState::State;
        QTest::addColumn<bool>("embedded");
        QTest::addColumn<QList<State>>("tabs");
        QTest::addColumn<QList<int>>("avoided");
        // Each state is tried alone, in both forms of the view. Embedded, the bands count only
        // while the station is connected; in the sheet they count in every state.
        for (const State state :
             {State::connected, State::connecting, State::disconnected, State::failed, State::offline}) {
            QTest::addRow("embedded: %s", qPrintable(StationInState::name(state)))
                << true << QList<State>{state} << (state == State::connected ? QList<int>{0} : QList<int>{});
            QTest::addRow("a sheet: %s", qPrintable(StationInState::name(state)))
                << false << QList<State>{state} << QList<int>{0};
        }
        // Here the number in the last column is the place in this list, so 1 is the connected tab.
        const QList<State> all{State::offline, State::connected, State::connecting, State::disconnected,
                               State::failed};
        QTest::newRow("embedded: only the connected live station") << true << all << QList<int>{1};
        QTest::newRow("a sheet: every tab") << false << all << QList<int>{0, 1, 2, 3, 4};
    }
    void stationBandsAvoided()
    {
        QFETCH(bool, embedded);
        QFETCH(QList<StationInState::State>, tabs);
        QFETCH(QList<int>, avoided);
        // Keeps the stations in their states until the view has been checked. The shift moves each
        // tab's bands by 100 MHz, so a range in the result tells which tab it came from.
        std::vector<std::unique_ptr<StationInState>> open;
        for (qsizetype i = 0; i < tabs.size(); ++i) {
            const qint64 shift = 100000 * i;
            open.push_back(std::make_unique<StationInState>(
                *m_manager, tabs[i],
                JSONValue(JSONValue::Array{
                    JSONValue::object(
                        {{"rfChannelId", 0}, {"frequency", 530250 + shift}, {"bandwidthMode", 6000}}),
                    JSONValue::object(
                        {{"rfChannelId", 1}, {"frequency", 562000 + shift}, {"bandwidthMode", 8000}})})));
            QVERIFY2(open.back()->ready(), qPrintable(StationInState::name(tabs[i])));
        }
        // Makes sure that the tabs are exactly the ones set up here. A leftover tab would move the
        // indexes the rows rely on.
        QCOMPARE(m_manager->stations().size(), tabs.size());
        QList<KHzRange> expected;
        for (const int i : std::as_const(avoided)) {
            const qint64 shift = 100000 * i;
            // Half the width and the 500 kHz guard on each side: 530250 − 3000 − 500 is 526750 and
            // 530250 + 3000 + 500 is 533750. RF 2 gives 562000 ± 4500 in the same way. For tab 1
            // all four values are 100000 higher.
            expected += {{526750 + shift, 533750 + shift}, {557500 + shift, 566500 + shift}};
        }
        // Picks out the stations' own bands and keeps their order, so other kinds of exclusion
        // cannot disturb the comparison.
        const auto stationRanges = [](const QList<CoordExclusion>& exclusions) {
            QList<KHzRange> out;
            for (const CoordExclusion& e : exclusions) {
                if (e.kind == CoordExclusionKind::zadezavuRF)
                    out.append({e.lowKHz, e.highKHz});
            }
            return out;
        };
        auto view = makeView({}, embedded);
        QCOMPARE(stationRanges(view->makeInput().exclusions), expected);
        // What the chart draws comes from the same input.
        QCOMPARE(stationRanges(view->exclusions()), expected);
    }

    void sourcesInTheirOrder()
    {
        // Every source starts at its own frequency, so the first point of a trace is enough to
        // tell where it came from.
        D6000Manager::shared().scans().insertResult(
            {"d1", "EM A", QDateTime(), {{700000, -70}, {700100, -71}}});
        const auto lib = ScanLibrary::shared().add("lib", "tinySA", {{600000, -60}, {600100, -61}});
        const auto hidden = ScanLibrary::shared().add("hidden", "tinySA", {{610000, -60}, {610100, -61}});
        ScanLibrary::shared().setVisible(hidden->id, false);
        auto view = makeView({{500000, -50}, {500100, -51}}, false);
        // A scan hidden in the library is not ticked when the view opens, while the device scan
        // is.
        QCOMPARE(view->libSelection(), (QSet<QUuid>{lib->id}));
        QCOMPARE(view->deviceScanSelection(), (QSet<QString>{"d1"}));
        view->setLiveScan({{{800000, -40}}, KHzRange{800000, 810000}, 800000});
        const QList<ViewPoints> scans = view->selectedScans();
        QCOMPARE(scans.size(), 4);
        // The live scan leads, then the station's scan, the library's and the device's. The hidden
        // scan is absent.
        QCOMPARE(scans[0].first().kHz, 800000);
        QCOMPARE(scans[1].first().kHz, 500000);
        QCOMPARE(scans[2].first().kHz, 600000);
        QCOMPARE(scans[3].first().kHz, 700000);
        // The preview begins at the lowest frequency of the four, not with the live scan that
        // leads the list.
        QCOMPARE(view->preview().first().kHz, 500000);
        view->setUseZadezavu(false);
        QCOMPARE(view->selectedScans().size(), 3);
    }

    void aScanImportedWhileOpenIsTickedAsTheLibraryShowsIt()
    {
        const auto earlier = ScanLibrary::shared().add("earlier", "tinySA", {{600000, -60}, {600100, -61}});
        ScanLibrary::shared().setVisible(earlier->id, false);
        auto view = makeView();
        QVERIFY(view->libSelection().isEmpty());
        QTemporaryDir folder;
        QFile file(folder.filePath("imported.csv"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("550.0;-50\n550.1;-60\n550.2;-70\n");
        // Closing writes out what is still buffered; the import opens the file by its name and
        // would otherwise miss lines. The frequencies in it are in MHz, so 550.0 appears as 550000
        // in the preview.
        file.close();
        const QStringList lines = QCoro::waitFor(ScanLibrary::shared().importFiles({file.fileName()}));
        QVERIFY2(lines.value(0).startsWith(u'✓'), qPrintable(lines.value(0)));
        // The newest scan comes first in the library, ahead of the earlier one.
        const QUuid imported = ScanLibrary::shared().scans().first().id;
        QVERIFY(ScanLibrary::shared().visible().contains(imported));
        QCOMPARE(view->libSelection(), QSet<QUuid>{imported});
        QCOMPARE(view->selectedScans().size(), 1);
        QCOMPARE(view->preview().first().kHz, 550000);
        // Showing an earlier scan in the library later ticks nothing here.
        ScanLibrary::shared().setVisible(earlier->id, true);
        QCOMPARE(view->libSelection(), QSet<QUuid>{imported});
    }

    void confirmExternalOnlyWithACoordinatedGroup()
    {
        auto view = makeView();
        QVERIFY(!view->hasCoordinatedExternal());
        QVERIFY(view->externalSummary().startsWith(QStringLiteral("None added.")));
        ExternalGroup g;
        g.name = QStringLiteral("Intercom");
        // The flag is what makes the group take part in the coordination, and the count of 2 is
        // the number of channels it brings.
        g.coordinated = true;
        g.count = 2;
        ExternalDevices::shared().upsert(g);
        QVERIFY(view->hasCoordinatedExternal());
        QCOMPARE(view->externalSummary(), QStringLiteral("1 groups · 2 channels · project “My project”"));
        // Nothing reloads the view between the upsert and this line, so it follows the store by
        // itself.
        QCOMPARE(view->channels().size(), 2); // the group's channels came with it
        view->confirmExternal();
        QCOMPARE(ToastCenter::shared().message(),
                 std::optional(QStringLiteral("External frequencies are already the same")));
    }

    void livePollingTicksNewScanningAntennasOnce()
    {
        LoopbackStation station;
        QVERIFY(station.listening());
        // Only sub-antenna 0 counts. Antenna 1 has it in second place and is found; antenna 2
        // scans on sub-antenna 1 alone and is not. The third id holds characters that have a
        // meaning in an address.
        station.docs.insert("/api/rf/antennas", JSONValue::array({antennaJson("1", {{1, "Off"}, {0, "Scan"}}),
                                                                  antennaJson("2", {{0, "Off"}, {1, "Scan"}}),
                                                                  antennaJson("9?x=1", {{0, "Scan"}})}));
        station.docs.insert(
            "/api/rf/scan/1/0/results",
            *JSONValue::parse(QByteArray(R"({"start":470000,"inc":12.5,"results":[-80,-70,-60]})")));
        // Antenna 2 has results ready, so the missing request further down shows that it was never
        // asked and not that it failed.
        station.docs.insert("/api/rf/scan/2/0/results",
                            *JSONValue::parse(QByteArray(R"({"start":480000,"inc":25,"results":[-80]})")));
        QCoro::waitFor(
            WriteTab::of(m_store).connection->connect(station.host(), LoopbackStation::kPassword, false));
        QCOMPARE(WriteTab::of(m_store).connection->state().kind(), StationState::ConnectionState::connected);

        auto view = makeView({}, false);
        QCOMPARE(view->scanningAntennas(), (QStringList{"1", "9?x=1"}));
        view->startPolling();
        QTRY_VERIFY(view->liveZadezavu().contains("1"));
        // Each point is the start plus its index times the step, rounded to whole kHz: 470000 +
        // 12.5 is 470012.5 and becomes 470013, and the next is 470025.
        QCOMPARE(view->liveZadezavu().value("1"), (ViewPoints{{470000, -80}, {470013, -70}, {470025, -60}}));
        // A trace is ticked when it first arrives. The other scanning antenna has brought none, so
        // it is not in the set.
        QCOMPARE(view->useLiveZadezavu(), QSet<QString>{"1"});
        QVERIFY(!station.requestLines().contains("GET /api/rf/scan/2/0/results"));
        // A station's id stays one path segment (the station has no such results: skipped).
        QTRY_VERIFY(station.requestLines().contains("GET /api/rf/scan/9%3Fx%3D1/0/results"));
        QVERIFY(!view->liveZadezavu().contains("9?x=1"));
        QCOMPARE(view->preview().size(), 3);

        // Unticked, it stays unticked when the next pass brings a new trace.
        view->setLiveZadezavuUsed("1", false);
        station.docs.insert("/api/rf/scan/1/0/results",
                            *JSONValue::parse(QByteArray(R"({"start":470000,"inc":12.5,"results":[-50]})")));
        // Counted before the next pass, to show that the new trace was fetched again from the
        // station.
        const qsizetype before = station.requestLines().size();
        // The first pass may still await its last reply when the clock moves, and its pause only
        // starts after that: move the clock on each try until the next pass has run.
        const auto afterPause = [&] {
            m_env->clock().advance(CoordinationModel::kPollPauseMs);
            return view->liveZadezavu().value("1");
        };
        // The macro calls the lambda again on each try, so the clock moves on until a pass has
        // replaced the three points with the single new one.
        QTRY_COMPARE(afterPause(), (ViewPoints{{470000, -50}}));
        QVERIFY(station.requestLines().size() > before);
        QVERIFY(view->useLiveZadezavu().isEmpty());

        // A step of 0 is no result: the trace stays.
        station.docs.insert("/api/rf/scan/1/0/results",
                            *JSONValue::parse(QByteArray(R"({"start":470000,"inc":0,"results":[-40]})")));
        // Runs one pass directly and waits for it, so no pause has to go by before the old trace
        // can be checked.
        QCoro::waitFor(view->pollLiveZadezavu());
        QCOMPARE(view->liveZadezavu().value("1"), (ViewPoints{{470000, -50}}));

        // Ticked again and then no longer scanning: its box stays so it can be unticked.
        view->setLiveZadezavuUsed("1", true);
        // The antenna's new binding goes in through the write path, without a reply from the
        // station.
        WriteTab::of(m_store).writes->path().ingest(
            "/api/rf/antennas", JSONValue::array({antennaJson("1", {{0, "RfChannel0"}})}));
        QVERIFY(view->scanningAntennas().isEmpty());
        QCOMPARE(view->liveCardAntennas(), QStringList{"1"});
        view->setLiveZadezavuUsed("1", false);
        QVERIFY(view->liveCardAntennas().isEmpty());
        // The model is destroyed before the disconnect, so the change of state no longer reaches a
        // live view or its polling.
        view.reset();
        WriteTab::of(m_store).connection->disconnect();
    }

    void livePollingFollowsTheAntennasThatScanNow()
    {
        LoopbackStation station;
        QVERIFY(station.listening());
        station.docs.insert("/api/rf/antennas", JSONValue::array({antennaJson("1", {{0, "RfChannel0"}})}));
        // The results are there from the start, so a trace that is missing at first is due to the
        // binding and not to the station.
        station.docs.insert(
            "/api/rf/scan/1/0/results",
            *JSONValue::parse(QByteArray(R"({"start":470000,"inc":25,"results":[-80,-70]})")));
        QCoro::waitFor(
            WriteTab::of(m_store).connection->connect(station.host(), LoopbackStation::kPassword, false));
        QCOMPARE(WriteTab::of(m_store).connection->state().kind(), StationState::ConnectionState::connected);

        auto view = makeView({}, false);
        view->startPolling();
        QVERIFY(view->liveResults().followed().isEmpty());

        // An antenna that starts scanning while the screen is open gets its trace.
        WriteTab::of(m_store).writes->path().ingest("/api/rf/antennas",
                                                    JSONValue::array({antennaJson("1", {{0, "Scan"}})}));
        QTRY_COMPARE(view->liveResults().followed(), QStringList{"1"});
        // Advances the clock by one pause on each try, as a single step could come before the
        // pause has begun.
        QTRY_VERIFY([&] {
            m_env->clock().advance(CoordinationModel::kPollPauseMs);
            return view->liveZadezavu().contains("1");
        }());
        QCOMPARE(view->liveZadezavu().value("1"), (ViewPoints{{470000, -80}, {470025, -70}}));

        // Stopped scanning: it is no longer read, its ticked trace stays listed.
        WriteTab::of(m_store).writes->path().ingest(
            "/api/rf/antennas", JSONValue::array({antennaJson("1", {{0, "RfChannel0"}})}));
        // Being followed and being listed are separate: the antenna is no longer polled, but its
        // last trace is still ticked and so keeps its place on the card.
        QTRY_VERIFY(view->liveResults().followed().isEmpty());
        QCOMPARE(view->liveCardAntennas(), QStringList{"1"});
        view.reset();
        WriteTab::of(m_store).connection->disconnect();
    }
};

// This main gives the tests an event loop without a display, which the futures and the loopback
// connection need.
QTEST_GUILESS_MAIN(TestCoordinationModel)
#include "tst_coordinationmodel.moc"
