/*
 * Exercises SessionManager's handling of whole work files: writing, opening, refusing and starting
 * over, together with the save question in between. Each test puts the shared state (preferences,
 * family switches, planned devices, station tabs) into a known condition, runs one operation, then
 * checks both what changed and what had to stay. SessionTestKit supplies the answers to questions
 * and panels and records the alerts and the toast. A loopback station shows whether an open really
 * contacts a base station.
 */
#include "fakes/LoopbackStation.h"
#include "foundation/data/PropertyList.h"
#include "foundation/families/OtherSystemKind.h"
#include "foundation/families/OtherSystems.h"
#include "foundation/security/PasswordVault.h"
#include "platform/UserDefaults.h"
#include "session/SessionManager.h"
#include "support/LoopbackQuiet.h"
#include "support/SessionTestKit.h"
#include "zadezavu/offline/OfflineStation.h"
#include "zadezavu/setup/SetupFile.h"
#include "zadezavu/stations/StationManager.h"
#include "zadezavu/store/StationFaces.h"
#include "zadezavu/store/StationIdentity.h"
#include "zadezavu/store/StationState.h"
#include "zadezavu/store/WriteTab.h"

#include <QFile>
#include <QTest>

namespace {

// The file is closed on return, so a following open() reads the complete bytes. If it can't be
// created, the failure is recorded and the calling test still goes on.
void putFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

/// A version 1 session with one base station, one offline station, a planned
/// PSM 1000 device, family switches and modes and two preferences.
JSONValue openedSessionJSON(const QString& stationHost)
{
    // Preferences travel as a binary property list, which JSON can't hold directly, hence the
    // base64 text. The second key is not one a session may set; the opening test relies on it
    // being ignored.
    const QByteArray prefs =
        PropertyList::binary({{"psm1000.hosts", QVariantList{"10.99.1.1"}}, {"set.uiScale", 2.0}})
            ->toBase64();
    // The access mode "superuser" is deliberately not a known one, so the d6000 family must keep
    // the mode it had. The parts that depend on the caller or on other code are inserted after
    // parsing.
    JSONValue::Object o = *JSONValue::parse(QByteArray(R"({
        "format": "CorvanethAirSession", "version": 1, "app": "Corvaneth Air", "name": "Festival",
        "savedAt": "2026-05-02T10:00:00Z", "user": "Mari",
        "enabled": {"psm1000": true, "d6000": true},
        "access": {"psm1000": "online", "d6000": "superuser"},
        "devices": {"psm1000": [{"id": "offline-1a2b3c4d", "host": "offline-1a2b3c4d", "name": "IEM rack",
                                 "product": "P10T", "channels": [{"key": "offline-1a2b3c4d/1", "index": 1,
                                 "name": "Drums", "frequencyKHz": 606125}]}]}
    })"))
                               ->objectValue();
    o.insert("prefs", QString::fromLatin1(prefs));
    o.insert("stations", JSONValue::array({JSONValue::object({{"host", stationHost}, {"name", "FOH"}})}));
    JSONValue offline = OfflineStation::create("Side stage", "green", false, false)->toJSON();
    // Created anew on each call, so two documents from this function are not byte for byte the
    // same.
    o.insert("offlineStations", JSONValue::array({offline}));
    return o;
}

QByteArray sessionBytes(const JSONValue& json)
{
    return *json.encodedBytes(true);
}

// A setup rather than a session: its format differs, and its group refers to the device by the
// serial S1. The groups array is what the group importer looks for in the setup test.
const QByteArray kSetupBytes = R"({"format":"TellarionSetup","version":1,"app":"Corvaneth Air",
    "devices":[{"serial":"S1","name":"Lead","type":"SKM"}],
    "groups":[{"name":"Band","color":"red","members":["S1"]}]})";

} // namespace

class TestSessionFileOps : public QObject
{
    Q_OBJECT

    std::unique_ptr<SessionTestKit> m_kit;

    // Gives the alert titles in the order shown, so one comparison covers both their number and
    // their wording.
    static QStringList alertMessages(const SessionTestKit& kit)
    {
        QStringList out;
        for (const SessionPrompts::Alert& a : kit.alerts)
            out.append(a.message);
        return out;
    }

private Q_SLOTS:
    // SessionManager, UserDefaults and OtherSystems are shared by the whole process, and the tests
    // compare complete lists such as recent() and planned(). They count on a new kit giving each
    // test and each data row a clean start.
    void init() { m_kit = std::make_unique<SessionTestKit>(); }
    void cleanup() { m_kit.reset(); }

