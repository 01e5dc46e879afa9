/*
 * Exercises the backup search and the page model by feeding them invented channels and reading the
 * results back from the model, the shared stores and the user defaults. The search tests call
 * HubBackupSearch directly with a plan and an input; the model tests register fake families first
 * and then build the model over them. Work that runs asynchronously is started, checked for its
 * busy flag and awaited through the event loop. The stores are process-wide, so init() and
 * cleanup() bracket each test and the order of steps in them matters.
 */
#include "coordination/external/ExternalDevices.h"
#include "coordination/hub/HubBackupSearch.h"
#include "coordination/hub/HubSpectrumModel.h"
#include "coordination/inputs/CoordInputBuilder.h"
#include "coordination/scans/ScanLibrary.h"
#include "coordination/stores/BackupFrequencies.h"
#include "coordination/stores/CoordLocks.h"
#include "coordination/stores/ManualExclusions.h"
#include "fakes/FakeFamily.h"
#include "foundation/families/OtherSystems.h"
#include "foundation/kit/ToastCenter.h"
#include "foundation/settings/AppPaths.h"
#include "links/sennheiser/d6000/D6000Manager.h"
#include "platform/SharedInstance.h"
#include "platform/UserDefaults.h"
#include "support/StoreTestEnvironment.h"
#include "support/TestLanguage.h"
#include "zadezavu/stations/StationManager.h"

#include <QTest>

namespace {

// Builds a channel without touching a family. The name is what follows the first slash of the id,
// so "psm1000/a" is named "a" and "ext/g/0" is named "g/0". Frequencies are in kHz; an empty
// current means the channel has none yet.
CoordChannel backupTestChannel(const QString& id, OtherSystemKind kind, std::optional<qint64> current,
                               qint64 low = 470000, qint64 high = 698000)
{
    CoordChannel c;
    c.id = id;
    c.system = kind;
    c.name = id.section(QLatin1Char('/'), 1);
    c.currentKHz = current;
    c.tuningMinKHz = low;
    c.tuningMaxKHz = high;
    return c;
}

// Fills in the channels and leaves the rest of the input at its defaults, so the search tests
// depend on carriers and tuning ranges that they set themselves.
CoordInput backupTestInput(const QList<CoordChannel>& channels)
{
    CoordInput input;
    input.channels = channels;
    return input;
}

// Whether every frequency fits with all the others (as extra carriers of the template).
bool backupsFitTogether(const QList<qint64>& kHz, const CoordChannel& templ, const CoordPlan& plan,
                        const CoordInput& input)
{
    // Takes the frequencies in turn and treats the others as occupied. The entry is left out by
    // comparing values, so that a frequency is not measured against itself; the list is expected
    // to hold distinct values.
    for (const qint64 f : kHz) {
        QList<FrequencyCoordinator::ExtraCarrier> extra;
        for (const qint64 other : kHz) {
            if (other != f)
                extra.append({other, templ});
        }
        // The state is built anew for each frequency because the set of extra carriers differs. It
        // also contains the plan, so a backup has to clear the carriers in use as well as the
        // other backups.
        const FrequencyCoordinator::State st = FrequencyCoordinator::state(plan, input, std::nullopt, extra);
        // Negative room means the frequency does not fit. Room of exactly 0 is still accepted.
        if (FrequencyCoordinator::room(f, templ, st, input) < 0)
            return false;
    }
    return true;
}

} // namespace

/// Backups and replacements of the spectrum page: the family search on
/// small inputs, the model's computation and store, replacements, the
/// don't-fit rule after a replacement, sending and the stored threshold.
class TestHubBackups : public QObject
{
    Q_OBJECT

    std::unique_ptr<StoreTestEnvironment> m_env;
    // Models made here hold a reference to this manager, so it has to outlive them. The tests keep
    // their model in a local variable, which is gone before cleanup() resets the manager.
    std::unique_ptr<StationManager> m_manager;
    // Shared ownership, because the registered provider keeps its own reference to the fake until
    // restoreProvider() puts the original back.
    QHash<OtherSystemKind, std::shared_ptr<FakeFamily>> m_links;

