/*
 * Drives a StationManager through its public calls and checks the tabs, the page on screen, the
 * stored settings and the toast that follow. Qt Test runs init() before and cleanup() after each
 * test, so a test starts with its own StoreTestEnvironment and fresh shared settings and toasts.
 * Tests of live connections pair a FakeStation, which listens on loopback, with a ScriptedStation
 * that answers its requests from a map of documents. Stored values such as "stations" have to be
 * set before restore(), which builds the tabs from them. Coroutines are mostly run to their end
 * with QCoro::waitFor, so the checks that follow see the settled state.
 */
#include "devices/DeviceGroupStore.h"
#include "fakes/FakeStation.h"
#include "foundation/families/OtherSystemKind.h"
#include "foundation/kit/ToastCenter.h"
#include "foundation/security/Keychain.h"
#include "foundation/security/PasswordVault.h"
#include "foundation/settings/AppSettings.h"
#include "platform/MemorySecretStore.h"
#include "platform/SharedInstance.h"
#include "platform/UserDefaults.h"
#include "support/ManualClock.h"
#include "support/StoreTestEnvironment.h"
#include "support/TestProfile.h"
#include "zadezavu/offline/OfflineStation.h"
#include "zadezavu/setup/SetupFile.h"
#include "zadezavu/setup/apply/SetupApplier.h"
#include "zadezavu/stations/StationDiscovery.h"
#include "zadezavu/stations/StationManager.h"
#include "zadezavu/store/StationFaces.h"
#include "zadezavu/store/StationIdentity.h"
#include "zadezavu/store/StationLookups.h"
#include "zadezavu/store/StationNotices.h"
#include "zadezavu/store/StationRead.h"
#include "zadezavu/store/StationState.h"
#include "zadezavu/store/StationWrites.h"
#include "zadezavu/store/WriteTab.h"

#include <QCoroTask>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

using StorePtr = StationManager::StorePtr;
using Kind = StationState::ConnectionState::Kind;

namespace {

// Serves both as the password given to connect() and as the one filed in the PasswordVault, so the
// adoption test can compare what the vault returns with what was entered.
const QString kPassword = QStringLiteral("secret-pw");

/// A loopback base station that answers every read from a small document set.
class ScriptedStation
{
public:
    // The handler installed here captures this object, so it must not be copied or moved and has
    // to live as long as requests can arrive. The tests disconnect their stores before it goes out
    // of scope.
    explicit ScriptedStation(FakeStation& fake, const QString& serial)
    {
        docs.insert("/api/ssc/version", JSONValue::object({{"schema", "3.1.0"}}));
        docs.insert("/api/device/identity", JSONValue::object({{"serial", serial}, {"product", "ZX"}}));
        docs.insert("/api/device/site", JSONValue::object({{"deviceName", "Stage Left"}}));
        docs.insert("/api/device/state", JSONValue::object({{"state", "Normal"}}));
        docs.insert("/api/ssc/usagemark", JSONValue::object({{"usedBy", ""}, {"timer", 0}}));
        // The stream path gets a fault, and the handler below stays out of it by returning
        // nullopt. What a store learns in these tests comes from the plain GET documents.
        fake.setFault(FakeStation::Fault::Unavailable, FakeStation::kStreamPath);
        // Documents are looked up when a request comes in, not copied at construction, so a test
        // may add some later. Those a store needs while connecting must be in place before
        // connect().
        fake.setHandler([this](const FakeStation::Request& r) -> std::optional<FakeStation::Response> {
            if (r.path.startsWith(FakeStation::kStreamPath))
                return std::nullopt;
            if (r.method == "GET") {
                // A path without a document is a 404, which is how a test leaves a part of the
                // station out: offlineCopyOfALiveStation provides madi2 and lets madi1 be missing.
                if (!docs.contains(r.path))
                    return FakeStation::Response::json(404, R"({"error":"not found"})");
                return FakeStation::Response::json(200, docs.value(r.path).encoded().toUtf8());
            }
            // Any other method is accepted with an empty reply but changes no document, so a GET
            // after a write still returns the old value.
            return FakeStation::Response::empty(204);
        });
    }
    // Request path to reply body. The key must equal the whole request path; it is public so that
    // tests can add documents of their own.
    QMap<QString, JSONValue> docs;
};

// A missing key and a stored empty list both come back as an empty list. Tests that must tell the
// two apart compare the optional from UserDefaults directly.
QStringList stringList(const QString& key)
{
    QStringList out;
    for (const QVariant& v : UserDefaults::standard().array(key).value_or(QVariantList{}))
        out << v.toString();
    return out;
}

} // namespace

class TestStationManager : public QObject
{
    Q_OBJECT

