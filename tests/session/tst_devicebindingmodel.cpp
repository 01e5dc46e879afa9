/*
 * Checks how planned offline devices get bound to real ones through DeviceBindingModel, from the
 * first suggestion to the finished binding. Most tests put planned devices into the shared
 * SessionManager and real ones into the fake family's held and found lists. They then take
 * options() once and hand that same list to prefill, suggest, pickerOptions or bindAll. The
 * channel grid tests pass a hand-built plan straight to the model instead. The search test works
 * with PSM1000Manager itself and counts the users of its discovery.
 */
#include "foundation/families/OtherSystems.h"
#include "links/shure/psm1000/PSM1000Manager.h"
#include "session/SessionManager.h"
#include "session/planning/DeviceBindingModel.h"
#include "support/BindingFixtures.h"
#include "support/PSM1000TestKit.h"
#include "support/SessionTestKit.h"

#include <QTest>

namespace {

using BindStatus = SessionSync::Waiting::Status;

/// Planned offline devices of the family with these names, in this order; their ids.
QStringList bindingPlan(OtherSystemKind kind, const QStringList& names)
{
    // The ids come back in the order of the names given, not in the model's sorted order, so
    // ids[0] belongs to the first name a test lists.
    QStringList ids;
    for (const QString& name : names)
        ids.append(SessionManager::shared().addOfflineDevice(kind, name, QStringLiteral("P10T"), 1));
    return ids;
}

QStringList bindingNames(const QList<SessionDevice>& devices)
{
    QStringList names;
    for (const SessionDevice& device : devices)
        names.append(device.name);
    return names;
}

QStringList bindingIds(const QList<SessionSync::Waiting>& options)
{
    QStringList ids;
    for (const SessionSync::Waiting& option : options)
        ids.append(option.id);
    return ids;
}

} // namespace

// State lives in shared singletons, so each test function and each data row runs between init()
// and cleanup() with a kit of its own.
class TestDeviceBindingModel : public QObject
{
    Q_OBJECT

    std::unique_ptr<SessionTestKit> m_kit;
    // The family most tests use. Tests about another family name it themselves and do not go
    // through link().
    const OtherSystemKind m_kind = OtherSystemKind::psm1000;

    FakeFamily& link() { return m_kit->link(m_kind); }
    /// Online .20 and .3, found .5, disconnected .4 (one subnet).
    void fourReal()
    {
        // .20 is held before .3 on purpose, so a list that merely kept the insertion order would
        // fail the order checks.
        link().held = {BindingFixtures::held(QStringLiteral("10.0.0.20"), true),
                       BindingFixtures::held(QStringLiteral("10.0.0.3"), true),
                       BindingFixtures::held(QStringLiteral("10.0.0.4"), false)};
        link().found = {BindingFixtures::found(QStringLiteral("10.0.0.5"))};
    }
    /// Planned names to their ids.
    QHash<QString, QString> byName(const DeviceBindingModel& model) const
    {
        // Names must differ within a test: a second device with the same name would overwrite the
        // first one's id in the hash.
        QHash<QString, QString> ids;
        for (const SessionDevice& device : model.allOffline())
            ids.insert(device.name, device.id);
        return ids;
    }

private Q_SLOTS:
    void init() { m_kit = std::make_unique<SessionTestKit>(); }
    // The search test has already dropped the kit by the time this runs; resetting an empty
    // unique_ptr does nothing.
    void cleanup() { m_kit.reset(); }

    void suggestsInNameAndStatusOrder()
    {
        // Planned out of name order. As plain text "Vox 10" would come before "Vox 2", so the
        // expected list shows that digits are compared as numbers.
        bindingPlan(m_kind, {"Vox 10", "Vox 2", "Vox 1", "Vox 3", "Vox 4", "vox 11"});
        fourReal();
        DeviceBindingModel model(m_kind, {});
        QCOMPARE(bindingNames(model.allOffline()),
                 (QStringList{"Vox 1", "Vox 2", "Vox 3", "Vox 4", "Vox 10", "vox 11"}));
        const auto options = model.options();
        QCOMPARE(bindingIds(options), (QStringList{"10.0.0.3", "10.0.0.20", "10.0.0.5", "10.0.0.4"}));
        model.prefill(options); // nothing chosen in advance without `only`
        QCOMPARE(model.boundCount(), 0);

        // Planned devices in name order are paired with the options in list order. Six planned
        // devices meet four options, so the first four rows get one each and two rows stay empty.
        model.suggest(options);
        const QHash<QString, QString> ids = byName(model);
        QCOMPARE(model.choice(ids["Vox 1"]), QStringLiteral("10.0.0.3"));
        QCOMPARE(model.choice(ids["Vox 2"]), QStringLiteral("10.0.0.20"));
        QCOMPARE(model.choice(ids["Vox 3"]), QStringLiteral("10.0.0.5"));
        QCOMPARE(model.choice(ids["Vox 4"]), QStringLiteral("10.0.0.4"));
        // More planned than real devices: the last in name order stay "(not yet)".
        QCOMPARE(model.choice(ids["Vox 10"]), QString());
        QCOMPARE(model.choice(ids["vox 11"]), QString());
        QCOMPARE(model.boundCount(), 4);
    }