    // Makes a model whose scan sources and foreign carriers are empty, so the family channels
    // decide the outcome. It needs the manager from init(). Set the families up first: later
    // changes to a fake's channels are picked up in these tests by an explicit refresh().
    std::unique_ptr<HubSpectrumModel> makeModel()
    {
        HubSpectrumModel::Sources s;
        s.tinyResult = [] { return ScanResult{}; };
        s.rfeResult = [] { return ScanResult{}; };
        s.tinyModelKnown = [] { return false; };
        s.rfeModelKnown = [] { return false; };
        s.d6kScans = [] { return QList<D6KScanResult>{}; };
        s.familyCarriers = [](OtherSystemKind) { return QList<ForeignCarrier>{}; };
        s.saveUnsavedSweeps = [] {};
        return std::make_unique<HubSpectrumModel>(*m_manager, m_manager->app(), s, [](CoordInput input) {
            return FrequencyCoordinator::runAsync(std::move(input), 11);
        });
    }
    // Creates the fake on the first call for a kind, registers it and switches the family on.
    // Later calls return the same object, which lets a test change its channels or look at what
    // was sent after the model exists.
    FakeFamily& family(OtherSystemKind kind)
    {
        auto& l = m_links[kind];
        if (!l) {
            l = std::make_shared<FakeFamily>();
            // The provider captures its own pointer instead of referring to the hash entry, which
            // may move when another kind is inserted.
            const std::shared_ptr<FakeFamily> held = l;
            FamilyRegistry::shared().setProvider(kind, [held]() -> Family& { return *held; });
            OtherSystems::shared().setEnabled(true, kind);
        }
        return *l;
    }

private Q_SLOTS:
    // The environment goes up before the manager, and cleanup() takes the two down in the opposite
    // order.
    void init()
    {
        m_env = std::make_unique<StoreTestEnvironment>();
        AppPaths::resetForTesting();
        setTestLanguage("en");
        m_manager = std::make_unique<StationManager>();
    }
    void cleanup()
    {
        // Providers are restored for the kinds this test replaced, while m_links still lists them.
        // Clearing the hash first would leave the fakes registered for the next test.
        for (auto it = m_links.cbegin(); it != m_links.cend(); ++it)
            FamilyRegistry::shared().restoreProvider(it.key());
        m_links.clear();
        // These stores live for the whole process. Without the resets, backups, locks or toasts
        // from one test row would be found by the next.
        SharedInstance<ScanLibrary>::reset();
        SharedInstance<CoordLocks>::reset();
        SharedInstance<ExternalDevices>::reset();
        SharedInstance<ManualExclusions>::reset();
        SharedInstance<BackupFrequencies>::reset();
        SharedInstance<OtherSystems>::reset();
        SharedInstance<D6000Manager>::reset();
        SharedInstance<ToastCenter>::reset();
        m_manager.reset();
        // Turns the event loop once so that objects waiting for deferred deletion go while the
        // environment still exists.
        QTest::qWait(1);
        AppPaths::resetForTesting();
        m_env.reset();
    }

    // ---- the family search -----------------------------------------------------------------

    void storedBackupsKeptInOrderUpToTheCount_data()
    {
        QTest::addColumn<qint64>("count");
        QTest::addColumn<QList<qint64>>("stored");
        QTest::addColumn<QList<qint64>>("expected");
        QTest::newRow("count 0") << qint64(0) << QList<qint64>{520000, 560000} << QList<qint64>{};
        // The cut comes before the sort: of 600000, 520000, 560000 the first two stored are 600000
        // and 520000, which are then put in ascending order. Sorting first would have given 520000
        // and 560000 instead.
        QTest::newRow("first two, ascending")
            << qint64(2) << QList<qint64>{600000, 520000, 560000} << QList<qint64>{520000, 600000};
        QTest::newRow("all three") << qint64(3) << QList<qint64>{600000, 520000, 560000}
                                   << QList<qint64>{520000, 560000, 600000};
    }
    void storedBackupsKeptInOrderUpToTheCount()
    {
        QFETCH(qint64, count);
        QFETCH(QList<qint64>, stored);
        QFETCH(QList<qint64>, expected);
        // The template sits at 500 MHz, 20 MHz below the nearest stored backup, so the stored
        // frequencies fit and the count alone decides what is kept.
        const CoordChannel templ = backupTestChannel("psm1000/a", OtherSystemKind::psm1000, 500000);
        const CoordInput input = backupTestInput({templ});
        const CoordPlan plan{{templ.id, 500000}};
        QCOMPARE(HubBackupSearch::familySearch(templ, count, plan, input, stored, {}), expected);
    }