    std::unique_ptr<StoreTestEnvironment> m_env;

    // The host is set before add(), so the manager never holds the tab without it. The added tab
    // becomes the active one, which many tests rely on. Without a prefill the result is an empty
    // placeholder, which addOffline() clears away.
    StorePtr tab(StationManager& manager, const QString& prefill = {})
    {
        StorePtr s = StationManager::makeStore();
        WriteTab::of(s).connection->setPrefillHost(prefill);
        manager.add(s, false);
        return s;
    }
    // No message reads as an empty string, so comparing with QString() checks that no toast was
    // shown.
    static QString toast() { return ToastCenter::shared().message().value_or(QString()); }

private Q_SLOTS:
    // The environment comes first, then the shared objects are reset, so that neither settings nor
    // a toast from the previous test can reach this one.
    void init()
    {
        // The clock is left alone here; tests that connect to a fake station put a
        // ScopedManualClock in place themselves.
        m_env = std::make_unique<StoreTestEnvironment>(
            StoreTestEnvironment::Options{.userName = std::nullopt, .manualClock = false});
        SharedInstance<AppSettings>::reset();
        SharedInstance<ToastCenter>::reset();
    }
    void cleanup()
    {
        m_env.reset(); // stores go with deleteLater
    }

    // ---- tabs and navigation ---------------------------------------------------------

    void firstLaunchShowsOneEmptyTabAndHome()
    {
        StationManager manager;
        QCoro::waitFor(manager.restore());
        QCOMPARE(manager.stations().size(), 1);
        QCOMPARE(manager.active(), manager.stations().first());
        QVERIFY(StationIdentity::host(*StationFaces::read(manager.active())).isEmpty());
        QCOMPARE(manager.hubPage(), std::optional<HubPage>(HubPage::home));
        // Comparing optionals shows that the empty list was really written: a missing key would
        // give nullopt and fail.
        QCOMPARE(UserDefaults::standard().array("stations"), std::optional<QVariantList>(QVariantList{}));
        QCOMPARE(UserDefaults::standard().array("offlineStations"),
                 std::optional<QVariantList>(QVariantList{}));
        // Only once.
        QCoro::waitFor(manager.restore());
        QCOMPARE(manager.stations().size(), 1);
    }

    void aLaterStartWithNoStationLeavesTheFileAsItWas()
    {
        {
            // This first start writes the two empty lists. Its manager is gone before the second
            // one is made, so the later checks see only what the second start does.
            StationManager first;
            QCoro::waitFor(first.restore());
        }
        // The file is used as a detector. Pending writes are flushed first, then it is deleted; if
        // the second start stored anything, the next flush would bring it back. The signal spy
        // checks the same thing without the disk.
        const QString file = UserDefaults::standard().filePath();
        QVERIFY(UserDefaults::standard().flush());
        QFile::remove(file);
        QSignalSpy changes(&UserDefaults::standard(), &UserDefaults::changed);
        StationManager manager;
        QCoro::waitFor(manager.restore());
        QCOMPARE(manager.stations().size(), 1);
        QVERIFY(UserDefaults::standard().flush());
        QVERIFY(!QFile::exists(file));
        QCOMPARE(changes.count(), 0);
        // A stored list that differs is written again.
        UserDefaults::standard().set("stations", QStringList{"10.0.0.9"});
        QVERIFY(UserDefaults::standard().flush());
        QFile::remove(file);
        // The manager holds one empty tab, which has no host to save, so its list is empty while
        // the stored one has 10.0.0.9. That difference is what makes save() write.
        manager.save();
        QVERIFY(UserDefaults::standard().flush());
        QVERIFY(QFile::exists(file));
        QCOMPARE(stringList("stations"), QStringList{});
    }

    void closingTabs()
    {
        StationManager manager;
        const StorePtr a = tab(manager, "10.0.0.1");
        const StorePtr b = tab(manager, "10.0.0.2");
        const StorePtr c = tab(manager, "10.0.0.3");
        QCOMPARE(manager.active(), c);
        manager.remove(c); // the active one: the first tab follows, not the neighbour
        QCOMPARE(manager.active(), a);
        manager.remove(a);
        manager.remove(b);
        // Removing the last tab does not leave the manager empty: a new tab without a host takes
        // its place, and as it has nothing to save the stored list becomes empty.
        QCOMPARE(manager.stations().size(), 1);
        QVERIFY(WriteTab::of(manager.active()).connection->prefillHost().isEmpty());
        QCOMPARE(UserDefaults::standard().array("stations"), std::optional<QVariantList>(QVariantList{}));
    }