    void recordedWriteMakesTheWorkSaved()
    {
        StationManager manager;
        SessionManager& sessions = SessionManager::shared();
        // A device the family link reports as present, not a planned one. Writing the session has
        // to turn it into a planned device as well as store it in the file.
        const SessionDevice live{"rx-9", "10.0.0.9", "Rack", "EM6000", {{"rx-9/rx1", 1, "Vox", 550125}}};
        m_kit->link(OtherSystemKind::d6000).devices = {live};
        const QString path = m_kit->path("Show.cvair");

        // The last argument makes this the work's own file: it sets the current path, the recent
        // list, the planned devices and the baseline. The test after this one passes false there
        // and finds all four untouched.
        QVERIFY(sessions.write(path, manager, true, true));
        QCOMPARE(m_kit->toast(), QStringLiteral("Session saved: Show.cvair"));
        QCOMPARE(sessions.currentPath(), std::optional(path));
        QCOMPARE(sessions.recent().first(), path);
        QCOMPARE(sessions.planned().value("d6000"), QList<SessionDevice>{live});
        // The baseline was taken by the write, and nothing has changed since then.
        QVERIFY(!sessions.hasUnsavedWork(manager));

        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const auto doc = SessionDocument::fromData(file.readAll());
        QVERIFY(doc);
        // The session has no name of its own here, so it takes the file's: "Show.cvair" gives
        // "Show".
        QCOMPARE(doc->name, QStringLiteral("Show"));
        QCOMPARE(doc->user, QStringLiteral("Tech"));
        // The switches of all eight families are stored, although just one family has a device in
        // this test.
        QCOMPARE(doc->enabled.size(), 8);
        QCOMPARE(doc->access.value("dante"), QStringLiteral("viewOnly"));
        QCOMPARE(doc->devices.value("d6000"), QList<SessionDevice>{live});
    }

    void unrecordedWriteChangesNothing()
    {
        StationManager manager;
        SessionManager& sessions = SessionManager::shared();
        m_kit->link(OtherSystemKind::psm1000).devices = {{"10.0.0.2", "", "IEM", "", {}}};
        // The toast is asked for by the third argument, yet none appears for a write that isn't
        // recorded.
        QVERIFY(sessions.write(m_kit->path("copy.cvair"), manager, true, false));
        QVERIFY(QFile::exists(m_kit->path("copy.cvair")));
        QCOMPARE(m_kit->toast(), QString());
        QCOMPARE(sessions.currentPath(), std::nullopt);
        QVERIFY(sessions.recent().isEmpty());
        QVERIFY(sessions.planned().isEmpty());
        QCOMPARE(sessions.baseline(), std::nullopt);
    }

    void failedWriteKeepsEverything()
    {
        StationManager manager;
        SessionManager& sessions = SessionManager::shared();
        const QString saved = m_kit->path("saved.cvair");
        QVERIFY(sessions.write(saved, manager, false, true));
        const std::optional<QString> baseline = sessions.baseline();
        // Makes the work differ from the baseline. Without this change, a baseline wrongly renewed
        // by the failed write would equal the old one and the comparison below would still pass.
        UserDefaults::standard().set("ewdx.hosts", QVariantList{"10.0.0.3"});

        // The parent folder doesn't exist, so the file can't be created. The alert is then the one
        // visible result: path, baseline and recent list still belong to the earlier save.
        QVERIFY(!sessions.write(m_kit->path("missing-folder/other.cvair"), manager, true, true));
        QCOMPARE(alertMessages(*m_kit), QStringList{"Saving failed"});
        QVERIFY(!m_kit->alerts.first().informative.isEmpty());
        QCOMPARE(sessions.currentPath(), std::optional(saved));
        QCOMPARE(sessions.baseline(), baseline);
        QCOMPARE(sessions.recent(), QStringList{saved});
        QCOMPARE(m_kit->toast(), QString());
    }

