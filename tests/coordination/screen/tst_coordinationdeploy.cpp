/*
 * Drives the coordination screen's model through its assign and deploy steps without a real
 * device. Tests fill a fake family's channel list and usually a canned assignment, build a view,
 * let it calculate, and then compare the plan, the pending question, what the fake was told to
 * send and what the view shows afterwards. Sends run as coroutines, so a paused one moves on only
 * when the test clock is advanced and the event loop turns. Stores and managers are shared
 * instances, so each test starts with a fresh environment and resets them at its end, before the
 * fakes are freed.
 */
#include "coordination/external/ExternalDevices.h"
#include "coordination/scans/ScanLibrary.h"
#include "coordination/screen/CoordinationModel.h"
#include "coordination/stores/CoordLocks.h"
#include "coordination/stores/ManualExclusions.h"
#include "fakes/FakeFamily.h"
#include "foundation/families/OtherSystemKind.h"
#include "foundation/families/OtherSystems.h"
#include "foundation/families/SystemFeature.h"
#include "foundation/kit/ToastCenter.h"
#include "foundation/settings/AppPaths.h"
#include "links/sennheiser/d6000/D6000Manager.h"
#include "platform/SharedInstance.h"
#include "platform/UserDefaults.h"
#include "records/coordination/CoordinatorSettings.h"
#include "support/ScriptedChannelsFamily.h"
#include "support/StoreTestEnvironment.h"
#include "support/TestLanguage.h"
#include "zadezavu/stations/StationManager.h"
#include "zadezavu/store/StationFaces.h"

#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The id alone decides the system and the name: anything starting with "d6000" is a Digital 6000
// channel, the rest are PSM 1000, and the name is the part after the last slash. "d6000/rxA/1" is
// therefore named "1", while "psm1000/moves" is named "moves". An empty current means the device
// reports no frequency.
CoordChannel deployChannel(const QString& id, std::optional<qint64> current, bool writable = true)
{
    CoordChannel c;
    c.id = id;
    c.system = id.startsWith(u"d6000") ? OtherSystemKind::d6000 : OtherSystemKind::psm1000;
    c.name = id.section(u'/', -1);
    c.currentKHz = current;
    c.tuningMinKHz = 470000;
    c.tuningMaxKHz = 790000;
    c.writable = writable;
    return c;
}

// Awaits nothing, so a calculation needs no gate or clock step to end. The outcome is a by-value
// parameter, so the coroutine frame holds its own copy and does not depend on the caller's local
// variable.
QCoro::Task<CoordOutcome> immediateCoordRun(CoordOutcome outcome)
{
    co_return outcome;
}

} // namespace

/// The assign and deploy steps and the rules on the screen's model: locks
/// and typed frequencies, what a send changes, sends with their read-back,
/// restores, the Digital 6000 user bank, the plan file and the rule edits.
/// The families are fake links; the engine places what the test says.
class TestCoordinationDeploy : public QObject
{
    Q_OBJECT
    std::unique_ptr<StoreTestEnvironment> m_env;
    // The registered providers hand out references to these two objects, so they have to outlive
    // every model and every send still under way. Tests change their channel lists directly to
    // play a device that has moved.
    std::unique_ptr<FakeFamily> m_psm;
    std::unique_ptr<FakeFamily> m_d6k;
    std::unique_ptr<StationManager> m_manager;
    std::shared_ptr<ZadezavuStore> m_store;
    // The canned engine answers. Both are read when the engine is called, not when the view is
    // built, so a test has to fill them before the calculation or evaluation that should use them.
    CoordPlan m_assignment;
    QHash<QString, CoordRowCheck> m_checks;