    // Tabs opened, made active and closed while a batch lives (or a batch in
    // it) change as ever but tell the list's readers once, as the last batch
    // ends: the list, then the tab on screen when it is another.
    void aBatchTellsOnceAsItEnds()
    {
        StationManager manager;
        const StorePtr first = tab(manager, "10.0.0.1");
        QSignalSpy list(&manager, &StationTabs::stationsChanged);
        QSignalSpy active(&manager, &StationTabs::activeIdChanged);
        // Records 1 for the list and 2 for the active tab. The two spies only count, each for
        // itself, and could not show which signal came first.
        QList<int> order;
        connect(&manager, &StationTabs::stationsChanged, this, [&order] { order << 1; });
        connect(&manager, &StationTabs::activeIdChanged, this, [&order] { order << 2; });
        StorePtr last;
        {
            const StationManager::Batch outer(manager);
            {
                const StationManager::Batch inner(manager);
                for (int n = 2; n <= 4; ++n)
                    last = tab(manager, QStringLiteral("10.0.0.%1").arg(n));
                manager.remove(first);
            }
            // The inner batch has already ended here, so counts of zero show that only the end of
            // the outermost one sends the signals.
            QCOMPARE(list.count(), 0);
            QCOMPARE(active.count(), 0);
            QCOMPARE(manager.active(), last);
            QCOMPARE(manager.stations().size(), 3);
        }
        QCOMPARE(order, (QList<int>{1, 2}));
        // The list changed and the same tab is on screen again: only the list is told.
        {
            const StationManager::Batch batch(manager);
            // Opening this tab puts it on screen, and activate() then goes back to the earlier
            // one. The active id is the same at both ends of the batch, so just a 1 is added to
            // the order.
            const StorePtr passing = tab(manager, "10.0.0.9");
            manager.activate(last);
            manager.remove(passing);
        }
        QCOMPARE(order, (QList<int>{1, 2, 1}));
    }

    // Reopening many tabs at the start tells the list once, with the first on screen.
    void restoringManyTabsTellsOnce()
    {
        QStringList offline;
        for (int n = 1; n <= 3; ++n) {
            const auto station =
                OfflineStation::create(QStringLiteral("Plan %1").arg(n), "green", false, false);
            // Each plan has to be on disk before restore() runs, because the setting holds only
            // its UUID text, from which the station is loaded again.
            station->saveNow();
            offline << station->uuidText();
        }
        UserDefaults::standard().set("offlineStations", offline);
        UserDefaults::standard().set("stations", QStringList{"10.0.0.1", "10.0.0.2"});
        StationManager manager;
        QSignalSpy list(&manager, &StationTabs::stationsChanged);
        QSignalSpy active(&manager, &StationTabs::activeIdChanged);
        QCoro::waitFor(manager.restore());
        QCOMPARE(manager.stations().size(), 5);
        QCOMPARE(manager.active(), manager.stations().first());
        QCOMPARE(WriteTab::of(manager.active()).connection->prefillHost(), QStringLiteral("10.0.0.1"));
        QCOMPARE(list.count(), 1);
        QCOMPARE(active.count(), 1);
    }

    void stepsWrapAndOfflineTabsComeLast()
    {
        // A static flag, so it stays in force across tests until it is set back.
        // restoringManyTabsTellsOnce needs plans that are really saved.
        OfflineStation::testNoSave = true;
        StationManager manager;
        const StorePtr a = tab(manager, "10.0.0.1");
        const StorePtr offline =
            manager.addOffline(OfflineStation::create("Plan", "green", false, false), std::nullopt);
        const StorePtr b = tab(manager, "10.0.0.2");
        // The offline tab was added between a and b, yet it is ordered after both. Stepping uses
        // this order: one step on from the offline tab wraps to a, and one step back from a
        // returns to it.
        QCOMPARE(manager.orderedStations(), (QList<StorePtr>{a, b, offline}));
        manager.activate(offline);
        manager.selectAdjacent(1);
        QCOMPARE(manager.active(), a);
        manager.selectAdjacent(-1);
        QCOMPARE(manager.active(), offline);
        QCOMPARE(stringList("offlineStations"),
                 QStringList{WriteTab::of(offline).writes->offlineStation()->uuidText()});
        OfflineStation::testNoSave = false;

        StationManager single;
        const StorePtr only = tab(single, "x");
        // With a single tab the step wraps round to the same tab, so the active one must stay as
        // it is.
        single.selectAdjacent(1);
        QCOMPARE(single.active(), only);
    }