    void pickersLeaveOutWhatOtherRowsHold()
    {
        const QStringList ids = bindingPlan(m_kind, {"A", "B"});
        fourReal();
        DeviceBindingModel model(m_kind, {});
        const auto options = model.options();
        model.choose(ids[0], QStringLiteral("10.0.0.3"));
        // A row's own choice stays in its own picker, in its usual place, so the row can still
        // show what it holds.
        QCOMPARE(bindingIds(model.pickerOptions(ids[0], options)),
                 (QStringList{"10.0.0.3", "10.0.0.20", "10.0.0.5", "10.0.0.4"}));
        // Row B loses .3 while A holds it, which keeps two planned devices from choosing the same
        // real one.
        QCOMPARE(bindingIds(model.pickerOptions(ids[1], options)),
                 (QStringList{"10.0.0.20", "10.0.0.5", "10.0.0.4"}));
        model.choose(ids[0], QString()); // "(not yet)" gives it back at once
        QCOMPARE(bindingIds(model.pickerOptions(ids[1], options)).size(), 4);
        QCOMPARE(model.boundCount(), 0);
        // A choice whose device left the list is kept but finds no device.
        model.choose(ids[1], QStringLiteral("10.0.0.99"));
        // The count goes by stored choices and not by whether the device is still listed: .99
        // counts as 1 although chosenDevice finds nothing for it.
        QCOMPARE(model.boundCount(), 1);
        QCOMPARE(model.chosenDevice(ids[1], options), std::nullopt);
    }

    void onlyListsItsDevicesAndHiddenChoicesStayHeld()
    {
        // Created in reverse name order, so the indexes run backwards: ids[4] is A, ids[3] is B
        // and ids[1] is D.
        const QStringList ids = bindingPlan(m_kind, {"E", "D", "C", "B", "A"});
        fourReal();
        DeviceBindingModel model(m_kind, {ids[3], ids[1]}); // B and D
        QCOMPARE(bindingNames(model.offline()), (QStringList{"B", "D"}));
        // With a list of devices given to the model, prefill does choose: B as the first in name
        // order takes .3 and D takes .20.
        model.prefill(model.options());
        QCOMPARE(model.choice(ids[3]), QStringLiteral("10.0.0.3"));
        QCOMPARE(model.choice(ids[1]), QStringLiteral("10.0.0.20"));
        QCOMPARE(model.boundCount(), 2);

        // Found after opening: only "Suggest in order" hands it out.
        link().found.append(BindingFixtures::found(QStringLiteral("10.0.0.1")));
        model.prefill(model.options());
        QCOMPARE(model.boundCount(), 2);

        model.setShowAll(true);
        QCOMPARE(bindingNames(model.offline()), (QStringList{"A", "B", "C", "D", "E"}));
        // Showing all devices adds rows and leaves the choices already made as they were.
        QCOMPARE(model.choice(ids[3]), QStringLiteral("10.0.0.3"));
        model.choose(ids[4], QStringLiteral("10.0.0.1")); // A
        QCOMPARE(model.boundCount(), 3);

        model.setShowAll(false);
        QCOMPARE(model.boundCount(), 2); // A is hidden again and not counted
        // A's choice of .1 is still held while its row is hidden. If pickers looked only at
        // visible rows, B could take the same device and the two would clash once all are shown
        // again.
        QVERIFY(!bindingIds(model.pickerOptions(ids[3], model.options())).contains("10.0.0.1"));
        // Suggesting again while A is hidden must not disturb its choice; B and D end with the
        // same devices as before.
        model.suggest(model.options());
        QCOMPARE(model.choice(ids[3]), QStringLiteral("10.0.0.3"));
        QCOMPARE(model.choice(ids[1]), QStringLiteral("10.0.0.20"));
        QCOMPARE(model.choice(ids[4]), QStringLiteral("10.0.0.1"));
    }

