/*
 * Exercises the shared SessionManager: recent files, the preferences that belong to a session,
 * live, planned and merged devices, unsaved work and recorded setups. Tests feed live data through
 * m_kit->link(kind) and planned data through the manager, then compare what the manager answers.
 * State lives in process-wide singletons and UserDefaults, so a test must set up what it reads
 * after the kit has been built. SharedInstance<SessionManager>::reset() plays the part of a
 * restart: the next shared() call has to answer from stored values, and references taken before it
 * must not be used again.
 */
#include "foundation/families/OtherSystemKind.h"
#include "foundation/families/OtherSystems.h"
#include "platform/SharedInstance.h"
#include "platform/UserDefaults.h"
#include "session/SessionManager.h"
#include "session/SystemCounts.h"
#include "support/SessionTestKit.h"
#include "zadezavu/setup/SetupFile.h"
#include "zadezavu/stations/StationManager.h"
#include "zadezavu/store/StationFaces.h"
#include "zadezavu/store/StationState.h"
#include "zadezavu/store/WriteTab.h"

#include <QFile>
#include <QTest>

namespace {

// The file has to exist on disk, because paths that are gone are dropped from the recent list at
// the next start. The path comes back unchanged even when opening fails, so such a failure would
// surface later as a missing recent entry.
QString touchSessionFile(const QString& path)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write("{}");
    return path;
}

// Left at their defaults, name and frequency make the blank channel that the merge test relies on;
// a value in either one makes it a channel with content.
SessionChannel managerChannel(const QString& key, qint64 index, const QString& name = {},
                              std::optional<qint64> kHz = std::nullopt)
{
    return SessionChannel{key, index, name, kHz};
}

} // namespace

// Qt Test calls init() and cleanup() around each test function, and for data-driven tests around
// each row, so one row can't see the devices or settings of the row before.
class TestSessionManager : public QObject
{
    Q_OBJECT

    std::unique_ptr<SessionTestKit> m_kit;

private Q_SLOTS:
    void init() { m_kit = std::make_unique<SessionTestKit>(); }
    // Destroys the old kit before the next init() builds one. With the assignment in init() alone,
    // the new kit would be constructed first and the old one torn down after it, over the same
    // shared state.
    void cleanup() { m_kit.reset(); }

    // Ten files are noted in the order work0 to work9. With room for eight and the newest in
    // front, the list runs from work9 down to work2, and work0 and work1 fall out.
    void recentListKeepsEightNewestFirst()
    {
        SessionManager& sessions = SessionManager::shared();
        QStringList files;
        for (int i = 0; i < 10; ++i)
            files.append(touchSessionFile(m_kit->path(QStringLiteral("work%1.cvair").arg(i))));
        for (const QString& file : files)
            sessions.noteRecent(file);
        QCOMPARE(sessions.recent().size(), 8);
        QCOMPARE(sessions.recent().first(), files.at(9));
        QCOMPARE(sessions.recent().last(), files.at(2));

        sessions.noteRecent(files.at(5)); // again: to the front, no duplicate
        QCOMPARE(sessions.recent().first(), files.at(5));
        QCOMPARE(sessions.recent().count(files.at(5)), 1);
        QCOMPARE(sessions.recent().size(), 8);
        // The title is the file name without folder and suffix, so work7.cvair shows as work7.
        sessions.setCurrent(files.at(7));
        QCOMPARE(sessions.title(), QStringLiteral("work7"));

        // At the next start files that are gone are left out, the current one too.
        QFile::remove(files.at(9));
        QFile::remove(files.at(7));
        // From here on the test asks shared() anew each time, because the local reference belongs
        // to the instance dropped here.
        SharedInstance<SessionManager>::reset();
        // Eight entries less the deleted work9 and work7 leave six. As work7 was also the current
        // file, the path becomes empty and the title falls back to the text for unsaved work.
        QCOMPARE(SessionManager::shared().recent().size(), 6);
        QVERIFY(!SessionManager::shared().recent().contains(files.at(9)));
        QCOMPARE(SessionManager::shared().currentPath(), std::nullopt);
        QCOMPARE(SessionManager::shared().title(), QStringLiteral("Unsaved work"));

        SessionManager::shared().forgetRecent(files.at(5));
        QVERIFY(!SessionManager::shared().recent().contains(files.at(5)));
        // Forgetting an entry must reach the stored list too, or the file would be back after a
        // restart.
        QCOMPARE(SessionTestKit::storedTexts(SessionManager::recentKey), SessionManager::shared().recent());
    }