    void listedAndPlaceholderTabs()
    {
        OfflineStation::testNoSave = true;
        StationManager manager;
        const StorePtr empty = tab(manager);
        const StorePtr prefilled = tab(manager, "10.0.0.9");
        const StorePtr family = tab(manager);
        // A tab showing a page of another system has no host either, so it is not listed, but this
        // page is enough to keep it when placeholders are cleared.
        WriteTab::of(family).connection->setOtherSystemsTab(OtherSystemKind::ewdx);
        QCOMPARE(manager.listedStations(), (QList<StorePtr>{prefilled}));
        const StorePtr offline =
            manager.addOffline(OfflineStation::create("P", "pink", false, false), std::nullopt);
        // The empty placeholder went; a prefill or a family page keeps a tab.
        QCOMPARE(manager.stations(), (QList<StorePtr>{prefilled, family, offline}));
        QCOMPARE(manager.active(), offline);
        OfflineStation::testNoSave = false;
    }

    void navigationClearsOtherPages()
    {
        StationManager manager;
        // The other system, hub page, frequency page and section exclude one another: setting one
        // clears whichever was shown. Each check below looks at the page that was set just before.
        manager.setOtherSystem(OtherSystemKind::dante);
        manager.setHubPage(HubPage::home);
        QCOMPARE(manager.otherSystem(), std::nullopt);
        manager.setFreqPage(FreqPage::spectrum);
        QCOMPARE(manager.hubPage(), std::nullopt);
        manager.setSection(manager.section()); // same section still clears
        QCOMPARE(manager.freqPage(), std::nullopt);

        const StorePtr ewdx = tab(manager);
        WriteTab::of(ewdx).connection->setOtherSystemsTab(OtherSystemKind::ewdx);
        // A further tab takes the screen, so that the setActiveId() below is a real change and not
        // a call for the tab already active.
        tab(manager);
        // Two ways to reach the same tab: setActiveId() brings back the other system's page kept
        // with it, while activate() goes to the station's own page and clears that one.
        manager.setActiveId(StationIdentity::id(*StationFaces::read(ewdx)));
        QCOMPARE(manager.otherSystem(), std::optional<OtherSystemKind>(OtherSystemKind::ewdx));
        QCOMPARE(manager.lastOnlineId(),
                 std::optional<QUuid>(StationIdentity::id(*StationFaces::read(ewdx))));
        manager.activate(ewdx);
        QCOMPARE(manager.otherSystem(), std::nullopt);
    }

    void openConnectReusesAnEmptyTab()
    {
        StationManager manager;
        const StorePtr t = tab(manager, "old");
        manager.setSection(AppSection::rf);
        // An empty text asks only for the connect page, so the prefilled host stays. A real
        // address replaces it in the same tab, since that tab is not connected, and the section
        // returns to the overview.
        manager.openConnect("");
        QCOMPARE(manager.stations().size(), 1);
        QCOMPARE(WriteTab::of(t).connection->prefillHost(), QStringLiteral("old"));
        manager.openConnect("10.0.0.4");
        QCOMPARE(WriteTab::of(t).connection->prefillHost(), QStringLiteral("10.0.0.4"));
        QCOMPARE(manager.section(), AppSection(AppSection::overview));
    }

    void saveKeepsExactTextsOnce()
    {
        StationManager manager;
        ScopedManualClock time;
        FakeStation fake;
        QVERIFY(fake.listen());
        ScriptedStation station(fake, "S1");
        const StorePtr a = tab(manager);
        QCoro::waitFor(WriteTab::of(a).connection->connect(fake.host(), kPassword, false));
        QCOMPARE(WriteTab::of(a).connection->state().kind(), Kind::connected);
        const StorePtr b = tab(manager);
        // Both tabs reach the same station, this one through a host typed with a leading space.
        // After trimming the two texts are equal, so two tabs give one saved entry.
        QCoro::waitFor(WriteTab::of(b).connection->connect(" " + fake.host(), kPassword, false));
        manager.save();
        // Hosts are stored as entered; the store trims its own.
        QCOMPARE(stringList("stations"), QStringList{StationIdentity::host(*StationFaces::read(a))});
        WriteTab::of(a).connection->disconnect();
        WriteTab::of(b).connection->disconnect();
    }

    // ---- zoom keys ----------------------------------------------------------------------------