    void aBackupThatNoLongerFitsIsReplaced()
    {
        // The template's own frequency is also in the plan. Of the stored pair, 600000 is 80 MHz
        // away and stays, while 520100 is 100 kHz away and has to go. One more backup must
        // therefore be searched for to reach the count of two.
        const CoordChannel templ = backupTestChannel("psm1000/a", OtherSystemKind::psm1000, 520000);
        const CoordInput input = backupTestInput({templ});
        const CoordPlan plan{{templ.id, 520000}};
        // 520.100 sits on the plan's own carrier now.
        const QList<qint64> found =
            HubBackupSearch::familySearch(templ, 2, plan, input, {600000, 520100}, {});
        QCOMPARE(found.size(), 2);
        QVERIFY(found.contains(600000));
        QVERIFY(!found.contains(520100));
        // The replacement's exact frequency is left open; what counts is that it has room beside
        // the plan and the backup that was kept.
        QVERIFY(backupsFitTogether(found, templ, plan, input));
    }

    void fillUpTakesTheFirstCandidateWithAmpleRoom()
    {
        // Nothing but the template's own (empty) plan: every candidate has
        // ample room, so the pass ends at the first; the second backup is the
        // first candidate more than 999 kHz clear of it.
        const CoordChannel templ =
            backupTestChannel("ewdx/a", OtherSystemKind::ewdx, std::nullopt, 470000, 480000);
        const CoordInput input = backupTestInput({templ});
        const QList<qint64> found = HubBackupSearch::familySearch(templ, 2, {}, input, {}, {});
        QCOMPARE(found.size(), 2);
        QCOMPARE(found.first(), qint64(470000));
        // Repeats the search's second step by hand: the first backup, 470000, becomes an extra
        // carrier, and the candidates are then walked in the order the engine gives them.
        const FrequencyCoordinator::State st =
            FrequencyCoordinator::state({}, input, std::nullopt, {{470000, templ}});
        // Stays 0 when no candidate has more than 999 kHz of room. That lies outside the 470000 to
        // 480000 tuning range, so the comparison below would then fail.
        qint64 expected = 0;
        for (const qint64 f : FrequencyCoordinator::candidates(templ, input)) {
            if (FrequencyCoordinator::room(f, templ, st, input) > 999) {
                expected = f;
                break;
            }
        }
        QCOMPARE(found.last(), expected);
    }

    void noRoomGivesFewerBackups()
    {
        // A 100 kHz tuning range holds one carrier at the default spacing.
        const CoordChannel templ =
            backupTestChannel("ewdx/a", OtherSystemKind::ewdx, std::nullopt, 500000, 500100);
        const CoordInput input = backupTestInput({templ});
        // Three backups are asked for and one comes back: the search returns a shorter list rather
        // than adding a frequency without room.
        QCOMPARE(HubBackupSearch::familySearch(templ, 3, {}, input, {}, {}).size(), 1);
    }