    void bindsTheChoicesAndCountsWhatWasBound()
    {
        const QStringList ids = bindingPlan(m_kind, {"A", "B", "C", "D"});
        fourReal();
        DeviceBindingModel model(m_kind, {});
        // The intent decides the closing words of bindAll's message and is stored for each bound
        // device, as checked below.
        model.setIntent(SessionManager::BindIntent::adopt);
        model.choose(ids[0], QStringLiteral("10.0.0.3"));
        model.choose(ids[1], QStringLiteral("10.0.0.4")); // disconnected
        model.choose(ids[2], QStringLiteral("10.0.0.5")); // found: added first
        model.choose(ids[3], QStringLiteral("10.0.0.20"));
        model.setPassword(QStringLiteral("10.0.0.5"), QStringLiteral("pw"));
        // Taken before D's plan is removed, so bindAll works from a list that is older than the
        // session's state, as can happen while a dialog is open.
        const auto options = model.options();
        SessionManager::shared().removePlanned(m_kind, ids[3]); // gone meanwhile

        // Four rows have a choice, but D's planned device is gone, so 3 are bound. Of those only
        // .4 is disconnected, which gives the 1 in brackets.
        QCOMPARE(model.bindAll(options),
                 QStringLiteral(
                     "Bound 3 – the session takes the device values once it is online (1 disconnected)"));
        // After binding, no choice is left to count, D's included.
        QCOMPARE(model.boundCount(), 0);
        // Only the found device is added to the family. The held ones, .3 and .4, are known to it
        // already and must not appear here.
        QCOMPARE(link().addedFound, QStringList{"10.0.0.5|10.0.0.5|-"}); // no password for this family
        // Binding moves a plan from its offline id to the real device's id, so A, B and C are no
        // longer listed as offline.
        QVERIFY(model.allOffline().isEmpty());
        const auto intents = SessionManager::shared().bindIntents();
        QCOMPARE(intents.size(), 3);
        // Intents are keyed by family and device id joined with a bar.
        QCOMPARE(intents.value(QStringLiteral("psm1000|10.0.0.4")), SessionManager::BindIntent::adopt);
        QVERIFY(SessionManager::shared().plannedDevice(m_kind, QStringLiteral("10.0.0.5")));
        // D's choice must not leave a plan behind on .20, because there was nothing left to move
        // there.
        QVERIFY(!SessionManager::shared().plannedDevice(m_kind, QStringLiteral("10.0.0.20")));

        // No setIntent here: the message uses the wording for sending the plan, so that is what a
        // new model starts with. An empty binding still returns a message, with 0.
        DeviceBindingModel none(OtherSystemKind::ewdx, {});
        QCOMPARE(none.bindAll({}),
                 QStringLiteral("Bound 0 – the planned values go to the device once it is online"));
    }

    void foundEWDXReceiverTakesTheTypedPassword()
    {
        const OtherSystemKind kind = OtherSystemKind::ewdx;
        const QStringList ids = bindingPlan(kind, {"A", "B"});
        m_kit->link(kind).found = {{{},
                                    {},
                                    QStringLiteral("10.0.0.7"),
                                    QStringLiteral("EM 2"),
                                    QStringLiteral("EW-DX EM 2"),
                                    false,
                                    false},
                                   {{},
                                    {},
                                    QStringLiteral("10.0.0.8"),
                                    QStringLiteral("EM 4"),
                                    QStringLiteral("EW-DX EM 4"),
                                    false,
                                    false}};
        DeviceBindingModel model(kind, {});
        const auto options = model.options();
        QVERIFY(options.value(0).needsPassword);
        // A gets .7 and B gets .8, in name and address order.
        model.suggest(options);
        // Passwords are kept by the real device's id, not by the planned one's, and only .8 gets
        // one.
        model.setPassword(QStringLiteral("10.0.0.8"), QStringLiteral("secret"));
        model.bindAll(options);
        // A family that takes passwords is handed an empty one when nothing was typed, as for .7.
        // This differs from the "-" recorded for a family that takes none.
        QCOMPARE(m_kit->link(kind).addedFound,
                 (QStringList{"10.0.0.7|10.0.0.7|", "10.0.0.8|10.0.0.8|secret"}));
    }