    void zoomKeysFollowThePageOnScreen()
    {
        // A level of 1.0 is the same as having no entry. The manager drops it while it loads and
        // writes the smaller map back, so one of the two stored entries is left.
        UserDefaults::standard().set("zoomLevels", QVariantMap{{"hub.home", 1.0}, {"10.0.0.1.rf", 1.5}});
        StationManager manager;
        QCOMPARE(manager.zoom(), (QMap<QString, double>{{"10.0.0.1.rf", 1.5}}));
        QCOMPARE(UserDefaults::standard().dictionary("zoomLevels")->size(), 1);
        // A station page's key is the host, a dot and the section. No tab exists yet, so the host
        // part is empty and the key starts with the dot. Hub, frequency and other system pages
        // have keys without a host.
        QCOMPARE(manager.currentZoomKey(), QStringLiteral(".overview"));
        manager.setOtherSystem(OtherSystemKind::axient);
        QCOMPARE(manager.currentZoomKey(), QStringLiteral("other.axient"));
        manager.setHubPage(HubPage::allDevices);
        QCOMPARE(manager.currentZoomKey(), QStringLiteral("hub.allDevices"));
        manager.setFreqPage(FreqPage::coordination);
        QCOMPARE(manager.currentZoomKey(), QStringLiteral("freq.coordination"));
        // Levels are limited on the way in: 4.0 is above the upper limit and is kept as 2.5.
        manager.setZoom(4.0, manager.currentZoomKey());
        QCOMPARE(manager.zoomLevel("freq.coordination"), 2.5);
    }

    void overTheApplicationsModel()
    {
        AppModel app;
        {
            // The manager works on the model it is given. The inner block destroys it before the
            // model, so the checks after the block show what the model does on its own.
            StationManager manager(app);
            QCOMPARE(&manager.app(), &app);
            const StorePtr offline = manager.addOffline(
                OfflineStation::create(QStringLiteral("Plan"), QStringLiteral("purple"), false, false),
                std::nullopt);
            // The host must not be empty for the next check to mean anything, as an empty one
            // would give the same ".overview" key as having no tab.
            QVERIFY(!StationIdentity::host(*StationFaces::read(offline)).isEmpty());
            // The station's pages keep their zoom under the host of the tab on screen.
            QCOMPARE(app.currentZoomKey(),
                     StationIdentity::host(*StationFaces::read(offline)) + QStringLiteral(".overview"));
            app.setHubPage(HubPage::home);
            manager.activate(offline); // shows the station's own page
            QCOMPARE(app.hubPage(), std::nullopt);
            manager.setFreqPage(FreqPage::spectrum); // the forwarders act on the same model
            QCOMPARE(app.freqPage(), std::optional<FreqPage>(FreqPage::spectrum));
        }
        // The model outlives the manager and asks it for no host any more.
        QCOMPARE(app.zoomKey(AppSection::rf), QStringLiteral(".rf"));
        QCOMPARE(app.freqPage(), std::optional<FreqPage>(FreqPage::spectrum));
    }

    // ---- start-up restore ---------------------------------------------------------------------

    void duplicateHostsGiveOneTabAndAToast()
    {
        // Without the scheme and the trailing slash the second entry is the same host as the
        // first. The first tab is kept, and the toast names the dropped entry exactly as it was
        // stored.
        UserDefaults::standard().set("stations", QStringList{"192.168.1.5", "https://192.168.1.5/"});
        // A password is filed for the host as well, so the disconnected state below is due to this
        // switch and not to a missing password.
        UserDefaults::standard().set("set.autoConnect", false);
        PasswordVault::save(kPassword, "192.168.1.5");
        StationManager manager;
        QCoro::waitFor(manager.restore());
        QCOMPARE(manager.stations().size(), 1);
        const StorePtr only = manager.stations().first();
        QCOMPARE(WriteTab::of(only).connection->state().kind(), Kind::disconnected);
        QCOMPARE(WriteTab::of(only).connection->prefillHost(), QStringLiteral("192.168.1.5"));
        QCOMPARE(toast(), QStringLiteral("Removed duplicate tab: https://192.168.1.5/"));
        // The home page belongs to a start without stations, as in
        // firstLaunchShowsOneEmptyTabAndHome; here a tab was restored, so its own page is shown.
        QCOMPARE(manager.hubPage(), std::nullopt);
    }

    void lastHostWhenNoStations()
    {
        UserDefaults::standard().set("stations", QStringList{});
        // Used when the stored list is empty: the host fills the one tab that is opened. Without
        // it that tab would have no host, as on a first launch.
        UserDefaults::standard().set("lastHost", "10.0.0.7");
        StationManager manager;
        QCoro::waitFor(manager.restore());
        QCOMPARE(manager.stations().size(), 1);
        QCOMPARE(WriteTab::of(manager.stations().first()).connection->prefillHost(),
                 QStringLiteral("10.0.0.7")); // no password: not connected
        QCOMPARE(toast(), QString());
    }