    void workListInFamilyOrderWithTemplates()
    {
        // The external channel shares the d6000 family with a real one. Its group id marks it as
        // external equipment, which must neither add work nor serve as a template.
        CoordChannel external = backupTestChannel("ext/g/0", OtherSystemKind::d6000, 600000);
        external.externalGroup = QStringLiteral("g");
        const QList<CoordChannel> channels{backupTestChannel("d6000/a", OtherSystemKind::d6000, 560000),
                                           backupTestChannel("ewdx/a", OtherSystemKind::ewdx, 540000),
                                           backupTestChannel("psm1000/a", OtherSystemKind::psm1000, 520000),
                                           backupTestChannel("psm1000/b", OtherSystemKind::psm1000, 521000),
                                           external};
        // The channels go in as d6000, ewdx, psm1000 and the work comes out as psm1000, ewdx,
        // d6000, so the order is the list's own. The two psm1000 channels give one item, with the
        // first of them as its template.
        const QList<HubBackupSearch::Work> work =
            HubBackupSearch::workList(channels, {{QStringLiteral("ewdx"), {600000}}});
        QStringList keys;
        for (const HubBackupSearch::Work& w : work)
            keys.append(w.key + QLatin1Char('=') + w.templ.id);
        QCOMPARE(keys, (QStringList{"psm1000=psm1000/a", "ewdx=ewdx/a", "d6000=d6000/a"}));
        // Stored backups are looked up by the family key; ewdx is the second item and the one
        // family with an entry in the map.
        QCOMPARE(work[1].stored, (QList<qint64>{600000}));
        // Only external equipment: no work for its family.
        QVERIFY(HubBackupSearch::workList({external}, {}).isEmpty());
    }

    // ---- the model ---------------------------------------------------------------------------

    void backupsPerFamilyKeepTheirDistanceAndAreStored()
    {
        // Both families are confined to the same 12 MHz, 518 to 530 MHz, so their backups compete
        // for room and the spacing between families is really put to the test.
        family(OtherSystemKind::psm1000).channels = {
            backupTestChannel("psm1000/a", OtherSystemKind::psm1000, 520000, 518000, 530000)};
        family(OtherSystemKind::ewdx).channels = {
            backupTestChannel("ewdx/a", OtherSystemKind::ewdx, 526000, 518000, 530000)};
        // A family switched off keeps what it had and shows no rows.
        BackupFrequencies::shared().set({610000}, QStringLiteral("d6000"));
        auto model = makeModel();
        model->computeBackups();
        model->computeBackups(); // one computation at a time
        // The busy flag is set by the time computeBackups() returns. The result arrives later
        // through the event loop, which QTRY_VERIFY keeps turning.
        QVERIFY(model->computingBackups());
        QTRY_VERIFY(!model->computingBackups());

        const QMap<QString, QList<qint64>> stored = BackupFrequencies::shared().bySystem();
        // Two backups per family come from the default count, since nothing has set one yet.
        QCOMPARE(stored.value("psm1000").size(), 2);
        QCOMPARE(stored.value("ewdx").size(), 2);
        QCOMPARE(stored.value("d6000"), (QList<qint64>{610000}));
        // Reads the raw defaults entry, so the check covers what was written and not just the
        // store's copy in memory. The keys come out sorted because the map is ordered, and the
        // switched-off d6000 is among them.
        const QVariantMap written = *UserDefaults::standard().dictionary(BackupFrequencies::kKey);
        QCOMPARE(written.keys(), (QStringList{"d6000", "ewdx", "psm1000"}));

        // EW-DX backups keep their spacing from PSM 1000's and from the plan.
        const QList<CoordChannel> channels = model->coordChannels();
        const CoordInput input = model->coordInput(channels);
        const CoordPlan plan = CoordInputBuilder::plan(channels, {}, {}, std::nullopt);
        // The two lists are joined so that a backup of one family is also measured against those
        // of the other. Checking them apart would miss a clash between families.
        QList<qint64> all = stored.value("psm1000") + stored.value("ewdx");
        // The joined list is judged once with the last channel as template and once with the
        // first, because the room a frequency has depends on the template as well.
        QVERIFY(backupsFitTogether(all, channels.last(), plan, input));
        QVERIFY(backupsFitTogether(all, channels.first(), plan, input));

        // Two enabled families with two backups each give four rows; the stored d6000 backup adds
        // none.
        QCOMPARE(model->state().backupRows.size(), 4);
        for (const HubBackupRow& row : model->state().backupRows) {
            QVERIFY(row.system != OtherSystemKind::d6000);
            QVERIFY(row.fits);
        }

        // With a count of 0, the enabled families lose their entries altogether instead of keeping
        // empty lists. The entry of d6000 remains because a family that is off is not recomputed.
        BackupFrequencies::shared().setCountPerSystem(0);
        model->computeBackups();
        QTRY_VERIFY(!model->computingBackups());
        QCOMPARE(BackupFrequencies::shared().bySystem().keys(), (QStringList{"d6000"}));
    }