    std::unique_ptr<CoordinationModel> makeView()
    {
        // The run ignores its input and places m_assignment as it stands. It does not filter
        // channels that are fixed or external, which lets a test plan such a channel and see that
        // the model itself leaves it out of a send.
        CoordinationModel::Engine engine{[this](CoordInput) {
                                             CoordOutcome outcome;
                                             outcome.assignment = m_assignment;
                                             return immediateCoordRun(outcome);
                                         },
                                         [this](const CoordPlan&, const CoordInput&) {
                                             // The same checks come back whatever the plan is, so
                                             // margins and warnings in these tests do not follow
                                             // from the frequencies. With m_checks empty no
                                             // channel has a check.
                                             FrequencyCoordinator::Evaluation e;
                                             e.checks = m_checks;
                                             return e;
                                         }};
        auto view = std::make_unique<CoordinationModel>(StationFaces::reading(m_store), *m_manager,
                                                        QList<ScanPoint>{}, QString(), true, nullptr, engine);
        view->firstLoad();
        return view;
    }
    /// A view whose calculation placed m_assignment.
    std::unique_ptr<CoordinationModel> calculatedView()
    {
        // The override or lock a test wants is set after this returns, so the calculation here
        // runs on the channels as the fake lists them.
        auto view = makeView();
        view->compute();
        // QTRY_VERIFY leaves the enclosing function with a plain return, which does not compile in
        // one that returns a pointer. The lambda gives it a void function to leave. After a
        // timeout the failure is recorded, but the view is still returned and the test goes on.
        [&] { QTRY_VERIFY(view->outcome().has_value()); }();
        return view;
    }
    // Asks and agrees in one step. The pending question must exist before the answer and be gone
    // after it, while the sends themselves may still be running, so callers wait for deploying()
    // to turn false. A failed check here ends only this helper, not the calling test.
    void confirmSend(CoordinationModel& view, bool restore)
    {
        view.requestDeploy(restore);
        QVERIFY(view.pending().has_value());
        view.answerPending(true);
        QVERIFY(!view.pending().has_value());
    }
    static QString toast() { return ToastCenter::shared().message().value_or(QString()); }

private Q_SLOTS:
    void init()
    {
        // The environment comes first because everything after it may read settings, paths or the
        // clock. AppPaths is reset once the environment stands, so that no path from an earlier
        // test is kept.
        m_env = std::make_unique<StoreTestEnvironment>();
        AppPaths::resetForTesting();
        m_psm = std::make_unique<FakeFamily>();
        m_d6k = std::make_unique<FakeFamily>();
        // The lambda looks up the fake each time it is called instead of keeping a reference. It
        // is valid only while this test object holds one, which is why cleanup() restores the
        // provider before it resets the pointer.
        FamilyRegistry::shared().setProvider(OtherSystemKind::psm1000,
                                             [this]() -> Family& { return *m_psm; });
        FamilyRegistry::shared().setProvider(OtherSystemKind::d6000, [this]() -> Family& { return *m_d6k; });
        m_manager = std::make_unique<StationManager>();
        m_store = StationManager::makeStore();
        m_assignment.clear();
        m_checks.clear();
    }
    void cleanup()
    {
        // The order matters here: first the registry stops pointing at the fakes, then the shared
        // instances go, then the store and the manager.
        FamilyRegistry::shared().restoreProvider(OtherSystemKind::psm1000);
        FamilyRegistry::shared().restoreProvider(OtherSystemKind::d6000);
        SharedInstance<ScanLibrary>::reset();
        SharedInstance<CoordLocks>::reset();
        SharedInstance<ExternalDevices>::reset();
        SharedInstance<ManualExclusions>::reset();
        SharedInstance<D6000Manager>::reset();
        SharedInstance<OtherSystems>::reset();
        SharedInstance<ToastCenter>::reset();
        m_store.reset();
        m_manager.reset();
        // One turn of the event loop lets work that is already queued finish while the fakes still
        // exist. Freeing them first could leave a late continuation with a dangling reference.
        QTest::qWait(1);
        m_psm.reset();
        m_d6k.reset();
        AppPaths::resetForTesting();
        m_env.reset();
    }