    void autoConnectIsSequentialAndSkipsClosedTabs()
    {
        ScopedManualClock time;
        FakeStation one;
        FakeStation two;
        QVERIFY(one.listen() && two.listen());
        ScriptedStation a(one, "AAA");
        ScriptedStation b(two, "BBB");
        // Two stations on one loopback address would be one host key: name the second differently.
        const QString secondHost = "localhost:" + QString::number(two.port());
        UserDefaults::standard().set("stations", QStringList{one.host(), secondHost});
        PasswordVault::save(kPassword, one.host());
        PasswordVault::save(kPassword, secondHost);

        StationManager manager;
        bool done = false;
        // Started but not awaited, so the state in the middle can be checked: both tabs exist
        // already, while only the first has begun to connect. The later QTRY_VERIFY runs the event
        // loop until the callback sets the flag.
        manager.restore().then([&] { done = true; });
        QCOMPARE(manager.stations().size(), 2);
        const StorePtr first = manager.stations().at(0);
        // This pointer keeps the store alive after its tab is closed, so its state can still be
        // read at the end.
        const StorePtr second = manager.stations().at(1);
        QCOMPARE(manager.active(), first);
        QCOMPARE(WriteTab::of(first).connection->state().kind(), Kind::connecting);
        QCOMPARE(WriteTab::of(second).connection->state().kind(), Kind::disconnected); // waits its turn
        manager.remove(second);                                                        // closed while queued
        QTRY_VERIFY(done);
        QCOMPARE(WriteTab::of(first).connection->state().kind(), Kind::connected);
        QCOMPARE(WriteTab::of(second).connection->state().kind(), Kind::disconnected);
        // The station received no request at all, so the closed tab was skipped and not connected
        // and then dropped.
        QVERIFY(two.requests().isEmpty());
        WriteTab::of(first).connection->disconnect();
    }

    void selfCheckSwitchWins()
    {
        // Three switches are set, but one self-check is launched at most. The first has an empty
        // value and does not count, so the second one wins and the third is ignored.
        m_env->profile().setEnvironment({{"TELLARION_FEEDBACK_TEST", ""},
                                         {"TELLARION_SBC_TEST", m_env->profile().path() + "/sbc"},
                                         {"TELLARION_ULXD_TEST", m_env->profile().path() + "/ulxd"}});
        StationManager manager;
        QList<SelfCheckLaunch> launches;
        manager.setSelfCheckRunner([&](StationTabs&, const SelfCheckLaunch& l) { launches << l; });
        bool firmware = false;
        manager.setFirmwareCheck([&] { firmware = true; });
        QCoro::waitFor(manager.restore());
        QCOMPARE(launches.size(), 1);
        QCOMPARE(launches.first().switchName, QStringLiteral("TELLARION_SBC_TEST")); // empty value skipped
        // The switch's value is a folder that did not exist before; it has been created by the
        // time restore() ends.
        QVERIFY(QDir(m_env->profile().path() + "/sbc").exists());
        // A self-check replaces the usual start: no tabs are restored, not even the empty one, and
        // the firmware check does not run.
        QVERIFY(manager.stations().isEmpty());
        QVERIFY(!firmware);
        m_env->profile().setEnvironment({});
    }

    void rubberBandPreparation()
    {
        m_env->profile().setEnvironment(
            {{"TELLARION_RUBBER_REAL_TEST", m_env->profile().path()}, {"RB_ZOOM", "1.8"}});
        StationManager manager;
        std::optional<SelfCheckLaunch> launch;
        manager.setSelfCheckRunner([&](StationTabs& tabs, const SelfCheckLaunch& l) {
            launch = l;
            // Checked inside the runner, because the zoom from RB_ZOOM must already be in force
            // when the self-check starts, not just after restore() has ended.
            QCOMPARE(StationManager::of(tabs).zoomLevel("other.psm1000"), 1.8);
        });
        QCoro::waitFor(manager.restore());
        QVERIFY(launch);
        QCOMPARE(launch->system, std::optional<OtherSystemKind>(OtherSystemKind::psm1000));
        QCOMPARE(launch->space, QStringLiteral("psmGrid"));
        // Unlike the switch in selfCheckSwitchWins, this one leaves a tab open.
        QCOMPARE(manager.stations().size(), 1);
        m_env->profile().setEnvironment({});
    }

    // ---- duplicates --------------------------------------------------------------------------