    void replacementsAreSpreadAndAppliedAsOneChange()
    {
        // Three channels 20 MHz apart leave wide gaps, so the number of options is not limited by
        // lack of space.
        family(OtherSystemKind::psm1000).channels = {
            backupTestChannel("psm1000/a", OtherSystemKind::psm1000, 520000),
            backupTestChannel("psm1000/b", OtherSystemKind::psm1000, 540000),
            backupTestChannel("psm1000/c", OtherSystemKind::psm1000, 560000)};
        auto model = makeModel();
        const CoordChannel target = model->coordChannels().first();
        model->findReplacement(target);
        QCOMPARE(model->replaceFor(), std::optional<QString>("psm1000/a"));
        const QList<CoordSuggestion> options = model->replaceOptions();
        QCOMPARE(options.size(), 6);
        // An option must be more than 999 kHz away from the frequency it replaces and from the
        // options before it. The room reported for it stops at 1000 kHz even where the gap is
        // wider.
        for (qsizetype i = 0; i < options.size(); ++i) {
            QVERIFY(std::abs(options[i].kHz - 520000) > 999);
            QVERIFY(options[i].roomKHz <= 1000);
            for (qsizetype j = 0; j < i; ++j)
                QVERIFY(std::abs(options[i].kHz - options[j].kHz) > 999);
        }

        // Without a calculation only the chosen channel changes, and no
        // other channel is said not to fit.
        QVERIFY(!model->outcome());
        // Choosing an option closes the selection and records one pending change. Nothing is sent
        // by this; sending is a separate call to deploy().
        model->applyReplacement(target, options.first().kHz);
        QVERIFY(!model->replaceFor());
        QCOMPARE(model->state().changes.size(), 1);
        QCOMPARE(model->state().changes.first().toKHz, options.first().kHz);
        QVERIFY(model->state().notFit.isEmpty());

        // A second channel's choice replaces the first's; dismissing clears it.
        model->findReplacement(model->coordChannels()[1]);
        QCOMPARE(model->replaceFor(), std::optional<QString>("psm1000/b"));
        model->dismissReplacement();
        QVERIFY(!model->replaceFor());
    }

    void channelsAddedAfterACalculationDoNotCountAsNotFitting()
    {
        family(OtherSystemKind::psm1000).channels = {
            backupTestChannel("psm1000/a", OtherSystemKind::psm1000, 520000)};
        auto model = makeModel();
        model->compute();
        QTRY_VERIFY(!model->computing());
        // The calculation has finished without knowing this channel. It must not be listed as left
        // out by a result that could not have included it.
        family(OtherSystemKind::psm1000)
            .channels.append(backupTestChannel("psm1000/new", OtherSystemKind::psm1000, 530000));
        model->refresh();
        QVERIFY(model->state().notFit.isEmpty());
    }