    void aSendChangesOnlyWritablePlannedChannelsOnANewFrequency()
    {
        // This channel is writable and its plan differs from its current frequency, so membership
        // in an external group is the one thing that keeps it out of the send.
        CoordChannel external = deployChannel("psm1000/ext", 600000);
        external.externalGroup = QStringLiteral("g");
        m_psm->channels = {deployChannel("psm1000/moves", 600000), deployChannel("psm1000/stays", 602000),
                           deployChannel("psm1000/new", std::nullopt),
                           deployChannel("psm1000/fixed", 604000, false), external};
        // One case for each reason to send or skip: "moves" goes from 600000 to 601000, "stays" is
        // already on its planned 602000, "fixed" is planned on 605000 but not writable. "new" is
        // missing here and gets its frequency from the override below.
        m_assignment = {{"psm1000/moves", 601000},
                        {"psm1000/stays", 602000},
                        {"psm1000/fixed", 605000},
                        {"psm1000/ext", 606000}};
        auto view = calculatedView();
        view->setOverride("psm1000/new", 603000);
        const QList<CoordDeployItem> expected{
            {"psm1000/moves", OtherSystemKind::psm1000, "moves", 600000, 601000},
            {"psm1000/new", OtherSystemKind::psm1000, "new", std::nullopt, 603000}};
        // A channel without a current frequency is still sent, with an empty starting value that
        // the question shows as a dash. The items follow the order of the channel list.
        QCOMPARE(view->deployItems(), expected);
        view->requestDeploy(false);
        // Only the first two lines of the message are compared, one for each item.
        QCOMPARE(view->pendingMessage().section(u'\n', 0, 1),
                 QStringLiteral("Shure PSM 1000 · moves: 600.000 → 601.000 MHz\n"
                                "Shure PSM 1000 · new: – → 603.000 MHz"));
        view->answerPending(false); // Cancel sends nothing
        QVERIFY(!view->pending());
        QVERIFY(m_psm->sent.isEmpty());
    }

    void sendsGoOneAfterAnotherAndReadBack()
    {
        m_psm->channels = {deployChannel("psm1000/a", 600000), deployChannel("psm1000/b", 602000),
                           deployChannel("psm1000/c", std::nullopt)};
        m_assignment = {{"psm1000/a", 601000}, {"psm1000/b", 606500}, {"psm1000/c", 607000}};
        m_psm->pauseMs = 100;
        // One answer for each outcome, used in sending order. 601000 is what was sent and counts
        // as ok, 606525 differs from the 606500 sent and is a mismatch, and the error text is kept
        // as the reason of the failure.
        m_psm->answers = {FamilyCoordinationRole::DeployResult(601000),
                          FamilyCoordinationRole::DeployResult(606525),
                          std::unexpected(QStringLiteral("Not online"))};
        auto view = calculatedView();
        confirmSend(*view, false);
        QVERIFY(view->deploying());
        // The starting frequencies are noted as the send begins, before any answer. Channel c had
        // none, so there is nothing to restore for it and it is left out.
        QCOMPARE(view->previous(), (CoordPlan{{"psm1000/a", 600000}, {"psm1000/b", 602000}}));
        // One device at a time: the second send waits for the first answer.
        QCOMPARE(m_psm->sent.size(), 1);
        QCOMPARE(view->deployState().value("psm1000/a"), CoordDeployState::running());
        QVERIFY(!view->deployState().contains("psm1000/b"));
        // Each round releases one answer. The next send has to be under way before the clock moves
        // again, because its pause starts only then; an earlier advance would not count towards it
        // and the loop would hang. After the third answer there is no further send to wait for.
        for (int answered = 1; answered <= 3; ++answered) {
            m_env->clock().advance(100);
            const QString id = m_psm->channels[answered - 1].id;
            QTRY_VERIFY(view->deployState().value(id).kind != CoordDeployState::Kind::running);
            if (answered < 3)
                QTRY_COMPARE(m_psm->sent.size(), answered + 1);
        }
        QTRY_VERIFY(!view->deploying());
        QCOMPARE(view->deployState().value("psm1000/a"), CoordDeployState::ok(601000));
        QCOMPARE(view->deployState().value("psm1000/b"), CoordDeployState::mismatch(606525));
        QCOMPARE(view->deployState().value("psm1000/c"), CoordDeployState::failed("Not online"));
        QCOMPARE(m_psm->sent, (QList<QPair<QString, qint64>>{
                                  {"psm1000/a", 601000}, {"psm1000/b", 606500}, {"psm1000/c", 607000}}));
    }

