// The Dante page over a manager fed by a fake DNS-SD browser and a scripted
// routing reader: the tabs and their memory, the viewer count, the device
// table with its badges, the clock panel, the routing panel and the matrix
// under the pointer.

#include "fakes/FakeServiceBrowser.h"
#include "fakes/LoopbackStation.h"
#include "foundation/families/OtherSystemKind.h"
#include "foundation/families/OtherSystems.h"
#include "foundation/kit/ToastCenter.h"
#include "foundation/settings/AppSettings.h"
#include "links/dante/network/DanteController.h"
#include "links/dante/network/DanteDeviceTableModel.h"
#include "links/dante/network/DanteDiscovery.h"
#include "links/dante/network/DanteManager.h"
#include "platform/SharedInstance.h"
#include "platform/UserDefaults.h"
#include "shell/AppModel.h"
#include "support/DanteTestData.h"
#include "support/LiveSwitch.h"
#include "support/PeerNameChecks.h"
#include "support/RecordingAppLauncher.h"
#include "support/RecordingUrlOpener.h"
#include "support/StoreTestEnvironment.h"
#include "ui/families/network/DanteChips.h"
#include "ui/families/network/DanteClockPanel.h"
#include "ui/families/network/DanteDeviceTable.h"
#include "ui/families/network/DanteMatrixGrid.h"
#include "ui/families/network/DanteRoutingMatrix.h"
#include "ui/families/network/DanteRoutingPanel.h"
#include "ui/families/network/DanteScreen.h"
#include "ui/kit/chrome/ActivitySpinner.h"
#include "zadezavu/stations/StationManager.h"
#include "zadezavu/store/StationState.h"
#include "zadezavu/store/WriteTab.h"

#include <QCheckBox>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QToolTip>

// The tests share process-wide objects: the manager, the settings, the other systems and the
// toasts. A typical test scripts the routing answers, announces devices through the fake browser,
// lets queued events run and then reads the widgets. Screens are local to their test, so they are
// gone before clean-up takes apart the managers they refer to.
class TestDanteScreen : public QObject
{
    Q_OBJECT

    std::unique_ptr<StoreTestEnvironment> m_env;
    // This class owns the browser, while the shared slot is merely pointed at it. The slot must
    // therefore be cleared before the browser is freed.
    std::unique_ptr<FakeServiceBrowser> m_browser;
    std::unique_ptr<StationManager> m_manager;
    // Not owned: it points at the recorder that set-up installs and clean-up resets, so it may be
    // used only while a test runs.
    RecordingUrlOpener* m_opener = nullptr;
    /// What the scripted reader answers per address, and how long it takes.
    std::shared_ptr<QMap<QString, DanteRouting>> m_routing;
    // The reader looks at this when a read begins, so a change affects later reads and not one
    // already waiting. Zero answers without any wait.
    qint64 m_readMs = 0;