    void sendingReportsEachFamilysAnswer_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("results");
        QTest::addColumn<QString>("toast");
        // The three results stand for three answers. The first family takes the frequency as sent,
        // the second reports 606125 where 606100 was asked for, and the third returns an error.
        // Just the first counts as sent, hence 1 / 3.
        QTest::newRow("en") << "en" << QStringList{"✓", "device: 606.125 MHz", "⚠ receiver busy"}
                            << "1 / 3 frequencies sent – sync the bodypacks/transmitters";
        // The decimal separator and the wording follow the language, but the family's own error
        // text is passed through as it came.
        QTest::newRow("et") << "et" << QStringList{"✓", "seade: 606,125 MHz", "⚠ receiver busy"}
                            << "1 / 3 sagedust saadetud – sünkrooni vööpakid/saatjad";
    }
    void sendingReportsEachFamilysAnswer()
    {
        QFETCH(QString, language);
        QFETCH(QStringList, results);
        QFETCH(QString, toast);
        setTestLanguage(qPrintable(language));
        // The pause holds the first send open, so that the busy flag and the interim text can be
        // observed before the test clock is moved on.
        family(OtherSystemKind::psm1000).pauseMs = 100;
        family(OtherSystemKind::ewdx).answer = FamilyCoordinationRole::DeployResult(606125);
        family(OtherSystemKind::d6000).answer =
            FamilyCoordinationRole::DeployResult(std::unexpected(QStringLiteral("receiver busy")));
        auto model = makeModel();
        const QList<CoordDeployItem> items{{"psm1000/a", OtherSystemKind::psm1000, "A", 520000, 521000},
                                           {"ewdx/b", OtherSystemKind::ewdx, "B", 600000, 606100},
                                           {"d6000/c", OtherSystemKind::d6000, "C", std::nullopt, 640000}};
        model->deploy(items);
        model->deploy(items); // one send at a time
        QVERIFY(model->deploying());
        QCOMPARE(model->deployResults().value("psm1000/a"),
                 language == "en" ? QStringLiteral("sending…") : QStringLiteral("saadan…"));
        m_env->clock().advance(100); // the first send waits on the clock already
        QTRY_VERIFY(!model->deploying());
        // One entry per family although deploy() was called twice: the second call started no
        // further send.
        QCOMPARE(m_links[OtherSystemKind::psm1000]->sent,
                 (QList<QPair<QString, qint64>>{{"psm1000/a", 521000}}));
        QCOMPARE(m_links[OtherSystemKind::ewdx]->sent, (QList<QPair<QString, qint64>>{{"ewdx/b", 606100}}));
        QCOMPARE(m_links[OtherSystemKind::d6000]->sent, (QList<QPair<QString, qint64>>{{"d6000/c", 640000}}));
        QStringList got;
        // Results are kept by channel id, so they are collected in the order of the items to
        // compare with the expected list.
        for (const CoordDeployItem& item : items)
            got.append(model->deployResults().value(item.id));
        QCOMPARE(got, results);
        QCOMPARE(ToastCenter::shared().message(), std::optional<QString>(toast));
    }

    void thresholdIsStoredWithTheCoordinatorSettings()
    {
        auto model = makeModel();
        // The value is read back in three ways: from the model, as a key present in the defaults,
        // and through a fresh load. Together they show that setting it also writes it.
        model->setThresholdDBm(-97);
        QCOMPARE(model->settings().thresholdDBm, -97.0);
        QVERIFY(UserDefaults::standard().contains(CoordinatorSettings::kKey));
        QCOMPARE(CoordinatorSettings::load().thresholdDBm, -97.0);
    }

    void frequencyOrderPutsChannelsWithoutOneLast()
    {
        // Equal entries stand as they were given: psm1000/low precedes ewdx/low at 520000, and
        // "none" precedes "none2". The input deliberately mixes them so that the result cannot
        // come from leaving the list alone.
        const QList<CoordChannel> sorted = HubSpectrumModel::frequencyOrder(
            {backupTestChannel("psm1000/high", OtherSystemKind::psm1000, 606500),
             backupTestChannel("psm1000/none", OtherSystemKind::psm1000, std::nullopt),
             backupTestChannel("psm1000/low", OtherSystemKind::psm1000, 520000),
             backupTestChannel("psm1000/none2", OtherSystemKind::psm1000, std::nullopt),
             backupTestChannel("ewdx/low", OtherSystemKind::ewdx, 520000)});
        QStringList ids;
        for (const CoordChannel& c : sorted)
            ids.append(c.id);
        QCOMPARE(ids,
                 (QStringList{"psm1000/low", "ewdx/low", "psm1000/high", "psm1000/none", "psm1000/none2"}));
    }
};

// Runs on a core application, so no display is needed. The moc output has to be included here
// because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(TestHubBackups)
#include "tst_hubbackups.moc"