    void eachReadBackIsOnTheScreenBeforeItsFamilyPublishesIt()
    {
        // The fake's list stays on the old frequencies, as a family's does
        // until its publication window has passed.
        m_psm->channels = {deployChannel("psm1000/a", 600000), deployChannel("psm1000/b", 602000)};
        m_assignment = {{"psm1000/a", 601000}, {"psm1000/b", 603000}};
        m_psm->pauseMs = 100;
        m_psm->answers = {FamilyCoordinationRole::DeployResult(601000),
                          FamilyCoordinationRole::DeployResult(603025)};
        auto view = calculatedView();
        confirmSend(*view, false);
        m_env->clock().advance(100);
        QTRY_COMPARE(view->deployState().value("psm1000/a"), CoordDeployState::ok(601000));
        // The fake still lists 600000, so this value can only come from the read-back. Without it
        // the channel would still look unsent and come up again in deployItems().
        QCOMPARE(view->channels().at(0).currentKHz, 601000);
        QCOMPARE(view->deployItems(),
                 (QList<CoordDeployItem>{{"psm1000/b", OtherSystemKind::psm1000, "b", 602000, 603000}}));
        m_env->clock().advance(100);
        QTRY_VERIFY(!view->deploying());
        QCOMPARE(view->channels().at(0).currentKHz, 601000);
        // The read-back is shown even when it is not what was asked for. Since 603025 is 25 kHz
        // away from the planned 603000, channel b stays in the list of things to send, now
        // starting from the frequency the device reported.
        QCOMPARE(view->channels().at(1).currentKHz, 603025);
        QCOMPARE(view->deployItems(),
                 (QList<CoordDeployItem>{{"psm1000/b", OtherSystemKind::psm1000, "b", 603025, 603000}}));
        // Once the family's list moves on, it is what the screen shows.
        m_psm->channels[1].currentKHz = 604000;
        view->reloadChannels();
        // The fake's entry for a is still the old 600000, so its read-back of 601000 keeps
        // standing in. Only b, whose listed value has changed since the send, gives up its
        // read-back for the family's 604000.
        QCOMPARE(view->channels().at(0).currentKHz, 601000);
        QCOMPARE(view->channels().at(1).currentKHz, 604000);
    }

    void theStandardEngineCalculatesAndTheModelSendsItsPlan()
    {
        m_psm->channels = {deployChannel("psm1000/a", std::nullopt), deployChannel("psm1000/b", std::nullopt),
                           deployChannel("psm1000/c", 600000)};
        // No engine is passed, so the model uses its own. That calculation does not end inside
        // compute(), which is why computing() is true right after the call and the wait gets the
        // longer hang guard.
        auto view = std::make_unique<CoordinationModel>(StationFaces::reading(m_store), *m_manager,
                                                        QList<ScanPoint>{}, QString(), true);
        view->firstLoad();
        view->compute();
        QVERIFY(view->computing());
        QTRY_VERIFY_WITH_TIMEOUT(view->outcome().has_value(), TestRegistry::kHangGuardMs);
        QVERIFY(!view->computing());
        const CoordPlan plan = view->plan();
        QCOMPARE(plan.size(), 3);
        QSet<qint64> distinct;
        for (auto it = plan.cbegin(); it != plan.cend(); ++it) {
            // The result is not fixed, so the test checks its rules: each frequency lies in the
            // channels' tuning range and on a multiple of 25 kHz, and no two channels share one.
            QVERIFY2(it.value() >= 470000 && it.value() <= 790000 && it.value() % 25 == 0,
                     qPrintable(it.key()));
            distinct.insert(it.value());
        }
        QCOMPARE(distinct.size(), 3);
        QCOMPARE(view->checks().size(), 3);

        // The list is taken before the send because read-backs shrink it. Channels a and b have no
        // frequency and are sure to be in it; c is there only if the plan moves it off 600000,
        // hence at least two.
        const QList<CoordDeployItem> items = view->deployItems();
        QVERIFY(items.size() >= 2);
        confirmSend(*view, false);
        QTRY_VERIFY(!view->deploying());
        QList<QPair<QString, qint64>> expected;
        for (const CoordDeployItem& item : items) {
            expected.append({item.id, item.toKHz});
            // The fake has no scripted answers here, and it then reports the frequency it was
            // sent, so each send ends as ok.
            QCOMPARE(view->deployState().value(item.id), CoordDeployState::ok(item.toKHz));
        }
        QCOMPARE(m_psm->sent, expected);
    }