    void newTabToAnOpenStationSwitchesToIt()
    {
        ScopedManualClock time;
        FakeStation fake;
        QVERIFY(fake.listen());
        ScriptedStation station(fake, "ZX123");
        StationManager manager;
        const StorePtr old = tab(manager);
        QCoro::waitFor(WriteTab::of(old).connection->connect(fake.host(), kPassword, false));
        // Another tab lies between the two, so ending up on the old one cannot be a mere step to
        // the neighbour.
        tab(manager, "other");
        const StorePtr fresh = tab(manager);
        QCoro::waitFor(WriteTab::of(fresh).connection->connect(fake.host(), kPassword, false));
        QCOMPARE(WriteTab::of(fresh).connection->state().kind(), Kind::connected);

        // Serials are compared without regard to case or surrounding spaces, so " zx123 " finds
        // the station that reports ZX123.
        QVERIFY(manager.existingStation(std::nullopt, QString(" zx123 "), nullptr) == old);
        // Empty texts match nothing. Otherwise any tab without a known host or serial could pass
        // for the station being looked for.
        QVERIFY(!manager.existingStation(QString(""), QString(""), nullptr));
        // The old tab is connected, so it is kept: the new one is disconnected and removed, and
        // the old one comes on screen. Compare newAddressReplacesAnUnconnectedTab, where the new
        // tab wins.
        QVERIFY(manager.resolveDuplicate(fresh));
        QVERIFY(!manager.contains(StationFaces::read(fresh)));
        QCOMPARE(WriteTab::of(fresh).connection->state().kind(), Kind::disconnected);
        QCOMPARE(manager.active(), old);
        QCOMPARE(toast(), QStringLiteral("This base station is already open – switched to it"));
        WriteTab::of(old).connection->disconnect();
    }

    void newAddressReplacesAnUnconnectedTab()
    {
        ScopedManualClock time;
        FakeStation fake;
        QVERIFY(fake.listen());
        ScriptedStation station(fake, "ZX9");
        PasswordVault::rememberSerial("ZX9", "10.9.9.9");
        UserDefaults::standard().set("nickname.10.9.9.9", "FOH rack");
        StationManager manager;
        const StorePtr first = tab(manager, "10.0.0.1");
        const StorePtr old = tab(manager, "10.9.9.9"); // never connected: matched by remembered serial
        const StorePtr fresh = tab(manager);
        QCoro::waitFor(WriteTab::of(fresh).connection->connect(fake.host(), kPassword, false));
        QVERIFY(manager.resolveDuplicate(fresh));
        // The tabs were first, old, fresh. The old one goes and the new one moves into its place,
        // giving first, fresh.
        QCOMPARE(manager.stations(), (QList<StorePtr>{first, fresh})); // in the old tab's place
        QCOMPARE(manager.active(), fresh);
        // The nickname is stored per host, so it has to be carried over to the new address or the
        // name would be lost with the old tab.
        QCOMPARE(
            UserDefaults::standard().string("nickname." + StationIdentity::host(*StationFaces::read(fresh))),
            std::optional<QString>("FOH rack"));
        QCOMPARE(toast(), "Base station IP changed (10.9.9.9 → " +
                              StationIdentity::host(*StationFaces::read(fresh)) +
                              ") – updated the existing tab");
        WriteTab::of(fresh).connection->disconnect();
    }

    void adoptionFilesThePasswordUnderTheSerial()
    {
        ScopedManualClock time;
        FakeStation fake;
        QVERIFY(fake.listen());
        ScriptedStation station(fake, "sn77");
        StationManager manager;
        const StorePtr t = tab(manager);
        QCoro::waitFor(WriteTab::of(t).connection->connect(fake.host(), kPassword, true));
        manager.adoptPasswordWhenReady(t);
        // A second call for the same tab must do no harm and must not leave the adoption marked as
        // running.
        manager.adoptPasswordWhenReady(t);
        QVERIFY(!manager.isAdopting(
            StationIdentity::id(*StationFaces::read(t)))); // identity was there: done at once
        // The station reports "sn77", but the serial is filed in capitals, so lookups have to use
        // that form.
        QCOMPARE(PasswordVault::serial(fake.host()), std::optional<QString>("SN77"));
        // No password was filed for the host "elsewhere", so the one found can only have come from
        // the entry under the serial.
        QCOMPARE(PasswordVault::load("elsewhere", QString("SN77")), std::optional<QString>(kPassword));
        WriteTab::of(t).connection->disconnect();
    }

    // ---- offline copy ----------------------------------------------------------------------------