    void sendWarning_data()
    {
        // The access travels as an int and is cast back to SystemAccess::Value in the test.
        QTest::addColumn<int>("access");
        QTest::addColumn<bool>("adopt");
        QTest::addColumn<bool>("shown");
        QTest::newRow("send, view only") << int(SystemAccess::viewOnly) << false << true;
        QTest::newRow("send, offline") << int(SystemAccess::offline) << false << true;
        QTest::newRow("send, online") << int(SystemAccess::online) << false << false;
        // Adopting takes the device's values into the session and sends nothing to the device, so
        // view-only access is enough and no warning shows.
        QTest::newRow("adopt, view only") << int(SystemAccess::viewOnly) << true << false;
    }
    void sendWarning()
    {
        QFETCH(int, access);
        QFETCH(bool, adopt);
        QFETCH(bool, shown);
        // The model reads the family's access from the shared OtherSystems, so it is set before
        // the warning is asked for.
        OtherSystems::shared().setEnabled(true, OtherSystemKind::ulxd);
        OtherSystems::shared().setAccess(SystemAccess::Value(access), OtherSystemKind::ulxd);
        DeviceBindingModel model(OtherSystemKind::ulxd, {});
        model.setIntent(adopt ? SessionManager::BindIntent::adopt : SessionManager::BindIntent::send);
        QCOMPARE(model.showsSendWarning(), shown);
        // The text is checked in every row, also where the warning is not shown: it depends on the
        // family and not on access or intent.
        QCOMPARE(model.sendWarning(),
                 QStringLiteral("To send to the device, ULX-D must be Online. Otherwise the differences stay "
                                "in the sync window."));
    }

    void gridLabels_data()
    {
        QTest::addColumn<int>("family");
        QTest::addColumn<qint64>("index");
        QTest::addColumn<QString>("label");
        // Here the index starts at 0 and the label adds one; the other families' indexes already
        // match the number shown.
        QTest::newRow("EW-DX counts from 0") << int(OtherSystemKind::ewdx) << qint64(0) << "CH 1";
        QTest::newRow("Digital 6000 receiver") << int(OtherSystemKind::d6000) << qint64(2) << "RX 2";
        QTest::newRow("PSM 1000") << int(OtherSystemKind::psm1000) << qint64(1) << "CH 1";
        QTest::newRow("Axient") << int(OtherSystemKind::axient) << qint64(3) << "CH 3";
    }
    void gridLabels()
    {
        QFETCH(int, family);
        QFETCH(qint64, index);
        QFETCH(QString, label);
        QCOMPARE(DeviceBindingModel(OtherSystemKind::Value(family), {}).channelLabel(index), label);
    }

    void gridValues_data()
    {
        QTest::addColumn<QString>("planName");
        QTest::addColumn<qint64>("planKHz"); // 0: none
        QTest::addColumn<QString>("liveName");
        QTest::addColumn<qint64>("liveKHz");
        QTest::addColumn<QString>("planned");
        QTest::addColumn<QString>("live");
        QTest::addColumn<bool>("differs");
        // Frequencies are held in kHz and shown in MHz with three decimals: 556125 becomes 556.125
        // MHz.
        QTest::newRow("same") << "Vox" << qint64(556125) << "Vox" << qint64(556125) << "Vox · 556.125 MHz"
                              << "Vox · 556.125 MHz" << false;
        // A planned frequency with none on the device counts as a difference even though the names
        // agree.
        QTest::newRow("live without frequency")
            << "Vox" << qint64(556125) << "Vox" << qint64(0) << "Vox · 556.125 MHz"
            << "Vox" << true;
        QTest::newRow("other frequency")
            << "Vox" << qint64(556125) << "Vox" << qint64(600000) << "Vox · 556.125 MHz"
            << "Vox · 600.000 MHz" << true;
        QTest::newRow("other name") << "Vox" << qint64(0) << "Gtr" << qint64(0) << "Vox"
                                    << "Gtr" << true;
        // An empty plan shows a dash and never counts as a difference here, whatever the device
        // holds: there is nothing to send or lose.
        QTest::newRow("nothing planned") << "" << qint64(0) << "Gtr" << qint64(600000) << "\u2014"
                                         << "Gtr · 600.000 MHz" << false;
        QTest::newRow("empty on both") << "" << qint64(0) << "" << qint64(0) << "\u2014"
                                       << "\u2014" << false;
    }
    void gridValues()
    {
        QFETCH(QString, planName);
        QFETCH(qint64, planKHz);
        QFETCH(QString, liveName);
        QFETCH(qint64, liveKHz);
        QFETCH(QString, planned);
        QFETCH(QString, live);
        QFETCH(bool, differs);
        // Turns the table's 0 into "no frequency", which the grid leaves out of the text.
        const auto kHz = [](qint64 v) { return v ? std::optional<qint64>(v) : std::nullopt; };
        link().held = {BindingFixtures::held(QStringLiteral("10.0.0.3"), true,
                                             {{QStringLiteral("10.0.0.3/1"), 1, liveName, kHz(liveKHz)}})};
        // This plan is never registered with the SessionManager; channelGrid works on the device
        // passed to it.
        const SessionDevice plan{QStringLiteral("offline-1"),
                                 QStringLiteral("offline-1"),
                                 QStringLiteral("P"),
                                 {},
                                 {{QStringLiteral("offline-1/1"), 1, planName, kHz(planKHz)}}};
        DeviceBindingModel model(m_kind, {});
        // Planned and live channels meet by index, here 1 on both sides, as their ids never match.
        const auto lines = model.channelGrid(plan, model.options().value(0));
        QCOMPARE(lines.size(), 1);
        QCOMPARE(lines[0].label, QStringLiteral("CH 1"));
        QCOMPARE(lines[0].planned, planned);
        QCOMPARE(lines[0].live, std::optional(live));
        QCOMPARE(lines[0].differs, differs);
    }