    void aSecondSendKeepsOnlyItsOwnPreviousFrequencies()
    {
        m_psm->channels = {deployChannel("psm1000/a", 600000), deployChannel("psm1000/b", 602000)};
        m_assignment = {{"psm1000/a", 601000}};
        auto view = calculatedView();
        confirmSend(*view, false);
        QTRY_VERIFY(!view->deploying());
        m_psm->channels[0].currentKHz = 601000; // the device took it
        view->reloadChannels();
        view->setOverride("psm1000/b", 603000);
        confirmSend(*view, false);
        QTRY_VERIFY(!view->deploying());
        // The second send replaces the noted frequencies instead of adding to them. A restore now
        // would touch only b and leave a on the 601000 of the first send.
        QCOMPARE(view->previous(), (CoordPlan{{"psm1000/b", 602000}}));
    }

    void aRestoreSendsThePreviousFrequenciesAndForgetsThePlan()
    {
        m_psm->channels = {deployChannel("psm1000/a", 600000), deployChannel("psm1000/b", 602000)};
        m_assignment = {{"psm1000/a", 601000}, {"psm1000/b", 603000}};
        auto view = calculatedView();
        QVERIFY(view->restoreItemsList().isEmpty());
        confirmSend(*view, false);
        QTRY_VERIFY(!view->deploying());
        m_psm->channels[0].currentKHz = 601000;
        m_psm->channels[1].currentKHz = 603000;
        view->reloadChannels();
        // Leaves a typed override of 605000 on a. The restore list below ignores it: it starts
        // from the current 601000 and goes back to the noted 600000.
        view->setOverrideText("psm1000/a", "605");
        view->applyOverride(m_psm->channels[0]);
        const QList<CoordDeployItem> back{{"psm1000/a", OtherSystemKind::psm1000, "a", 601000, 600000},
                                          {"psm1000/b", OtherSystemKind::psm1000, "b", 603000, 602000}};
        QCOMPARE(view->restoreItemsList(), back);
        m_psm->sent.clear();
        confirmSend(*view, true);
        QTRY_VERIFY(!view->deploying());
        QCOMPARE(m_psm->sent, (QList<QPair<QString, qint64>>{{"psm1000/a", 600000}, {"psm1000/b", 602000}}));
        // The restore does not note its own starting points, 601000 and 603000, so the earlier
        // frequencies stay. The outcome and the overrides are dropped, as they would otherwise
        // plan the same channels away again.
        QCOMPARE(view->previous(), (CoordPlan{{"psm1000/a", 600000}, {"psm1000/b", 602000}}));
        QVERIFY(!view->outcome());
        QVERIFY(view->overrides().isEmpty());
        QVERIFY(view->overrideText().isEmpty());
    }

    void closingTheScreenMidSendLetsTheSendsFinishWithoutIt()
    {
        m_psm->channels = {deployChannel("psm1000/a", 600000), deployChannel("psm1000/b", 602000)};
        m_assignment = {{"psm1000/a", 601000}, {"psm1000/b", 603000}};
        m_psm->pauseMs = 100;
        auto view = calculatedView();
        confirmSend(*view, false);
        QCOMPARE(m_psm->sent.size(), 1);
        // The first send is still in its pause when the model goes. The loop over the items has to
        // own all it needs, since the second send starts only after this point.
        view.reset();
        m_env->clock().advance(100);
        QTRY_COMPARE(m_psm->sent.size(), 2);
        m_env->clock().advance(100);
        // Lets the last answer be taken up inside this test, while the fake is still there.
        QTest::qWait(1);
    }

    void aLockIsKeptAndAFixedChannelCannotBeUnlocked()
    {
        m_psm->channels = {deployChannel("psm1000/a", 600000), deployChannel("psm1000/off", 604000, false)};
        m_assignment = {{"psm1000/a", 601000}};
        auto view = calculatedView();
        // A channel that is not writable shows as locked although no lock was stored for it.
        QVERIFY(view->showsLocked(m_psm->channels[1]));
        QVERIFY(!view->showsLocked(m_psm->channels[0]));
        view->setLocked("psm1000/a", true);
        QCOMPARE(UserDefaults::standard().object("coord.locked").toStringList(), QStringList{"psm1000/a"});
        QCOMPARE(view->plan().value("psm1000/a"), 600000); // the lock keeps the current frequency
        view->setLocked("psm1000/a", false);
        QCOMPARE(view->plan().value("psm1000/a"), 601000); // back to the calculation
        // The fields are name, current, proposed, TV channel, margin, locked and warnings. 604 MHz
        // lies in TV channel 37, since 21 + (604 − 470) / 8 is 37.75 and the fraction is dropped.
        // The margin is empty because the engine returned no checks.
        QVERIFY(view->planCSV().endsWith(QStringLiteral("off;604.000;604.000;37;;yes;")));
    }