    void unusableFiles_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("staysRecent");
        JSONValue::Object damaged = *openedSessionJSON("10.0.0.1").objectValue();
        // The preferences are a required part, so a session without them counts as damaged rather
        // than as one with default settings.
        damaged.remove("prefs");
        JSONValue::Object newer = *openedSessionJSON("10.0.0.1").objectValue();
        newer.insert("version", 2);
        // Empty bytes mean that the file is never written, so reading it fails. This is the one
        // row whose path leaves the recent list; files that can be read but not used stay there.
        QTest::newRow("unreadable") << QByteArray() << "Reading the file failed" << false;
        QTest::newRow("damaged") << sessionBytes(damaged) << "This session file is damaged" << true;
        QTest::newRow("newer") << sessionBytes(newer) << "The file was made with a newer version of the app"
                               << true;
        QTest::newRow("not a setup") << QByteArray("{\"hello\": 1}") << "Not a setup file" << true;
    }

    void unusableFiles()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        QFETCH(bool, staysRecent);
        StationManager manager;
        SessionManager& sessions = SessionManager::shared();
        const QString path = m_kit->path("work.cvair");
        if (!bytes.isEmpty())
            putFile(path, bytes);
        sessions.noteRecent(path);
        // A session preference that a successful open would replace. Finding it unchanged
        // afterwards shows that the refusal came before anything was applied.
        UserDefaults::standard().set("ewdx.hosts", QVariantList{"10.0.0.3"});
        const qsizetype tabs = manager.stations().size();

        sessions.open(path, manager);
        QCOMPARE(alertMessages(*m_kit).size(), 1);
        // The last row is held to the number of alerts; its title isn't compared.
        if (message != QLatin1String("Not a setup file"))
            QCOMPARE(m_kit->alerts.first().message, message);
        QCOMPARE(sessions.recent().contains(path), staysRecent);
        QCOMPARE(SessionTestKit::storedTexts("ewdx.hosts"), QStringList{"10.0.0.3"});
        QCOMPARE(manager.stations().size(), tabs);
        QCOMPARE(sessions.currentPath(), std::nullopt);
        // The file is refused without the question about saving the current work, although a
        // preference was set.
        QVERIFY(m_kit->questions.isEmpty());
    }

    void openingASessionReplacesTheWork()
    {
        LoopbackStation station;
        // The shared password is filed, but this machine never met the file's station.
        UserDefaults::standard().set("set.sharedPassword", true);
        QVERIFY(PasswordVault::save(LoopbackStation::kPassword, "10.1.1.1"));
        StationManager manager;
        SessionManager& sessions = SessionManager::shared();
        StationManager::StorePtr old = StationManager::makeStore();
        WriteTab::of(old).connection->setPrefillHost("10.0.0.50");
        // This tab belongs to the old work. The two tabs counted after the open are the file's
        // base station and its offline station, so this one must be gone.
        manager.add(old, false);
        UserDefaults::standard().set("ewdx.hosts", QVariantList{"10.0.0.3"});
        // The file says nothing about ulxd and gives d6000 a mode that isn't known. Both values
        // set here must therefore survive the open, while psm1000 takes its switch and mode from
        // the file.
        OtherSystems::shared().setEnabled(true, OtherSystemKind::ulxd);
        OtherSystems::shared().setAccess(SystemAccess::offline, OtherSystemKind::d6000);
        const QString path = m_kit->path("Festival.cvair");
        putFile(path, sessionBytes(openedSessionJSON(station.host())));
        // The changes above count as unsaved work, so the open asks first. Discard lets it go on
        // without a save panel.
        m_kit->answers = {SessionPrompts::Answer::discard};

        sessions.open(path, manager);
        QCOMPARE(m_kit->questions.size(), 1);
        QCOMPARE(m_kit->questions.first().message, QStringLiteral("Save the current work first?"));
        QCOMPARE(m_kit->toast(), QStringLiteral("Session opened: Festival"));
        QCOMPARE(manager.hubPage(), std::optional<HubPage>(HubPage::allDevices));
        QCOMPARE(sessions.currentPath(), std::optional(path));
        QCOMPARE(sessions.recent().first(), path);
        QVERIFY(!sessions.hasUnsavedWork(manager));

        const QList<StationManager::StorePtr> listed = manager.listedStations();
        QCOMPARE(listed.size(), 2);
        QCOMPARE(WriteTab::of(listed.first()).connection->prefillHost(), station.host());
        QVERIFY(StationIdentity::isOffline(*StationFaces::read(listed.last())));
        QCOMPARE(StationIdentity::offlineName(*StationFaces::read(listed.last())),
                 QStringLiteral("Side stage"));
        // The first station in the file becomes the active tab, even though the hub page is
        // showing.
        QCOMPARE(manager.active(), listed.first());
        QCOMPARE(sessions.openedStations().first().name, QStringLiteral("FOH"));
        QCOMPARE(sessions.plannedDevice(OtherSystemKind::psm1000, "offline-1a2b3c4d")->name,
                 QStringLiteral("IEM rack"));

        // Session preferences replaced; other keys in the file ignored.
        QVERIFY(!UserDefaults::standard().contains("ewdx.hosts"));
        // The list comes from the file's property list, while the ewdx list, which the file lacks,
        // is removed rather than kept.
        QCOMPARE(SessionTestKit::storedTexts("psm1000.hosts"), QStringList{"10.99.1.1"});
        QVERIFY(!UserDefaults::standard().contains("set.uiScale"));
        // The psm1000 link has to read its hosts again, since the preference changed underneath
        // it.
        QVERIFY(m_kit->link(OtherSystemKind::psm1000).reloads > 0);
        // Switches and modes: unknown modes and missing families keep theirs.
        QVERIFY(OtherSystems::shared().isEnabled(OtherSystemKind::psm1000));
        QCOMPARE(OtherSystems::shared().access(OtherSystemKind::psm1000), SystemAccess::online);
        QCOMPARE(OtherSystems::shared().access(OtherSystemKind::d6000), SystemAccess::offline);
        QVERIFY(OtherSystems::shared().isEnabled(OtherSystemKind::ulxd));

        // A host the file names gets no password of this machine's.
        QVERIFY(LoopbackQuiet::settle());
        QCOMPARE(station.requestLines(), QStringList{});
        QCOMPARE(WriteTab::of(listed.first()).connection->state().kind(),
                 StationState::ConnectionState::disconnected);
    }

    void knownStationsConnectOnOpen()
    {
        LoopbackStation station;
        // The counterpart of the test above: here the password is filed under the station's own
        // host, and that is what lets the open connect by itself.
        QVERIFY(PasswordVault::save(LoopbackStation::kPassword, station.host()));
        StationManager manager;
        const QString path = m_kit->path("Festival.cvair");
        putFile(path, sessionBytes(openedSessionJSON(station.host())));
        SessionManager::shared().open(path, manager);
        // Connecting is asynchronous, so the first request is polled for instead of being expected
        // as soon as open() returns.
        QTRY_VERIFY(!station.requestLines().isEmpty());
        // The connection ends here, not by its station and manager going
        // away under a request still in flight.
        for (const StationManager::StorePtr& store : manager.stations())
            WriteTab::of(store).connection->disconnect();
    }

    void answeringTheSaveQuestion()
    {
        StationManager manager;
        SessionManager& sessions = SessionManager::shared();
        const QString path = m_kit->path("Festival.cvair");
        putFile(path, sessionBytes(openedSessionJSON("10.0.0.1")));
        // A planned device is enough to make the work unsaved. It also serves as the marker for
        // the old work: present while that is kept, gone once the file has replaced it.
        sessions.setPlanned(OtherSystemKind::sbc, "offline-aaaabbbb", "offline-aaaabbbb", "SBC220",
                            "offline-aaaabbbb/1", 1, std::nullopt, std::nullopt, QStringLiteral("Chargers"));

        // "Save…" with a cancelled save panel keeps the work.
        m_kit->answers = {SessionPrompts::Answer::save};
        // No save path is set, so the panel counts as cancelled. That cancels the open too:
        // choosing to save and then not saving must not throw the work away.
        sessions.open(path, manager);
        QCOMPARE(m_kit->savePanels.size(), 1);
        QVERIFY(m_kit->savePanels.first().proposedName.startsWith("Session "));
        QVERIFY(sessions.plannedDevice(OtherSystemKind::sbc, "offline-aaaabbbb"));
        QCOMPARE(sessions.currentPath(), std::nullopt);

        // "Save…" that saves, then the file opens.
        m_kit->answers = {SessionPrompts::Answer::save};
        m_kit->savePath = m_kit->path("before.cvair");
        // The order matters: the old work is written to its own file first, then replaced, and the
        // current path ends at the opened file, not at the one just saved.
        sessions.open(path, manager);
        QVERIFY(QFile::exists(m_kit->path("before.cvair")));
        QCOMPARE(sessions.currentPath(), std::optional(path));
        QVERIFY(!sessions.plannedDevice(OtherSystemKind::sbc, "offline-aaaabbbb"));

        // Nothing unsaved: no question; Cancel keeps everything.
        const qsizetype asked = m_kit->questions.size();
        sessions.open(path, manager);
        QCOMPARE(m_kit->questions.size(), asked);
        // This preference belongs to the session, so changing it makes the opened work unsaved and
        // the next step has to ask again.
        UserDefaults::standard().set("hub.range", 3);
        // No answer is set for this question, which counts as Cancel, so the session stays open
        // under its path.
        sessions.newSession(manager);
        QCOMPARE(m_kit->questions.size(), asked + 1);
        QCOMPARE(sessions.currentPath(), std::optional(path));
    }

    void setupFilesOpenBesideTheWork()
    {
        StationManager manager;
        SessionManager& sessions = SessionManager::shared();
        const QString saved = m_kit->path("Show.cvair");
        // Gives the work a file of its own, so the test can tell that opening a setup leaves the
        // current path alone.
        QVERIFY(sessions.write(saved, manager, false, true));
        const QString setup = m_kit->path("Main Hall.zadezavu");
        putFile(setup, kSetupBytes);
        int groupImports = 0;
        manager.setGroupImporter([&groupImports](const SetupFile& file, const StationRead&) {
            // Adds one for a call whose setup holds a groups array and nothing otherwise. The
            // first operand guards the second, which reads through the value. A final count of 1
            // means that the groups were handed over once.
            groupImports += file.root()["groups"] && file.root()["groups"]->isArray();
        });

        sessions.open(setup, manager);
        QVERIFY(m_kit->questions.isEmpty());
        QVERIFY(m_kit->alerts.isEmpty());
        const StationManager::StorePtr tab = manager.active();
        QVERIFY(StationIdentity::isOffline(*StationFaces::read(tab)));
        QCOMPARE(StationIdentity::offlineName(*StationFaces::read(tab)), QStringLiteral("Main Hall"));
        QCOMPARE(StationIdentity::offlineColorName(*StationFaces::read(tab)), QStringLiteral("purple"));
        QCOMPARE(sessions.currentPath(), std::optional(saved));
        // The setup joins the recent list, newest first, without becoming the file the work is
        // saved to.
        QCOMPARE(sessions.recent(), (QStringList{setup, saved}));
        QCOMPARE(groupImports, 1);

        // An offline base station file without a name takes the file's.
        const QString offline = m_kit->path("Balcony.json");
        putFile(offline, *OfflineStation::create(" \t", "green", false, false)->toJSON().encodedBytes());
        // Unlike the setup, which turned purple, an offline station file keeps its own colour;
        // just the blank name is filled in, from "Balcony.json".
        sessions.open(offline, manager);
        QCOMPARE(StationIdentity::offlineName(*StationFaces::read(manager.active())),
                 QStringLiteral("Balcony"));
        QCOMPARE(StationIdentity::offlineColorName(*StationFaces::read(manager.active())),
                 QStringLiteral("green"));
    }

    void newWorkStartsEmpty()
    {
        StationManager manager;
        SessionManager& sessions = SessionManager::shared();
        const QString path = m_kit->path("Festival.cvair");
        putFile(path, sessionBytes(openedSessionJSON("10.0.0.1")));
        sessions.open(path, manager);
        // Lives beside the session preferences under a similar key but isn't one of them, so
        // starting new work must leave it alone.
        UserDefaults::standard().set("psm1000.meterCalibration", 7);
        m_kit->answers = {SessionPrompts::Answer::discard};
        // Without this change the opened work would match its file, and the discard answer above
        // would have no question to meet.
        UserDefaults::standard().set("hub.range", 3); // unsaved now

        sessions.newSession(manager);
        QCOMPARE(sessions.title(), QStringLiteral("Unsaved work"));
        QVERIFY(manager.listedStations().isEmpty());
        // Only what the new work's own empty state writes: the external
        // equipment's fresh default project becomes the active one.
        QCOMPARE(SessionManager::currentPrefs().keys(), QStringList{"external.activeProject"});
        QCOMPARE(UserDefaults::standard().integer("psm1000.meterCalibration"), 7); // not the session's
        QVERIFY(sessions.planned().isEmpty());
        QVERIFY(sessions.openedStations().isEmpty());
        // The stored current path is removed as well, so the preferences no longer point to the
        // session that was closed.
        QVERIFY(!UserDefaults::standard().contains(SessionManager::currentKey));
        QCOMPARE(manager.hubPage(), std::optional<HubPage>(HubPage::home));
        QVERIFY(!sessions.hasUnsavedWork(manager));
        // New work clears the session but not the history: the file just left can still be found
        // among the recent ones.
        QCOMPARE(sessions.recent(), QStringList{path});
    }
};

// Runs on a QCoreApplication without a display; the event loop it provides is what the loopback
// station and the polling above need.
QTEST_GUILESS_MAIN(TestSessionFileOps)
#include "tst_sessionfileops.moc"