    void gridPlaceholders()
    {
        // The online device has only channel 2, so planned channel 1 finds no live partner.
        link().held = {BindingFixtures::held(QStringLiteral("10.0.0.3"), true,
                                             {{QStringLiteral("10.0.0.3/2"), 2, "Gtr", {}}}),
                       BindingFixtures::held(QStringLiteral("10.0.0.4"), false)};
        link().found = {BindingFixtures::found(QStringLiteral("10.0.0.5"))};
        const SessionDevice plan{QStringLiteral("offline-1"),
                                 QStringLiteral("offline-1"),
                                 QStringLiteral("P"),
                                 {},
                                 {{QStringLiteral("offline-1/1"), 1, "Vox", 556125},
                                  {QStringLiteral("offline-1/2"), 2, "Gtr", {}}}};
        DeviceBindingModel model(m_kind, {});
        const auto options = model.options();
        // Fixes what the indexes below mean: 0 is online, 1 is found, 2 is disconnected.
        QCOMPARE(bindingIds(options), (QStringList{"10.0.0.3", "10.0.0.5", "10.0.0.4"}));

        const auto online = model.channelGrid(plan, options[0]);
        QCOMPARE(online[0].live, std::nullopt); // index 1 has no live counterpart
        QCOMPARE(online[0].placeholder, QStringLiteral("read when the device is online"));
        QCOMPARE(online[1].live, std::optional<QString>(QStringLiteral("Gtr")));
        // Same name and no frequency on either side, so there is no difference.
        QVERIFY(!online[1].differs);
        for (const auto& line : model.channelGrid(plan, options[1]))
            QCOMPARE(line.placeholder, QStringLiteral("read after adding"));
        for (const auto& line : model.channelGrid(plan, options[2]))
            QCOMPARE(line.placeholder, QStringLiteral("read when the device is online"));
        // With no device chosen the planned channels are still listed, but with no live value, no
        // placeholder and no difference.
        for (const auto& line : model.channelGrid(plan, std::nullopt)) {
            QCOMPARE(line.live, std::nullopt);
            QVERIFY(line.placeholder.isEmpty());
            QVERIFY(!line.differs);
        }
    }

    void searchShareIsGivenBackOnlyWhenTaken()
    {
        // The fake families go first, because this test needs the discovery of PSM1000Manager
        // itself.
        m_kit.reset();
        PSM1000TestKit psm;
        PSM1000Manager& manager = PSM1000TestKit::start({}, 1);
        manager.discovery().start(false); // the page's planning bar
        {
            // The block ends the model's life before the counts are read, so they also cover what
            // its destruction does.
            DeviceBindingModel model(OtherSystemKind::psm1000, {});
            model.startSearch();
            // The planning bar and the model make two users, but only the model searches in the
            // foreground.
            QCOMPARE(manager.discovery().users(), 2);
            QCOMPARE(manager.discovery().foregroundUsers(), 1);
            // Ended twice on purpose: the second call must take nothing. Otherwise the count would
            // fall from 2 to 0 and the planning bar would lose its search.
            model.endSearch();
            model.endSearch();
        }
        QCOMPARE(manager.discovery().users(), 1);
        QCOMPARE(manager.discovery().foregroundUsers(), 0);
        QVERIFY(manager.discovery().discovering());

        // Opened while the family is offline: its start counts nothing, so its close takes nothing.
        OtherSystems::shared().setAccess(SystemAccess::offline, OtherSystemKind::psm1000);
        // Read after the switch to offline, so that only what the model does can change it.
        const int before = manager.discovery().users();
        DeviceBindingModel offline(OtherSystemKind::psm1000, {});
        offline.startSearch();
        offline.endSearch();
        QCOMPARE(manager.discovery().users(), before);
    }
};

QTEST_GUILESS_MAIN(TestDeviceBindingModel)
#include "tst_devicebindingmodel.moc"