    void offlineCopyOfALiveStation()
    {
        OfflineStation::testNoSave = true;
        ScopedManualClock time;
        FakeStation fake;
        QVERIFY(fake.listen());
        ScriptedStation station(fake, "Z1");
        // Only the second MADI slot has a status document. The copy must therefore report slot 1
        // as absent and slot 2 as present, which also shows that slots are counted from 1.
        station.docs.insert("/api/audio/interface/madi2/status",
                            JSONValue::object({{"moduleType", "MADI-O"}}));
        station.docs.insert("/api/rf/restrictions", JSONValue::object({{"zone", "EU"}}));
        StationManager manager;
        const StorePtr live = tab(manager);
        QCoro::waitFor(WriteTab::of(live).connection->connect(fake.host(), kPassword, false));

        // Without the export the copy fails visibly and nothing changes.
        QVERIFY(!manager.createOfflineCopy(live, std::nullopt, std::nullopt));
        QVERIFY(StationNotices::lastError(*StationFaces::read(live))
                    ->startsWith("Creating the offline copy failed: "));
        QCOMPARE(manager.stations().size(), 1);

        // The exported bytes are read back as any setup file is.
        manager.setSetupExporter([](const StationRead&) -> std::expected<QByteArray, QString> {
            return QByteArray(R"({"format":"TellarionSetup","version":1})");
        });
        QVERIFY(!manager.createOfflineCopy(live, std::nullopt, std::nullopt));
        QCOMPARE(*StationNotices::lastError(*StationFaces::read(live)),
                 "Creating the offline copy failed: " + SetupFile::Problem::emptySetup().message());
        QCOMPARE(manager.stations().size(), 1);

        // An empty "devices" list is enough for a valid setup, while the file above without that
        // key is refused as empty. The key has to be there, not a device in it.
        manager.setSetupExporter([](const StationRead&) -> std::expected<QByteArray, QString> {
            return QByteArray(R"({"format":"TellarionSetup","version":1,"devices":[]})");
        });
        const StorePtr copy = manager.createOfflineCopy(live, std::nullopt, std::nullopt);
        QVERIFY(copy);
        QCOMPARE(manager.active(), copy);
        QVERIFY(StationIdentity::isOffline(*StationFaces::read(copy)));
        // Neither name nor colour is given, so the name is made from the live station's display
        // name with a suffix, and the colour is purple.
        QCOMPARE(StationIdentity::offlineName(*StationFaces::read(copy)),
                 StationIdentity::displayName(*StationFaces::read(live)) + " – offline");
        QCOMPARE(StationIdentity::offlineColorName(*StationFaces::read(copy)), QStringLiteral("purple"));
        QCOMPARE(StationFaces::read(copy)->resource("/api/rf/restrictions"),
                 std::optional(JSONValue::object({{"zone", "EU"}})));
        QVERIFY(!WriteTab::of(copy).writes->offlineStation()->madiPresent(1));
        QVERIFY(WriteTab::of(copy).writes->offlineStation()->madiPresent(2));
        WriteTab::of(live).connection->disconnect();
        OfflineStation::testNoSave = false;
    }

    void offlineCopyTakesTheGroupsAlong()
    {
        OfflineStation::testNoSave = true;
        // init() does not reset the group store, so this test does it before and after, to start
        // without groups and to leave none behind.
        SharedInstance<DeviceGroupStore>::reset();
        StationManager manager;
        const StorePtr source =
            manager.addOffline(OfflineStation::create("Plan", "green", false, false), std::nullopt);
        // The copy has to give the placeholder serial a real one: the group follows the device.
        manager.setSetupExporter([](const StationRead&) -> std::expected<QByteArray, QString> {
            return QByteArray(R"({"format":"TellarionSetup","version":1,
                "devices":[{"mtUid":4,"type":"SKM","serial":"0000000000"},{"mtUid":5,"type":"SEK","serial":"B2"}],
                "groups":[{"name":"Band","color":"red","members":["0000000000","B2","GONE"]}]})");
        });
        manager.setGroupImporter(&SetupApplier::importGroupsOfCopy);
        const StorePtr copy = manager.createOfflineCopy(source, std::nullopt, std::nullopt);
        QVERIFY(copy);
        // The device is found by its id, 4, because its serial is just what changes on the way
        // into the copy.
        const QString replaced = StationLookups::device(*StationFaces::read(copy), 4)->serial();
        QVERIFY(!replaced.isEmpty() && replaced != u"0000000000");
        // The groups are read under the copy's own key, so a group filed under the source station
        // would not be found here.
        const QList<DeviceGroup> groups =
            DeviceGroupStore::shared().groups(StationIdentity::groupsKey(*StationFaces::read(copy)));
        QCOMPARE(groups.size(), 1);
        QCOMPARE(groups.first().colorName, QStringLiteral("red"));
        // The placeholder serial becomes the new one and B2 stays. GONE belongs to no device in
        // the setup, and is kept as it is and not dropped.
        QCOMPARE(groups.first().members, (QStringList{replaced, "B2", "GONE"}));
        SharedInstance<DeviceGroupStore>::reset();
        OfflineStation::testNoSave = false;
    }
};

// The tests need an event loop for coroutines and network replies but no windows, so this main
// runs them without a GUI application.
QTEST_GUILESS_MAIN(TestStationManager)
#include "tst_stationmanager.moc"