    void typedFrequenciesBecomeOverridesOrAreRejected()
    {
        setTestLanguage("et");
        m_psm->channels = {deployChannel("psm1000/a", 600000)};
        auto view = makeView();
        // Blanks around the number and a decimal point are accepted even in a language that writes
        // a comma. 606.51 MHz is 606510 kHz and is stored as 606500, on the 25 kHz grid; the field
        // then shows the stored value with the language's comma.
        view->setOverrideText("psm1000/a", " 606.51 ");
        view->applyOverride(m_psm->channels[0]);
        QCOMPARE(view->overrides().value("psm1000/a"), 606500);
        QCOMPARE(view->overrideText().value("psm1000/a"), QStringLiteral("606,500"));
        QCOMPARE(view->plan().value("psm1000/a"), 606500);
        setTestLanguage("en");
        for (const QString& typed : {QStringLiteral("606.5 MHz"), QStringLiteral("vocals"), QString()}) {
            view->setOverrideText("psm1000/a", typed);
            view->applyOverride(m_psm->channels[0]);
            QCOMPARE(toast(), QStringLiteral("Invalid frequency: ") + typed);
            QVERIFY(!view->overrideText().contains("psm1000/a"));   // the field shows the plan again
            QCOMPARE(view->overrides().value("psm1000/a"), 606500); // the earlier override stays
        }
        view->clearOverride("psm1000/a");
        QVERIFY(view->overrides().isEmpty());
        // No calculation has run in this view, so without the override the plan falls back to the
        // current frequency.
        QCOMPARE(view->plan().value("psm1000/a"), 600000);
    }

    void theDigital6000PlanGoesToOneBankEntryPerFrequency()
    {
        // The fake's channels with the family's own user bank.
        ScriptedChannelsFamily family(*m_d6k, []() -> Family& { return D6000Manager::shared(); });
        // The scripted family takes the place of the plain fake set in init(), for this test only.
        // The view is declared later and is therefore destroyed before this provider is taken
        // back.
        ScopedFamilyProvider standIn(OtherSystemKind::d6000, family);
        m_d6k->channels = {deployChannel("d6000/rxA/1", 600000), deployChannel("d6000/rxA/2", 610000),
                           deployChannel("d6000/rxB/1", 620000), deployChannel("d6000/rxC/1", std::nullopt)};
        m_assignment = {{"d6000/rxA/1", 606500}, {"d6000/rxA/2", 606500}, {"d6000/rxB/1", 601000}};
        auto view = calculatedView();
        const CoordinationModel::BankPlan plan = view->bankPlan();
        // The bank holds each frequency once and in rising order: both channels of rxA are planned
        // on 606500, so three planned channels give two entries, 00 and 01. rxC has no frequency
        // at all but is still among the receivers.
        QCOMPARE(plan.frequencies, (QList<qint64>{601000, 606500}));
        QCOMPARE(plan.receivers, (QStringList{"rxA", "rxB", "rxC"}));
        view->setUserBank("u3");
        QCOMPARE(view->bankQuestion(), QStringLiteral("Write the frequency plan to bank U3?"));
        QCOMPARE(view->bankMessage(),
                 QStringLiteral("Bank U3 channels 00–01 are overwritten: 601.000, 606.500 MHz"));
        setTestLanguage("et");
        // Only the words are translated. The frequencies keep the decimal point here, unlike the
        // typed field, which follows the language.
        QCOMPARE(view->bankMessage(),
                 QStringLiteral("Panga U3 kanalid 00–01 kirjutatakse üle: 601.000, 606.500 MHz"));
        setTestLanguage("en");

        QVERIFY(view->offersBank());
        OtherSystems::shared().setEnabled(true, OtherSystemKind::d6000);
        OtherSystems::shared().setAccess(SystemAccess::viewOnly, OtherSystemKind::d6000);
        QVERIFY(!view->canWriteBank());
        // With view-only access the request is refused without a question. The same call with
        // online access asks, and nothing is written before the answer.
        view->requestBankWrite();
        QVERIFY(!view->confirmBank());
        OtherSystems::shared().setAccess(SystemAccess::online, OtherSystemKind::d6000);
        QVERIFY(view->canWriteBank());
        view->requestBankWrite();
        QVERIFY(view->confirmBank());
        view->answerBankWrite(true);
        QVERIFY(!view->confirmBank());
        // The answer is yes, but the manager has no connected receiver. The user is told so
        // instead of seeing a silent success.
        QCOMPARE(toast(),
                 QStringLiteral("No Digital 6000 receiver is connected – nothing was written to bank U3"));

        UserDefaults::standard().set(SystemFeature(SystemFeature::d6kBanks).key(), false);
        // The bank is hidden by its feature switch alone; the system is still enabled and online
        // at this point.
        QVERIFY(!view->offersBank());
    }