    static DanteManager& dante() { return DanteManager::shared(); }
    ManualClock& clock() { return m_env->clock(); }
    // One round may not be enough, because handling a queued call can post another. This does not
    // move the manual clock, so anything waiting for time needs an advance as well.
    static void settle()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    // The name given here is also what the tests expect as the device's id. Events are run before
    // returning, so callers can check widgets straight away.
    void announce(const QString& name, const QString& ip, const ServiceTxt& txt = {})
    {
        m_browser->announce(DanteDiscovery::kArcType, name, ip, 4440, {}, txt);
        settle();
    }
    // The new access is stored before the manager is told, so the manager finds the new value when
    // it reacts.
    static void setAccess(SystemAccess access)
    {
        OtherSystems::shared().setAccess(access, OtherSystemKind::dante);
        dante().accessChanged();
        settle();
    }
    /// Reads the routing once: switched on, the first pass 2 s later.
    void readRouting()
    {
        dante().setReadRouting(true);
        clock().advance(DanteManager::kFirstPassDelayMs);
        // This leaves time for ten reads one after the other. The extra millisecond keeps the
        // clock moving when reads take no time: 0 gives 1, and 100 gives 1001.
        clock().advance(m_readMs * 10 + 1);
        settle();
    }
    /// Desk transmits 40 channels, Stage receives 40 (Mic 1 from Out 3, Mic 2
    /// failing on Out 1), enough to scroll a small matrix both ways.
    void bigNetwork()
    {
        DanteRouting desk;
        for (int n = 1; n <= 40; ++n)
            desk.tx.append({n, QStringLiteral("Out %1").arg(n), std::nullopt});
        DanteRouting stage;
        // These are the only two receivers with a source. The 38 that follow carry an empty
        // channel and device name, so they fill rows without adding subscriptions.
        stage.rx = {danteRx(1, "Mic 1", "Out 3", "Desk", 9), danteRx(2, "Mic 2", "Out 1", "Desk", 3)};
        for (int n = 3; n <= 40; ++n)
            stage.rx.append(danteRx(n, QStringLiteral("Mic %1").arg(n), {}, {}, 0));
        // The answers are keyed by address and have to be in place before the pass runs, since the
        // reader looks them up at that moment and an address without an entry yields an empty
        // routing.
        m_routing->insert("10.0.0.1", desk);
        m_routing->insert("10.0.0.2", stage);
        dante().start();
        announce("Desk", "10.0.0.1");
        announce("Stage", "10.0.0.2");
        readRouting();
    }

private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<StoreTestEnvironment>();
        m_browser = std::make_unique<FakeServiceBrowser>();
        // The fake goes in before the manager is dropped, so the manager made by the next call of
        // dante() meets the fake and not a real network search.
        ServiceBrowser::setShared(m_browser.get());
        SharedInstance<DanteManager>::reset();
        SharedInstance<AppSettings>::reset();
        SharedInstance<ToastCenter>::reset();
        OtherSystems::shared().setEnabled(true, OtherSystemKind::dante);
        OtherSystems::shared().setAccess(SystemAccess::viewOnly, OtherSystemKind::dante);
        m_opener = &RecordingUrlOpener::install();
        RecordingAppLauncher::install();
        m_manager = std::make_unique<StationManager>();
        m_routing = std::make_shared<QMap<QString, DanteRouting>>();
        m_readMs = 0;
        // The reader takes its own share of the map, so tests can keep adding answers through the
        // member and the reader sees them.
        auto routing = m_routing;
        dante().setRoutingReader([routing, this](QString host, qint64, std::optional<NetworkBindTarget>,
                                                 std::stop_token) -> QCoro::Task<DanteRouting> {
            // The wait is on the shared clock, so a read ends when the test advances time. The
            // host is passed by value and so lives in the coroutine's frame, still valid after the
            // wait.
            const qint64 ms = m_readMs;
            if (ms > 0)
                co_await Clock::shared().sleep(ms);
            co_return routing->value(host);
        });
    }
    void cleanup()
    {
        UIScaleController::shared().setFactor(1.0);
        // The manager goes first, while the browser and the clock it works with still exist.
        SharedInstance<DanteManager>::reset();
        // Reads may still be asleep on the manual clock. Moving it on by a minute wakes them now
        // rather than after the environment has gone.
        clock().advance(60000);
        // Plain event processing does not carry out deferred deletions posted outside a running
        // event loop, so they are flushed by name before the objects they may refer to are freed.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_manager.reset();
        ServiceBrowser::setShared(nullptr);
        m_browser.reset();
        SharedInstance<UrlOpener>::reset();
        SharedInstance<AppLauncher>::reset();
        SharedInstance<ToastCenter>::reset();
        // The environment goes last because it owns the clock used above.
        m_env.reset();
    }

    // Each tab, made at 100 % in English and switched to 150 % and Estonian
    // live, is sized, worded and laid out as one made in the new state, its
    // icons drawn as large: with devices, with none yet (the message),
    // offline and switched off (the banner's other texts and symbol), and
    // switched to 150 % alone (a new language makes the tab's content again).
    void followsALiveSwitch_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<bool>("devices");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<int>("access");
        QTest::addColumn<bool>("language");
        // Tabs and access levels travel through the table as plain integers and are turned back
        // into their types in the test.
        const int devices = int(DanteScreen::Tab::devices);
        const int routing = int(DanteScreen::Tab::routing);
        const int clock = int(DanteScreen::Tab::clock);
        const int viewOnly = int(SystemAccess::viewOnly);
        QTest::newRow("devices") << devices << true << true << viewOnly << true;
        QTest::newRow("routing") << routing << true << true << viewOnly << true;
        QTest::newRow("clock") << clock << true << true << viewOnly << true;
        QTest::newRow("devices, none found") << devices << false << true << viewOnly << true;
        QTest::newRow("routing, none found") << routing << false << true << viewOnly << true;
        QTest::newRow("clock, offline") << clock << true << true << int(SystemAccess::offline) << true;
        QTest::newRow("devices, switched off") << devices << true << false << viewOnly << true;
        QTest::newRow("devices, scale alone") << devices << true << true << viewOnly << false;
        QTest::newRow("routing, scale alone") << routing << true << true << viewOnly << false;
        QTest::newRow("clock, scale alone") << clock << true << true << viewOnly << false;
    }
    void followsALiveSwitch()
    {
        QFETCH(int, tab);
        QFETCH(bool, devices);
        QFETCH(bool, enabled);
        QFETCH(int, access);
        QFETCH(bool, language);
        // The devices are found and read while access is still view-only and Dante is enabled.
        // Switching off or going offline afterwards gives a page that already holds devices, which
        // is what those rows are about.
        if (devices)
            bigNetwork();
        OtherSystems::shared().setEnabled(enabled, OtherSystemKind::dante);
        setAccess(SystemAccess(SystemAccess::Value(access)));
        // The tab is chosen through the stored setting because a screen reads it when it is made.
        // Any screen the factory below makes therefore opens on the same tab without a click.
        UserDefaults::standard().set(DanteScreen::kTabKey, DanteScreen::rawValue(DanteScreen::Tab(tab)));
        const auto looks = LiveSwitch::besideFresh(
            [this](QWidget& window) {
                // The window passed as parent owns the new screen, so nothing here deletes it.
                return new DanteScreen(*m_manager, m_manager->app(), dante(), OtherSystems::shared(),
                                       &window);
            },
            QSize(1100, 700), 50, language);
        LIVE_SWITCH_COMPARE_WORDS(looks);
        LIVE_SWITCH_COMPARE_PLACES(looks);
        LIVE_SWITCH_COMPARE_ICONS(looks);
    }

    void storedTab_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("tab");
        QTest::newRow("clock") << "clock" << int(DanteScreen::Tab::clock);
        QTest::newRow("routing") << "routing" << int(DanteScreen::Tab::routing);
        // A stored word that names no tab falls back to the devices tab instead of leaving the
        // page without one.
        QTest::newRow("not a tab") << "matrix" << int(DanteScreen::Tab::devices);
        QTest::newRow("nothing stored") << "" << int(DanteScreen::Tab::devices);
    }
    void storedTab()
    {
        QFETCH(QString, stored);
        QFETCH(int, tab);
        if (!stored.isEmpty())
            UserDefaults::standard().set(DanteScreen::kTabKey, stored);
        DanteScreen screen(*m_manager, m_manager->app(), dante(), OtherSystems::shared());
        QCOMPARE(int(screen.tab()), tab);
        // The tab's enum value doubles as its index in the bar, so reordering one without the
        // other fails here.
        QCOMPARE(screen.tabBar()->currentIndex(), tab);
        // Just the chosen tab has its content built, and the accessors of the other two return
        // null. Callers must check them or know which tab is showing.
        QCOMPARE(screen.clockPanel() != nullptr, tab == int(DanteScreen::Tab::clock));
        QCOMPARE(screen.routingPanel() != nullptr, tab == int(DanteScreen::Tab::routing));
        QCOMPARE(screen.deviceTable() != nullptr, tab == int(DanteScreen::Tab::devices));
    }

    // Choosing a tab stores it; the filter survives the trip to another tab.
    void choosingATab()
    {
        DanteScreen screen(*m_manager, m_manager->app(), dante(), OtherSystems::shared());
        screen.deviceTable()->filterField()->setText("desk");
        // Leaving the devices tab destroys its table, so the filter text has to be kept outside
        // it, and a table pointer fetched before the switch must not be used after it.
        screen.tabBar()->setCurrentIndex(2);
        QCOMPARE(UserDefaults::standard().string(DanteScreen::kTabKey), std::optional<QString>("clock"));
        QVERIFY(screen.clockPanel() && !screen.deviceTable());
        screen.tabBar()->setCurrentIndex(0);
        QCOMPARE(screen.deviceTable()->filterField()->text(), QString("desk"));
        QCOMPARE(DanteScreen::storedTab(), DanteScreen::Tab::devices);
    }

    void countsAsAViewerWhileShown()
    {
        auto screen =
            std::make_unique<DanteScreen>(*m_manager, m_manager->app(), dante(), OtherSystems::shared());
        screen->show();
        // Queued, not inside the show notification.
        QCOMPARE(dante().viewers(), 0);
        // The count changes through the event loop, so every show, hide or destruction below needs
        // this step before the count is read.
        settle();
        QCOMPARE(dante().viewers(), 1);
        QVERIFY(dante().engineRunning());
        // This asks whether the spinner would show within the screen, so the answer does not
        // depend on the window system.
        QVERIFY(screen->spinner()->isVisibleTo(screen.get()));
        screen->hide();
        settle();
        QCOMPARE(dante().viewers(), 0);
        QVERIFY(!dante().engineRunning());
        // Offline it counts and starts nothing; going away gives the count back.
        setAccess(SystemAccess::offline);
        screen->show();
        settle();
        QCOMPARE(dante().viewers(), 1);
        QVERIFY(!dante().engineRunning());
        // The screen is destroyed while still shown. The count must drop here too, or the manager
        // would go on believing that someone is watching.
        screen.reset();
        settle();
        QCOMPARE(dante().viewers(), 0);
    }

    void banner_data()
    {
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<int>("access");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("searchEnabled");
        QTest::newRow("view only")
            << true << int(SystemAccess::viewOnly)
            << "Read only: the app never changes Dante devices. Change subscriptions and "
               "settings in Dante Controller."
            << true;
        // The expected text is taken from the access type itself, so rewording it there does not
        // break this row.
        QTest::newRow("offline") << true << int(SystemAccess::offline)
                                 << SystemAccess(SystemAccess::offline).explanation() << false;
        // Being switched off wins over the access level: the access is view-only as in the first
        // row, yet the text differs and searching is disabled.
        QTest::newRow("switched off") << false << int(SystemAccess::viewOnly)
                                      << "Dante is turned off (Settings → Systems & passwords)" << false;
    }
    void banner()
    {
        QFETCH(bool, enabled);
        QFETCH(int, access);
        OtherSystems::shared().setEnabled(enabled, OtherSystemKind::dante);
        setAccess(SystemAccess(SystemAccess::Value(access)));
        DanteScreen screen(*m_manager, m_manager->app(), dante(), OtherSystems::shared());
        QTEST(screen.bannerText(), "text");
        QTEST(screen.searchAgain()->isEnabled(), "searchEnabled");
        // Opening the controller does not depend on access or on the switch, so the button stays
        // enabled in all three rows.
        QVERIFY(screen.controllerButton()->isEnabled());
    }

    void deviceTable()
    {
        DanteScreen screen(*m_manager, m_manager->app(), dante(), OtherSystems::shared());
        screen.show();
        settle();
        DanteDeviceTable* table = screen.deviceTable();
        QCOMPARE(table->message(),
                 QString("Looking for Dante devices… The devices must be on the same network "
                         "(Dante Primary) as this computer."));
        announce("Stagebox", "10.0.0.5", {{"model", "SB32"}, {"rate", "48000"}});
        announce("Desk", "10.0.0.9", {{"model", "Mixer"}});
        announce("Amp", "10.0.0.7");
        // A withdrawn device is kept and marked as lost, not removed: the table still has 3 rows
        // while the count reads 2 online and 1 lost.
        m_browser->withdraw(DanteDiscovery::kArcType, "Amp");
        settle();
        QVERIFY(table->message().isEmpty());
        QCOMPARE(table->countText(), QString("2 devices online, 1 lost"));
        QCOMPARE(table->model()->rowCount(), 3);
        // Rows are sorted by name, Amp, Desk, Stagebox, so row 0 is the lost one although it was
        // announced last.
        const QModelIndex amp = table->model()->index(0, DanteDeviceTableModel::state);
        QCOMPARE(amp.data().toString(), QString("Lost"));
        QVERIFY(!amp.data(DanteDeviceTableModel::OnlineRole).toBool());
        // "k m" runs across the space between Desk and Mixer.
        table->filterField()->setText("k m");
        QCOMPARE(table->model()->rowCount(), 1);
        // Matching nothing leaves the header, not a message; the count stays.
        table->filterField()->setText("nothing here");
        QCOMPARE(table->model()->rowCount(), 0);
        QVERIFY(table->message().isEmpty());
        QVERIFY(table->table()->isVisibleTo(&screen));
        QCOMPARE(table->countText(), QString("2 devices online, 1 lost"));
        // Offline shows its message over the devices still held.
        setAccess(SystemAccess::offline);
        QCOMPARE(table->message(), QString("Dante is offline – no discovery. Choose View only above."));
    }

    void nothingFoundWhileNotBrowsing()
    {
        // No screen is shown and the manager has not been started, so nothing is searching. The
        // message then states a result instead of "Looking for…".
        DanteDeviceTable table(dante(), SystemAccess::viewOnly, {}, {});
        QCOMPARE(table.message(), QString("No Dante devices found."));
    }

    // A device at a live station's Dante Primary address opens that station.
    void badgeOpensTheStation()
    {
        LoopbackStation station(QStringLiteral("1111111111"), QStringLiteral("Stage A"));
        station.docs.insert(
            "/api/interfaces/network",
            *JSONValue::parse(QByteArray(R"([{"name":"DantePrimary","ipv4":{"address":"10.0.0.21"}}])")));
        auto store = StationManager::makeStore();
        auto other = StationManager::makeStore();
        // A second station is made the active one, so that the later jump to the first shows as a
        // change. The Dante page is then chosen on top of it.
        m_manager->add(other, false);
        m_manager->activate(other);
        m_manager->setOtherSystem(OtherSystemKind::dante);

        DanteScreen screen(*m_manager, m_manager->app(), dante(), OtherSystems::shared());
        screen.resize(1200, 600);
        screen.show();
        settle();
        announce("Stagebox", "10.0.0.21");
        // The outlined badge rests on the announced model alone, as no station has this address.
        announce("Rack", "10.0.0.30", {{"model", "Zadezavu EM"}});
        DanteDeviceTable* table = screen.deviceTable();
        QCOMPARE(table->model()->rowCount(), 2);
        // The role is read anew on each call because the badge changes while the table is showing.
        // Sorting by name puts Rack in row 0 and Stagebox in row 1.
        const auto badge = [table](int row) {
            return DanteDeviceTableModel::Badge(
                table->model()->index(row, 0).data(DanteDeviceTableModel::BadgeRole).toInt());
        };
        QCOMPARE(badge(0), DanteDeviceTableModel::Badge::outlined); // Rack
        QCOMPARE(badge(1), DanteDeviceTableModel::Badge::none);     // Stagebox, no station yet
        // The station's tab and then its interfaces arrive while the table shows.
        m_manager->add(store, false);
        // This runs the event loop until the connection attempt ends. The interfaces can arrive
        // later still, so the badge is polled and not compared once.
        QCoro::waitFor(
            WriteTab::of(store).connection->connect(station.host(), LoopbackStation::kPassword, false));
        QTRY_COMPARE(badge(1), DanteDeviceTableModel::Badge::filled);
        QVERIFY(table->model()
                    ->index(1, 0)
                    .data(DanteDeviceTableModel::BadgeTipRole)
                    .toString()
                    .contains("Stage A"));
        // The starting point is set again after adding and connecting, so that the click alone can
        // account for the change of station.
        m_manager->activate(other);
        m_manager->setOtherSystem(OtherSystemKind::dante);
        // The outlined badge is no button.
        QTest::mouseClick(table->table()->viewport(), Qt::LeftButton, {}, table->badgeRect(0).center());
        settle();
        QCOMPARE(m_manager->active(), other);
        // An item view receives its mouse events on the viewport, and the badge is found by its
        // rectangle there.
        QTest::mouseClick(table->table()->viewport(), Qt::LeftButton, {}, table->badgeRect(1).center());
        settle();
        QCOMPARE(m_manager->active(), store);
        // Opening the station also has to leave the Dante page, otherwise the newly active station
        // would stay hidden behind it.
        QVERIFY(!m_manager->otherSystem());
        // The connection is closed while the local station still exists, and the short wait lets
        // the event loop finish that work before both go out of scope.
        WriteTab::of(store).connection->disconnect();
        QTest::qWait(1);
    }

    // A device that announces itself under a hostile or careless name, read
    // from the network search to the page: the name shows as its
    // characters, cleaned as a peer's text, on one line no wider than a
    // name may be, cut with "…", its tips no longer than any tip.
    void peerNamesOnThePage_data() { PeerNameChecks::addRows(); }
    void peerNamesOnThePage()
    {
        QFETCH(QString, sent);
        QFETCH(QString, kept);
        // The device gets a transmit channel so that its name also passes through a routing read,
        // not through discovery alone.
        DanteRouting desk;
        desk.tx = {{1, QStringLiteral("Out 1"), std::nullopt}};
        m_routing->insert("10.0.0.30", desk);
        dante().start();
        announce(sent, "10.0.0.30");
        readRouting();
        QTRY_COMPARE(dante().devices().size(), 1);
        // The cleaned name is also the device's id, so cleaning happens on the way in and not when
        // the name is drawn.
        QCOMPARE(dante().devices().first().id, kept);
        DanteScreen screen(*m_manager, m_manager->app(), dante(), OtherSystems::shared());
        // The faults come back as a list and are printed together, so one failing run shows
        // everything wrong with a name.
        const QStringList faults = PeerNameChecks::shownFaults(screen, kept, {1400, 860});
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
        // The device chips a station's page shows, the same.
        DanteChips chips(nullptr);
        chips.resize(600, 200);
        chips.show();
        QVERIFY(QTest::qWaitForWindowExposed(&chips));
        const QStringList chipFaults = PeerNameChecks::faults(&chips, kept);
        QVERIFY2(chipFaults.isEmpty(), qPrintable(chipFaults.join(u'\n')));
    }

    // Names from the network reach the tips as plain text, never as markup.
    void deviceTextIsPlainInTips()
    {
        DanteScreen screen(*m_manager, m_manager->app(), dante(), OtherSystems::shared());
        screen.resize(1200, 600);
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        announce("<b>Rack</b>", "10.0.0.30");
        QTableView* view = screen.deviceTable()->table();
        // The rectangle is in viewport coordinates and needs a laid-out table, which is why the
        // window is waited for first.
        const QPoint at = view->visualRect(view->model()->index(0, 2)).center();
        // Sending the help event by hand skips the hover delay and does not depend on where the
        // real pointer is.
        QHelpEvent help(QEvent::ToolTip, at, view->viewport()->mapToGlobal(at));
        QCoreApplication::sendEvent(view->viewport(), &help);
        // The tip is compared as the reader would see it, with the tags still there as characters.
        // If they had been taken as markup, the name would show as plain "Rack".
        QVERIFY2(PeerNameChecks::shown(QToolTip::text()).startsWith("<b>Rack</b>\n"),
                 qPrintable(QToolTip::text()));
        // The tooltip is global to the application, so it is closed here to keep it out of later
        // tests.
        QToolTip::hideText();
    }

    void clockPanel()
    {
        UserDefaults::standard().set(DanteScreen::kTabKey, "clock");
        DanteScreen screen(*m_manager, m_manager->app(), dante(), OtherSystems::shared());
        screen.show();
        settle();
        DanteClockPanel* panel = screen.clockPanel();
        QVERIFY(panel->gridTexts().isEmpty());
        // The announced values are raw text in hertz and nanoseconds: 48000 shows as "48 kHz" and
        // 1000000 as "1.0 ms". B announces no latency and gets a dash.
        announce("A", "10.0.0.1", {{"rate", "48000"}, {"latency_ns", "1000000"}});
        announce("B", "10.0.0.2", {{"rate", "96000"}});
        QCOMPARE(panel->gridTexts(),
                 (QList<QStringList>{
                     {"Device", "Sample rate", "Latency"}, {"A", "48 kHz", "1.0 ms"}, {"B", "96 kHz", "–"}}));
        QVERIFY(panel->warning()->isVisibleTo(panel));
        QCOMPARE(panel->warning()->text(),
                 QString("Devices use different sample rates – they cannot exchange audio."));
        // The rate read over ARC wins over the announced one.
        DanteRouting read;
        // Device A announced 48000 but is read as 96000, which then agrees with B, so the warning
        // has to go. B has no scripted answer and keeps its announced rate.
        read.sampleRate = 96000;
        m_routing->insert("10.0.0.1", read);
        readRouting();
        QCOMPARE(panel->gridTexts().at(1).at(1), QString("96 kHz"));
        QVERIFY(!panel->warning()->isVisibleTo(panel));
    }

    // A lost device takes no part in the warning; offline shows only the note and the button.
    void clockPanelLostAndOffline()
    {
        DanteClockPanel fresh(dante(), SystemAccess::viewOnly);
        // The panel stands alone without a screen, so no viewer starts the search and the test
        // does it by hand.
        dante().start();
        announce("A", "10.0.0.1", {{"rate", "48000"}});
        announce("B", "10.0.0.2", {{"rate", "96000"}});
        QVERIFY(fresh.warning()->isVisibleTo(&fresh));
        // With B lost, A's 48 kHz is the only rate still online, so there is nothing left to
        // disagree.
        m_browser->withdraw(DanteDiscovery::kArcType, "B");
        settle();
        QVERIFY(!fresh.warning()->isVisibleTo(&fresh));
        // Offline: the note and the button only.
        fresh.setAccess(SystemAccess::offline);
        QVERIFY(fresh.gridTexts().isEmpty());
        QVERIFY(fresh.controllerButton()->isVisibleTo(&fresh));
    }

    void routingPanel()
    {
        DanteRoutingPanel offline(dante(), SystemAccess::offline);
        QCOMPARE(offline.message(), QString("Dante is offline – channels are not read."));
        QVERIFY(!offline.refreshButton()->isVisibleTo(&offline));

        DanteRoutingPanel panel(dante(), SystemAccess::viewOnly);
        QVERIFY(panel.message().startsWith("Reading channels and subscriptions is off."));
        dante().start();
        // The switch changes the manager's own setting and not just the panel, as the next check
        // shows.
        panel.readSwitch()->setChecked(true);
        QVERIFY(dante().readRouting());
        QCOMPARE(panel.message(), QString("No Dante devices found yet."));
        // Two devices answer with an error, while Stage answers with an empty routing. An empty
        // answer is not a failure, so Stage must be missing from the error lines at the end.
        DanteRouting failed;
        failed.error = QString("no answer");
        m_routing->insert("10.0.0.1", failed);
        m_routing->insert("10.0.0.2", failed);
        m_routing->insert("10.0.0.3", DanteRouting{});
        announce("desk", "10.0.0.1");
        announce("Amp", "10.0.0.2");
        announce("Stage", "10.0.0.3");
        QCOMPARE(panel.message(), QString("Reading channels…"));
        // With no delay a pass would be over before it could be looked at. At 100 ms the state in
        // the middle can be checked.
        m_readMs = 100;
        dante().refreshRouting();
        // The clock moves just far enough to start the pass. The reads are then asleep and stay so
        // until the next advance.
        clock().advance(DanteManager::kFirstPassDelayMs);
        settle();
        // A pass under way: the spinner, no time, the button disabled.
        QVERIFY(panel.spinner()->isVisibleTo(&panel));
        QVERIFY(!panel.readTime()->isVisibleTo(&panel));
        QVERIFY(!panel.refreshButton()->isEnabled());
        // Three reads of 100 ms need at most 300 ms even one after another, so 1000 is sure to
        // finish the pass.
        clock().advance(1000);
        settle();
        QVERIFY(panel.message().isEmpty());
        QVERIFY(panel.matrix());
        QVERIFY(!panel.spinner()->isVisibleTo(&panel));
        QVERIFY(panel.readTime()->text().startsWith("Read "));
        QVERIFY(panel.refreshButton()->isEnabled());
        // By key, upper case first.
        QCOMPARE(panel.errorLines(), (QStringList{"Amp: no answer", "desk: no answer"}));
    }

    void controllerButtonWithNothingInstalled()
    {
        // The page address can be overridden in the settings. The test uses this to know exactly
        // what the button should open.
        UserDefaults::standard().set(DanteController::kDownloadPageKey, "https://example.test/controller");
        DanteScreen screen(*m_manager, m_manager->app(), dante(), OtherSystems::shared());
        QCOMPARE(screen.controllerButton()->toolTip(),
                 QString("Dante Controller is not installed – opens the Audinate download page"));
        // With no controller to launch, the click goes on to the download page. The comparison
        // with a one-element list also fails if the page is opened twice.
        screen.controllerButton()->click();
        QCOMPARE(m_opener->opened, QList<QUrl>{QUrl("https://example.test/controller")});
        QCOMPARE(
            ToastCenter::shared().message(),
            std::optional<QString>("Dante Controller is not installed – opened the Audinate download page"));
    }

    void matrixUnderThePointer()
    {
        bigNetwork();
        DanteRoutingMatrix matrix(dante());
        matrix.resize(520, 420);
        matrix.show();
        QVERIFY(QTest::qWaitForWindowExposed(&matrix));
        DanteMatrixGrid* grid = matrix.grid();
        // This is held by reference and read again after folding, so it must go on showing the
        // matrix's current model.
        const DanteMatrixModel& model = matrix.model();
        QCOMPARE(model.columns.size(), 40);
        // Stage's header row and its 40 receivers make 41. Desk has no receivers and adds no row,
        // just as Stage adds no column.
        QCOMPARE(model.rows.size(), 41);
        // Row 1 is Mic 1 under Stage's header row, column 2 Desk's Out 3.
        const QPoint onCell = grid->cellRect(1, 2).center().toPoint();
        QTest::mouseMove(grid->viewport(), onCell);
        QCOMPARE(matrix.statusText(), QString("RX Mic 1@Stage  ←  TX Out 3@Desk  ·  Subscribed (unicast)"));
        // Within one cell: no new model, no new hover.
        const int builds = matrix.buildCount();
        QSignalSpy hovers(grid, &DanteMatrixGrid::hoverChanged);
        // Three pixels from the centre is still the same cell, so the pointer moves without
        // crossing into another.
        QTest::mouseMove(grid->viewport(), onCell + QPoint(3, 3));
        QCOMPARE(hovers.count(), 0);
        QCOMPARE(matrix.buildCount(), builds);
        // This point is in the corner above the row labels, where no channel is meant, so the
        // status falls back to the general note.
        QTest::mouseMove(grid->viewport(), QPoint(4, 4));
        QCOMPARE(matrix.statusText(), QString("View only – change subscriptions in Dante Controller."));
        QCOMPARE(matrix.buildCount(), builds);

        // Scrolled right the row labels and the corner stay; scrolled down the column headers.
        grid->horizontalScrollBar()->setValue(grid->horizontalScrollBar()->maximum());
        // This makes sure the grid really scrolled. If everything fitted, the checks on the fixed
        // labels would pass without proving anything.
        QVERIFY(grid->horizontalScrollBar()->value() > 0);
        QCOMPARE(grid->hitTest(QPointF(20, grid->cellRect(3, 0).center().y())).kind,
                 DanteMatrixGrid::Hit::rowLabel);
        QCOMPARE(grid->hitTest(QPointF(20, 20)).kind, DanteMatrixGrid::Hit::corner);
        grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum());
        QVERIFY(grid->verticalScrollBar()->value() > 0);
        // Cell rectangles follow the scrolling, so the position of the last column is worked out
        // only after both bars have moved.
        const double lastColumn = grid->cellRect(0, 39).center().x();
        QCOMPARE(grid->hitTest(QPointF(lastColumn, 5)).kind, DanteMatrixGrid::Hit::txHeader);
        QCOMPARE(grid->hitTest(QPointF(lastColumn, 60)).kind, DanteMatrixGrid::Hit::columnName);
        QCOMPARE(grid->hitTest(QPointF(20, 20)).kind, DanteMatrixGrid::Hit::corner);
        // Back at the origin, the first cell is in view again and the click positions can be
        // worked out from it. Going up from its top by the name band and half the group band lands
        // in the middle of Desk's header.
        grid->horizontalScrollBar()->setValue(0);
        grid->verticalScrollBar()->setValue(0);

        // A click on Desk's header folds it, one on Stage's header row folds that.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          QPoint(int(grid->cellRect(0, 0).center().x()),
                                 int(grid->cellRect(0, 0).top() - DanteMatrixGrid::kNameHeight -
                                     DanteMatrixGrid::kGroupHeight / 2)));
        QCOMPARE(matrix.collapsedTx(), QSet<QString>{"Desk"});
        // The x of 30 lies in the row labels, and row 0 is Stage's header row, so this click folds
        // the receivers.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          QPoint(30, int(grid->cellRect(0, 0).center().y())));
        QCOMPARE(matrix.collapsedRx(), QSet<QString>{"Stage"});
        // Stage's header shows the worst of Mic 1 (ok) and Mic 2 (error) on Desk's column.
        QCOMPARE(model.rows.size(), 1);
        // With both sides folded a single cell stands for all 40 by 40 pairs. It must show the
        // failing subscription even though another one works, or folding would hide the problem.
        QCOMPARE(model.state(0, 0), std::optional(DanteRxChannel::State::error));
        QTest::mouseMove(grid->viewport(), grid->cellRect(0, 0).center().toPoint());
        QCOMPARE(matrix.statusText(), QString("RX Stage  ←  TX Desk"));

        // Collapse all reaches devices a filter hides; a filter matching nothing shows the note.
        matrix.expandAll()->click();
        matrix.txFilter()->setText("nobody");
        QVERIFY(matrix.showsNothing());
        // Desk is hidden by the filter at this moment, so folding has to go through the known
        // devices and not the visible ones.
        matrix.collapseAll()->click();
        QCOMPARE(matrix.collapsedTx(), QSet<QString>{"Desk"});
        matrix.txFilter()->clear();
        QVERIFY(!matrix.showsNothing());
        // Once the filter is gone Desk comes back folded, as one column instead of 40.
        QCOMPARE(matrix.model().columns.size(), 1);
        matrix.expandAll()->click();
        QVERIFY(matrix.collapsedTx().isEmpty() && matrix.collapsedRx().isEmpty());
    }
};

QTEST_MAIN(TestDanteScreen)
#include "tst_dantescreen.moc"