    // A family prefix alone doesn't decide: psm1000.hosts travels with the session, while the two
    // meter keys with the same prefix stay behind. The last row puts the family name in the middle
    // of the key, where it must not count.
    void sessionKeys_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("travels");
        QTest::newRow("family link") << "psm1000.hosts" << true;
        QTest::newRow("device groups") << "deviceGroups" << true;
        QTest::newRow("scan overlay") << "scanHiddenBands" << true;
        QTest::newRow("meter calibration") << "psm1000.meterCalibration" << false;
        QTest::newRow("meter raw maximum") << "psm1000.meterRawMax.7" << false;
        QTest::newRow("setting") << "set.autoConnect" << false;
        QTest::newRow("family switch") << "other.enabled.d6000" << false;
        QTest::newRow("prefix inside") << "x.d6000.manual" << false;
    }

    void sessionKeys()
    {
        QFETCH(QString, key);
        QFETCH(bool, travels);
        QCOMPARE(SessionManager::isSessionKey(key), travels);
        // The value itself doesn't matter, but the key has to be present: otherwise the rows
        // expecting true would fail and the rows expecting false would prove nothing about
        // currentPrefs().
        UserDefaults::standard().set(key, 1);
        QCOMPARE(SessionManager::currentPrefs().contains(key), travels);
    }

    // The device's own model wins once trimmed, as " AD4QXD " gives AD4QXD. A model that is blank
    // or holds only white space is replaced by a product picked from the family and the number of
    // channels, so ulxd with 1, 2 and 4 channels gives ULXD4, ULXD4D and ULXD4Q.
    void liveProducts_data()
    {
        QTest::addColumn<int>("family");
        QTest::addColumn<QString>("model");
        QTest::addColumn<int>("channels");
        QTest::addColumn<QString>("product");
        QTest::newRow("axient two channels") << int(OtherSystemKind::axient) << " \t" << 2 << "AD4D";
        QTest::newRow("axient four channels") << int(OtherSystemKind::axient) << "" << 4 << "AD4Q";
        QTest::newRow("axient own model") << int(OtherSystemKind::axient) << " AD4QXD " << 4 << "AD4QXD";
        QTest::newRow("ulxd two channels") << int(OtherSystemKind::ulxd) << "" << 2 << "ULXD4D";
        QTest::newRow("ulxd four channels") << int(OtherSystemKind::ulxd) << "" << 4 << "ULXD4Q";
        QTest::newRow("ulxd one channel") << int(OtherSystemKind::ulxd) << "" << 1 << "ULXD4";
        QTest::newRow("psm") << int(OtherSystemKind::psm1000) << "" << 1 << "P10T";
    }

    void liveProducts()
    {
        QFETCH(int, family);
        QFETCH(QString, model);
        QFETCH(int, channels);
        QFETCH(QString, product);
        const OtherSystemKind kind = OtherSystemKind::Value(family);
        SessionDevice device{"10.0.0.4", "", "Rack", model, {}};
        // Only the length of this list feeds the choice of product; the keys count from 1 to look
        // like real ones.
        for (int i = 1; i <= channels; ++i)
            device.channels.append(managerChannel(QStringLiteral("10.0.0.4/%1").arg(i), i));
        m_kit->link(kind).devices = {device};
        // The map is keyed by the family's raw text. first() needs a non-empty list, which the
        // single device set above provides.
        const SessionDevice written = SessionManager::shared().liveDevices().value(kind.rawValue()).first();
        QCOMPARE(written.product, product);
        QCOMPARE(written.host, QStringLiteral("10.0.0.4"));
    }

    // The link reports the device under serial-1, but the manager hands it out under its host
    // 10.0.0.8. The channels go in as 1, 0 and come out with 0 first.
    void liveDevicesOfEWDXAreKeyedByHostAndSorted()
    {
        m_kit->link(OtherSystemKind::ewdx).devices = {
            {"serial-1",
             "10.0.0.8",
             "EM 4",
             "EW-DX EM 4 Dante",
             {managerChannel("10.0.0.8/1", 1, "B"), managerChannel("10.0.0.8/0", 0, "A")}}};
        const SessionDeviceMap live = SessionManager::shared().liveDevices();
        // Families without a device still have an entry here, while l6000 and sbc have none at
        // all.
        QCOMPARE(live.keys(), (QStringList{"axient", "d6000", "ewdx", "psm1000", "ulxd"}));
        const SessionDevice ewdx = live.value("ewdx").first();
        QCOMPARE(ewdx.id, QStringLiteral("10.0.0.8"));
        QCOMPARE(ewdx.channels.first().key, QStringLiteral("10.0.0.8/0"));
    }

    // Three live receivers meet two plans. rx-1 is blank and shares its id with Planned A, rx-2 is
    // blank and shares only its host with Planned B, so both give way to the plan; rx-3 keeps its
    // live data.
    void mergeTakesPlannedTwinOnlyForBlankLiveDevices()
    {
        SessionManager& sessions = SessionManager::shared();
        const SessionDevice plannedById{
            "rx-1", "10.0.0.1", "Planned A", "EM6000", {managerChannel("rx-1/rx1", 1, "Vox", 550000)}};
        // The id old-id belongs to no live device, so this plan can be found through the host
        // alone.
        const SessionDevice plannedByHost{"old-id", "10.0.0.2", "Planned B", "EM6000", {}};
        const SessionDevice plannedL6000{"offline-00aa11bb", "offline-00aa11bb", "Charger", "L6000", {}};
        sessions.setPlannedDevices({{"d6000", {plannedById, plannedByHost}}, {"l6000", {plannedL6000}}});
        const SessionDevice blank{"rx-1", "10.0.0.1", "Live A", "EM6000", {managerChannel("rx-1/rx1", 1)}};
        const SessionDevice blankByHost{"rx-2", "10.0.0.2", "Live B", "EM6000", {}};
        // It has the host of Planned A, yet its channel name Gtr means it isn't blank, so the plan
        // must not replace it.
        const SessionDevice named{
            "rx-3", "10.0.0.1", "Live C", "EM6000", {managerChannel("rx-3/rx1", 1, "Gtr")}};
        m_kit->link(OtherSystemKind::d6000).devices = {blank, blankByHost, named};

        const SessionDeviceMap merged = sessions.mergedDevices();
        // The result follows the order of the live devices, and a plan that has taken a live
        // device's place isn't listed a second time.
        QCOMPARE(merged.value("d6000"), (QList<SessionDevice>{plannedById, plannedByHost, named}));
        QCOMPARE(merged.value("l6000"), (QList<SessionDevice>{plannedL6000}));
        // value() gives an empty list for a missing key as well, so this holds whether or not the
        // family has an entry.
        QCOMPARE(merged.value("psm1000"), QList<SessionDevice>{});
    }

    // While no baseline has been set, there is nothing to compare with. One planned device or one
    // held by a family link is then enough to count as unsaved work.
    void unsavedWorkWithoutBaseline()
    {
        StationManager manager;
        SessionManager& sessions = SessionManager::shared();
        QVERIFY(!sessions.hasUnsavedWork(manager));
        sessions.setPlanned(OtherSystemKind::l6000, "offline-12345678", "offline-12345678", "L6000",
                            "offline-12345678/1", 1, std::nullopt, std::nullopt, QStringLiteral("Charger"));
        QCOMPARE(SystemCounts::of(OtherSystemKind::l6000).planned, 1);
        QVERIFY(sessions.hasUnsavedWork(manager));
        // Takes the plan away again, so that the next check rests on the held device alone.
        sessions.setPlannedDevices({});
        m_kit->link(OtherSystemKind::ulxd).held = {
            FamilyDevice{"10.0.0.3", "10.0.0.3", {}, {}, false, {}, {}, {}}};
        QVERIFY(sessions.hasUnsavedWork(manager)); // a device found on the network
    }

    // The number picks the case in the switch of the test below; 0 has no case of its own and
    // changes nothing. The last two rows are changes that the fingerprint must leave out.
    void unsavedWorkAfterBaseline_data()
    {
        QTest::addColumn<int>("change");
        QTest::addColumn<bool>("unsaved");
        QTest::newRow("nothing") << 0 << false;
        QTest::newRow("access mode") << 1 << true;
        QTest::newRow("family switch") << 2 << true;
        QTest::newRow("session preference") << 3 << true;
        QTest::newRow("planned device") << 4 << true;
        QTest::newRow("station tab") << 5 << true;
        QTest::newRow("other setting") << 6 << false;
        QTest::newRow("recorded setup") << 7 << false;
    }

    void unsavedWorkAfterBaseline()
    {
        QFETCH(int, change);
        QFETCH(bool, unsaved);
        StationManager manager;
        SessionManager& sessions = SessionManager::shared();
        // The station is there before the baseline is taken, so that the row with the recorded
        // setup differs from it in the setup and in nothing else.
        sessions.setOpenedStations({{"10.0.0.1", "Stage", std::nullopt}});
        // The baseline has to come before the switch; taken later, it would already contain the
        // change and each row would read as saved.
        sessions.setBaseline(sessions.fingerprint(manager));
        QCOMPARE(sessions.fingerprint(manager).size(), 64);
        switch (change) {
        case 1: OtherSystems::shared().setAccess(SystemAccess::online, OtherSystemKind::ewdx); break;
        case 2: OtherSystems::shared().setEnabled(true, OtherSystemKind::sbc); break;
        case 3: UserDefaults::standard().set("hub.showScans", true); break;
        case 4:
            sessions.setPlanned(OtherSystemKind::psm1000, "offline-0badf00d", "offline-0badf00d", "P10T",
                                "offline-0badf00d/1", 1, QStringLiteral("IEM 1"), std::nullopt, std::nullopt);
            break;
        case 5: {
            StationManager::StorePtr tab = StationManager::makeStore();
            WriteTab::of(tab).connection->setPrefillHost("10.0.0.7");
            manager.add(tab, false);
            break;
        }
        case 6: UserDefaults::standard().set("set.uiScale", 1.5); break;
        case 7:
            // Host and name repeat the values from before the baseline; only the empty setup
            // becomes an object.
            sessions.setOpenedStations(
                {{"10.0.0.1", "Stage", JSONValue::object({{"format", "TellarionSetup"}})}});
            break;
        default: break;
        }
        QCOMPARE(sessions.hasUnsavedWork(manager), unsaved);
    }

    // The setup is recorded under " Stage.Local " and the store connects to stage.local.
    // setupFile() finds it despite blanks and capitals, while previousSetup() compares the text as
    // it stands: the tidy spelling finds nothing, the recorded one finds the setup.
    void recordedSetupMatchesNormalisedHostOnly()
    {
        SessionManager& sessions = SessionManager::shared();
        const JSONValue setup = *JSONValue::parse(QByteArray(
            R"({"format":"TellarionSetup","version":1,"app":"Corvaneth Air","devices":[{"serial":"S1","name":"Mic"}]})"));
        sessions.setOpenedStations({{" Stage.Local ", "Stage", setup}});
        const StationManager::StorePtr store = StationManager::makeStore();
        WriteTab::of(store).connection->setPrefillHost("stage.local");
        const std::optional<SetupFile> file =
            sessions.setupFile(*StationFaces::read(store), *WriteTab::of(store).connection);
        QVERIFY(file);
        QCOMPARE(file->name(), QStringLiteral("Stage"));
        QCOMPARE(file->devices().size(), 1);
        QCOMPARE(sessions.previousSetup("stage.local"), std::nullopt);
        QCOMPARE(sessions.previousSetup(" Stage.Local "), std::optional(setup));
        // The stored copy reads back the same at the next start.
        SharedInstance<SessionManager>::reset();
        QCOMPARE(SessionManager::shared().openedStations().first().setup, std::optional(setup));
    }

    // A write to a device updates a channel that is already planned, but doesn't create a plan:
    // the first call below leaves nothing in storage.
    void plannedChannelsAndDeviceWrites()
    {
        SessionManager& sessions = SessionManager::shared();
        const OtherSystemKind psm = OtherSystemKind::psm1000;
        sessions.noteDeviceWrite(psm, "10.0.0.2", "10.0.0.2/1", QStringLiteral("Vox"), 500000);
        QVERIFY(!UserDefaults::standard().contains(
            SessionManager::plannedKey)); // nothing planned: nothing stored

        sessions.setPlanned(psm, "10.0.0.2", "10.0.0.2", "P10T", "10.0.0.2/2", 2, QStringLiteral("B"),
                            std::nullopt, QStringLiteral("Rack"));
        // The device is known by now, so the host and product given here are ignored and only
        // channel 1 with its 470100 kHz is added.
        sessions.setPlanned(psm, "10.0.0.2", "other", "X", "10.0.0.2/1", 1, std::nullopt, 470100,
                            std::nullopt);
        // An empty optional means no change: the name B stays and only the frequency is filled in.
        sessions.noteDeviceWrite(psm, "10.0.0.2", "10.0.0.2/2", std::nullopt, 606000);
        const SessionDevice device = *sessions.plannedDevice(psm, "10.0.0.2");
        QCOMPARE(device.host, QStringLiteral("10.0.0.2")); // a known device keeps host and product
        QCOMPARE(device.product, QStringLiteral("P10T"));
        // Channel 2 was planned first, yet channel 1 leads the list, so the order doesn't depend
        // on the order of the calls.
        QCOMPARE(device.channels, (QList<SessionChannel>{managerChannel("10.0.0.2/1", 1, "", 470100),
                                                         managerChannel("10.0.0.2/2", 2, "B", 606000)}));
        SharedInstance<SessionManager>::reset();
        QCOMPARE(SessionManager::shared().plannedChannel(psm, "10.0.0.2", "10.0.0.2/2")->frequencyKHz,
                 606000);
    }
};

// Runs the tests on a QCoreApplication, so they need no display and can't use widgets.
QTEST_GUILESS_MAIN(TestSessionManager)
#include "tst_sessionmanager.moc"