    void thePlanFileIsWrittenWholeWhereTheUserChose()
    {
        m_psm->channels = {deployChannel("psm1000/a", 600000)};
        // The second value is the margin in kHz and appears in the file as 0.150 MHz. No
        // calculation runs, so the proposed frequency in the row is the current one.
        m_checks = {{"psm1000/a", CoordRowCheck{600000, 150, {}}}};
        auto view = makeView();
        QTemporaryDir folder;
        const QString answer = folder.filePath("plan.csv");
        QCOMPARE(view->planFileName(), QStringLiteral("2026-01-01_Frequency_Coordination.csv"));
        view->writePlanCSV(answer);
        QFile file(answer);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(),
                 QByteArray("System;Name;Current MHz;Proposed MHz;TV;Margin MHz;Locked;Warnings\n"
                            "Shure PSM 1000;a;600.000;600.000;37;0.150;no;"));
        QCOMPARE(toast(), QStringLiteral("Frequency plan saved"));

        const QString missing = folder.filePath("missing/plan.csv");
        // The folder does not exist and is not created. The failure reaches the user as a toast
        // and leaves no file behind.
        view->writePlanCSV(missing);
        QVERIFY(toast().startsWith(QStringLiteral("Saving the CSV failed: ")));
        QVERIFY(!QFile::exists(missing));
    }

    void ruleEditsAreSavedAtOnceAndDefaultsRestoreEverything()
    {
        auto view = makeView();
        view->setAvoidText("35, 21, 35, 70, 5");
        view->applyAvoid();
        // The typed list is cleaned when it is applied: 35 is kept once, 70 and 5 are dropped, and
        // the rest is sorted. The field is then rewritten from the stored list, so it shows what
        // is really in force.
        QCOMPARE(view->settings().avoidTV, (QList<qint64>{21, 35}));
        QCOMPARE(view->avoidText(), QStringLiteral("21, 35"));
        CoordinatorSettings edited = view->settings();
        edited.thresholdDBm = -70;
        edited.imd5 = false;
        edited.d6000LinkDensity = true;
        view->setSettings(edited);
        // Reads the settings back from storage, not from the model, to show that no separate save
        // step is needed.
        QCOMPARE(CoordinatorSettings::load(), edited);

        view->setAvoidText("");
        view->applyAvoid();
        QVERIFY(view->settings().avoidTV.isEmpty());
        QCOMPARE(view->avoidText(), QString());

        // Typed but not applied, so it lives only in the field. Restoring the defaults has to
        // clear it too, or the next apply would bring 40 back.
        view->setAvoidText("40");
        view->restoreDefaultSettings();
        QCOMPARE(view->settings(), CoordinatorSettings{});
        QCOMPARE(view->avoidText(), QString());
        QCOMPARE(CoordinatorSettings::load(), CoordinatorSettings{});
        view->restoreDefaultSettings(); // already the defaults: the key stays absent
        QVERIFY(!UserDefaults::standard().contains(QString::fromLatin1(CoordinatorSettings::kKey)));
    }
};

// The class is declared in a source file, so its generated meta-object code has to be included
// below it. Without that code the test slots could not be found or run.
QTEST_GUILESS_MAIN(TestCoordinationDeploy)
#include "tst_coordinationdeploy.moc"
