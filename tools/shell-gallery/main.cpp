// Screenshots of the shell's widgets for a visual check (not a test):
//   bash scripts/netless.sh xvfb-run -a build/shell-gallery <folder>
// Loopback stations only; everything stays on this machine.

#include "app/compose/AppFamilies.h"
#include "app/compose/views/ShellPages.h"
#include "coordination/live/PlenqoLive.h"
#include "devices/DeviceGroupSections.h"
#include "devices/DeviceGroupStore.h"
#include "devices/DeviceMemory.h"
#include "devices/MeterStore.h"
#include "fakes/FakeServiceBrowser.h"
#include "fakes/LoopbackStation.h"
#include "fakes/PlainHttpServer.h"
#include "feedback/FeedbackCenter.h"
#include "foundation/data/ReferenceSeconds.h"
#include "foundation/kit/HorizontalPin.h"
#include "foundation/net/NetworkAdapterWatcher.h"
#include "foundation/security/Keychain.h"
#include "foundation/security/SecretRedactor.h"
#include "foundation/settings/AppAppearance.h"
#include "foundation/settings/AppLanguage.h"
#include "foundation/settings/AppSettings.h"
#include "links/family/FamilyRegistry.h"
#include "platform/MemorySecretStore.h"
#include "platform/SharedInstance.h"
#include "platform/UserDefaults.h"
#include "records/session/SessionPrompts.h"
#include "session/SessionManager.h"
#include "support/ManualClock.h"
#include "support/OfflineStoreKit.h"
#include "support/TestProfile.h"
#include "support/TestStore.h"
#include "ui/feedback/FeedbackSheet.h"
#include "ui/feedback/MyFeedbackSheet.h"
#include "ui/frequency/coordination/PlenqoLiveSettingsTab.h"
#include "ui/hub/RecentSessionsList.h"
#include "ui/kit/chrome/DeviceGroupHeader.h"
#include "ui/kit/chrome/StickyColumns.h"
#include "ui/kit/controls/ExpandAllToggle.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/main/banners/ControlTakenBanner.h"
#include "ui/main/banners/ErrorBanner.h"
#include "ui/main/banners/RoutingIssueBar.h"
#include "ui/main/banners/UsagemarkBanner.h"
#include "ui/main/banners/VersionBanner.h"
#include "ui/main/banners/WarningBanners.h"
#include "ui/main/connect/AddStationSheet.h"
#include "ui/main/connect/ConnectForm.h"
#include "ui/main/connect/NetworkAdapterSection.h"
#include "ui/main/connect/StationDiscoveryList.h"
#include "ui/main/sidebar/ConnectionFooter.h"
#include "ui/main/status/ScanningPill.h"
#include "ui/main/status/StatusDetails.h"
#include "ui/main/status/StatusPill.h"
#include "ui/main/window/AppMenus.h"
#include "ui/main/window/MainWindow.h"
#include "ui/main/window/PageZoomContainer.h"
#include "ui/main/window/RootView.h"
#include "ui/main/window/ZoomController.h"
#include "ui/session/SessionDialogs.h"
#include "ui/shell/ShellSlots.h"
#include "ui/zadezavu/bulk/BulkEditSheet.h"
#include "ui/zadezavu/bulk/RemoveDevicesSheet.h"
#include "ui/zadezavu/devices/DeviceInfoPopover.h"
#include "ui/zadezavu/devices/DeviceTableRow.h"
#include "ui/zadezavu/devices/MobileDevicesHeaderBar.h"
#include "ui/zadezavu/devices/MobileDevicesView.h"
#include "ui/zadezavu/devices/ReplaceDeviceSheet.h"
#include "ui/zadezavu/groups/DeviceGroupInlineRow.h"
#include "ui/zadezavu/groups/GroupEditorSheet.h"
#include "ui/zadezavu/groups/GroupHeaderActions.h"
#include "ui/zadezavu/groups/GroupIEMSettingsPopover.h"
#include "ui/zadezavu/offline/NewOfflineStationSheet.h"
#include "ui/zadezavu/overview/OverviewDeviceTable.h"
#include "ui/zadezavu/pairing/PairingBanner.h"
#include "ui/zadezavu/reorder/DeviceReorderKit.h"
#include "ui/zadezavu/rf/RFUsageBars.h"
#include "ui/zadezavu/settings/DeviceMemorySettingsTab.h"
#include "zadezavu/records/ResourcePaths.h"
#include "zadezavu/shell/devices/MobileDevicesModel.h"
#include "zadezavu/shell/status/RoutingIssueText.h"
#include "zadezavu/shell/window/ConnectFormModel.h"
#include "zadezavu/stations/StationDiscovery.h"
#include "zadezavu/stations/StationManager.h"
#include "zadezavu/store/StationAccess.h"
#include "zadezavu/store/StationFaces.h"
#include "zadezavu/store/StationIdentity.h"
#include "zadezavu/store/StationLookups.h"
#include "zadezavu/store/StationMeters.h"
#include "zadezavu/store/StationNotices.h"
#include "zadezavu/store/StationRead.h"
#include "zadezavu/store/StationState.h"
#include "zadezavu/store/StationUsage.h"
#include "zadezavu/store/StationWritePath.h"
#include "zadezavu/store/StationWrites.h"
#include "zadezavu/store/WriteTab.h"
#include "zadezavu/store/operations/InEarRouting.h"
#include "zadezavu/store/operations/LinkRouting.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDialog>
#include <QDir>
#include <QDrag>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <QUuid>
#include <QVBoxLayout>
#include <string_view>

namespace {

// These three globals are the state that the shot functions share. main fills the folder and the
// clock once and sets the look before each round, and save and the two direct screen grabs build
// their file names from folder and look. A shot function therefore cannot run before main has set
// them up.
QString g_folder;
QString g_look; ///< "-light" or "-dark": every screen is built and taken in both
// Null until main points it at a clock on its own stack. The shots that need time to pass advance
// it without a null check, so a new mode in main has to branch off after that assignment, and
// nothing may use the pointer once main has returned.
ManualClock* g_clock = nullptr;

// Shows the widget, lets the event loop run so that layout and queued painting settle, and writes
// one PNG. The name ends in the look: "window_home_150" in the dark round becomes
// "window_home_150-dark.png". Two shots with the same name in one look overwrite each other, which
// is why callers add language and scale suffixes. The widget stays visible and stays the caller's
// to close or delete.
void save(QWidget* w, const QString& name)
{
    // Many callers have shown the widget already, and a second show changes nothing then. A child
    // widget can be passed as well, such as the header bar or the expand toggle, and the picture
    // then holds just that child and what lies inside it.
    w->show();
    QTest::qWait(80);
    const QString path = g_folder + u'/' + name + g_look + QStringLiteral(".png");
    // grab renders the widget itself and does not read the screen. Windows lying over it cannot
    // spoil the picture, but its own popups are separate windows and do not appear in it, so shots
    // that need both take the screen instead.
    w->grab().save(path);
    qInfo("%s", qPrintable(path));
}

// Polls a condition while the event loop keeps running, and gives up without a word after ms
// milliseconds. The caller then goes on and takes its picture in whatever state was reached. The
// limit is real time from QElapsedTimer, so advancing the manual clock neither shortens nor
// lengthens it.
void waitFor(const std::function<bool()>& done, int ms = 3000)
{
    QElapsedTimer t;
    t.start();
    // The condition is tested before the first wait, so a state that already holds costs no time.
    // It is tested again about every 10 ms and should therefore be cheap and free of side effects.
    while (!done() && t.elapsed() < ms)
        QTest::qWait(10);
}

// Builds the record that the shots put at the usage-mark path to make a store look as if somebody
// else were using the station. The callers here give just the name and leave the timer at its
// default.
JSONValue mark(const QString& usedBy, int timer = 30)
{
    return JSONValue::object({{"usedBy", usedBy}, {"timer", timer}});
}

// Makes a store and logs it in to the loopback station before returning. The outcome of the
// attempt is not passed on, and the store comes back either way, so a caller that needs a certain
// state, such as live updates, has to wait for that state itself.
StationManager::StorePtr connected(LoopbackStation& station)
{
    StationManager::StorePtr store = StationManager::makeStore();
    // This is QCoro's waitFor, not the polling one above: it runs a nested event loop until the
    // task has finished and has no time limit of its own. Timers and sockets of this thread are
    // served meanwhile.
    QCoro::waitFor(
        WriteTab::of(store).connection->connect(station.host(), LoopbackStation::kPassword, false));
    return store;
}

// Gives an empty page with a vertical layout that callers fill through layout(). Without a parent
// the caller owns it and has to delete it, which also deletes the widgets placed inside. An empty
// title adds no label, so the first widget then sits at the top.
QWidget* column(const QString& title, QWidget* parent = nullptr)
{
    auto* w = new QWidget(parent);
    w->setAutoFillBackground(true);
    auto* l = new QVBoxLayout(w);
    if (!title.isEmpty()) {
        auto* t = new QLabel(title, w);
        QFont f = t->font();
        f.setBold(true);
        t->setFont(f);
        l->addWidget(t);
    }
    return w;
}

/// A sample page for the zoom shots.
QWidget* samplePage()
{
    // The page has no parent, so whoever asks for it takes it over. Its grid uses row 0 for the
    // title, rows 1 to 8 for the names, leaves row 9 empty and puts the button in row 10.
    auto* page = new QWidget;
    page->setAutoFillBackground(true);
    auto* grid = new QGridLayout(page);
    auto* title = new QLabel(QStringLiteral("Mobile Devices"), page);
    QFont f = title->font();
    f.setPointSizeF(f.pointSizeF() * 1.6);
    f.setBold(true);
    title->setFont(f);
    grid->addWidget(title, 0, 0, 1, 3);
    const char* names[] = {"Vocal 1", "Vocal 2", "Guitar", "Keys", "Drums OH", "Bass", "Choir L", "Choir R"};
    for (int i = 0; i < 8; ++i) {
        grid->addWidget(new QLabel(QString::fromUtf8(names[i]), page), i + 1, 0);
        auto* slider = new QSlider(Qt::Horizontal, page);
        // Gives the values 20, 29, 38 and so on up to 83 for the eighth row. They stay inside
        // QSlider's default range of 0 to 99, where a larger value would be cut to 99.
        slider->setValue(20 + 9 * i);
        grid->addWidget(slider, i + 1, 1);
        auto* box = new QCheckBox(QStringLiteral("Mute"), page);
        // Checks the boxes at index 0, 3 and 6, which are "Vocal 1", "Keys" and "Choir L", so both
        // box states are in the picture.
        box->setChecked(i % 3 == 0);
        grid->addWidget(box, i + 1, 2);
    }
    grid->addWidget(new QPushButton(QStringLiteral("Apply"), page), 10, 2);
    // Row 11 holds nothing and takes all spare height, which keeps the rows above packed at the
    // top when the page is taller than its contents.
    grid->setRowStretch(11, 1);
    return page;
}

/// The whole main window at a scale: the sidebar without stations beside
/// the connect form, then the add-station sheet and the feedback sheet over it,
/// the frequency page, the hub's home page and the network search over it.
void windowShots(double scale)
{
    // Through the setting, as the application does: the page zoom reads it.
    AppSettings::shared().setUiScale(scale);
    // Any scale above 1 is filed as "_150". The callers use just 1.0 and 1.5; a third scale would
    // need a suffix of its own here and in the other shot functions, or its pictures would replace
    // those of 1.5.
    const QString suffix = scale > 1 ? QStringLiteral("_150") : QStringLiteral("_100");
    StationManager manager;
    MainWindow window(manager);
    // Asks for 1200 by 800 but never for less than the window's own minimum. A minimum width of
    // 1350, for example, would give a window 1350 wide.
    window.resize(std::max(window.minimumWidth(), 1200), std::max(window.minimumHeight(), 800));
    window.show();
    // Opening the connect form waits until the root view has a station view, because right after
    // show that pointer may still be null.
    waitFor([&] { return window.rootView()->stationView() != nullptr; });
    manager.openConnect(QString());
    QTest::qWait(150);
    save(&window, QStringLiteral("window_connect") + suffix);
    manager.setShowAddStation(true);
    QTest::qWait(150);
    save(&window, QStringLiteral("window_add_station") + suffix);
    // The sheet is closed again before the next step. The same window serves every shot in this
    // function, so anything left open would lie over the pictures that follow.
    manager.setShowAddStation(false);
    window.rootView()->openFeedback();
    QTest::qWait(150);
    save(&window, QStringLiteral("window_feedback_sheet") + suffix);
    // The sheet is looked up by kind and may be null, so it is rejected only if it is there. The
    // short wait afterwards lets the closing run before the page is changed.
    if (QDialog* sheet = window.rootView()->sheet(ShellSheet::feedback))
        sheet->reject();
    QTest::qWait(30);
    manager.app().setFreqPage(FreqPage::spectrum);
    QTest::qWait(150);
    save(&window, QStringLiteral("window_frequencies") + suffix);
    // The frequency page is cleared before the hub page is set, so just one of the two is chosen
    // when the home page is taken. The hub page is cleared in the same way further down, before
    // the settings window opens.
    manager.app().setFreqPage(std::nullopt);
    manager.app().setHubPage(HubPage::home);
    QTest::qWait(150);
    save(&window, QStringLiteral("window_home") + suffix);
    manager.app().setShowNetworkSearch(true);
    QTest::qWait(150);
    save(&window, QStringLiteral("window_network_search") + suffix);
    manager.app().setShowNetworkSearch(false);
    QTest::qWait(30);
    manager.app().setHubPage(std::nullopt);
    PlenqoLive::shared().restart(); // as the application's start step does
    window.showSettings();
    QTest::qWait(150);
    // The settings window is not handed back by showSettings, so it is found by its object name
    // among the top-level widgets. The visibility test passes over a hidden window of the same
    // name. topLevelWidgets returns a list of its own, so closing a window inside the loop does
    // not disturb the iteration.
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->objectName() == QLatin1String("settingsWindow") && top->isVisible()) {
            save(top, QStringLiteral("window_settings") + suffix);
            top->close();
        }
    }
    // The scale lives in the shared settings and outlasts this window. Without this line the shots
    // that come next would start at 1.5 after the second call.
    AppSettings::shared().setUiScale(1.0);
}

// Declared ahead because main stands before their bodies. The unnamed namespaces further down are
// the same namespace as this one within this source, so the definitions there match these
// declarations.
void screens();
void feedbackShots();
void plenqoShots();
void sessionShots();
void deviceActionShots(double scale);
void deviceGroupShots(double scale);
void deviceReorderShots(double scale);
void deviceMemoryShots(double scale);

} // namespace

// Sets up the application in a fixed order and then picks the shots by the second argument. "out
// memory" and "out feedback" run one function alone, and any other word, or none, runs the full
// set. The mode is read from the second place, so a folder has to be given with it. Every path
// returns 0, since the result is the pictures and not a verdict.
int main(int argc, char* argv[])
{
    // Has to exist before any widget is made. It also takes the options Qt knows out of argc and
    // argv, so the folder is still argv[1] when the command starts with something like "-platform
    // offscreen".
    QApplication app(argc, argv);
    // Without an argument the pictures go to the current directory. mkpath creates missing parent
    // folders too and is content with a folder that already exists.
    g_folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    QDir().mkpath(g_folder);
    // Built before the first default is written and alive until main ends, so every setting
    // written by the shots falls within its lifetime.
    TestProfile profile;
    UserDefaults::standard().set("language", "en");
    UserDefaults::standard().set("set.userName", "Tech");
    UserDefaults::standard().set("set.onboarded", true);
    UserDefaults::standard().set(StationManager::kRememberPasswordKey, false);
    // The secret store is in place before any connect form is built. screens swaps it for an
    // unavailable and a locked one, and installs a fresh one after each of those shots.
    Keychain::installSecretStore(std::make_shared<MemorySecretStore>());
    // The families the application is built with, as its composition root registers them.
    AppFamilies::registerAll(FamilyRegistry::shared());
    ShellPages::install();
    UIScaleController::shared().install();
    // Two kinds of time run side by side from here on. Steps that follow this clock move only when
    // a shot advances it, while QTest::qWait lets real time pass for events and painting. Shots
    // that depend on both therefore advance first and wait afterwards.
    ScopedManualClock clock;
    g_clock = &clock.clock;

    // Dark is looked at as often as light: every screen is built in both.
    const AppAppearance looks[] = {AppAppearance(AppAppearance::light), AppAppearance(AppAppearance::dark)};
    // A second argument "feedback" takes the feedback sheets alone.
    // "memory" takes the replace sheet, the restore notes and the memory tab alone.
    if (argc > 2 && QByteArray(argv[2]) == "memory") {
        // The look is applied before any widget of the round is built, and the file ending is set
        // along with it. The two have to change together, or pictures of one look would land under
        // the name of the other.
        for (const AppAppearance look : looks) {
            look.apply();
            g_look = QLatin1Char('-') + look.rawValue();
            deviceMemoryShots(1.0);
            deviceMemoryShots(1.5);
        }
        return 0;
    }
    if (argc > 2 && QByteArray(argv[2]) == "feedback") {
        for (const AppAppearance look : looks) {
            look.apply();
            g_look = QLatin1Char('-') + look.rawValue();
            feedbackShots();
        }
        return 0;
    }
    for (const AppAppearance look : looks) {
        look.apply();
        g_look = QLatin1Char('-') + look.rawValue();
        windowShots(1.0);
        windowShots(1.5);
    }
    // Each function called here puts the language back to English and the scale back to 1.0,
    // whichever of them it changed, before it returns. The next one can rely on that, and a new
    // shot function has to keep to it.
    for (const AppAppearance look : looks) {
        look.apply();
        g_look = QLatin1Char('-') + look.rawValue();
        screens();
        feedbackShots();
        plenqoShots();
        sessionShots();
        deviceActionShots(1.0);
        deviceActionShots(1.5);
        deviceGroupShots(1.0);
        deviceGroupShots(1.5);
        deviceReorderShots(1.0);
        deviceReorderShots(1.5);
        deviceMemoryShots(1.0);
        deviceMemoryShots(1.5);
    }
    return 0;
}

namespace {

/// The send sheet over a picture of a page and the my-feedback sheet with a
/// new reply, in English and Estonian.
void feedbackShots()
{
    // Fills the fields that all three messages share; the fixed one gets its reply fields
    // afterwards. The time is dereferenced without a check, so sent has to be a value that
    // ReferenceSeconds::time can convert.
    const auto record = [](const char* id, const char* kind, const char* text, const char* status,
                           double sent) {
        FeedbackItem item;
        item.id = QString::fromLatin1(id);
        item.token = QStringLiteral("t");
        item.kind = QString::fromLatin1(kind);
        item.text = QString::fromUtf8(text);
        item.status = QString::fromLatin1(status);
        item.sentAt = *ReferenceSeconds::time(sent);
        return item;
    };
    FeedbackItem fixed = record("a1", "bug",
                                "The meters of the second base station freeze after a few minutes on the "
                                "Audio I/O page. Switching pages brings them back.",
                                "done", 757000000);
    fixed.fixedIn = QStringLiteral("1.5");
    fixed.reply = QStringLiteral("Thank you! The meters no longer stop when the event stream is renewed; "
                                 "the fix is in version 1.5.");
    // The reply comes 300000 seconds after the message was sent (757300000 less 757000000), which
    // is 3 days, 11 hours and 20 minutes.
    fixed.repliedAt = *ReferenceSeconds::time(757300000);
    fixed.replySeen = false;
    // Listed from the newest to the oldest by sending time: 757000000, 756000000, 755000000. Each
    // message has a different kind and a different status, so one picture covers three of each.
    const QList<FeedbackItem> kept{
        fixed,
        record("b2", "idea", "A filter for the planned devices in the network search would help.",
               "reviewing", 756000000),
        record("c3", "question", "Can a session hold two offline base stations of one show?", "new",
               755000000),
    };
    for (const char* language : {"en", "et"}) {
        UserDefaults::standard().set("language", language);
        UserDefaults::standard().set(FeedbackCenter::key, *FeedbackItems::encode(kept));
        UserDefaults::standard().set(FeedbackCenter::emailKey, QStringLiteral("tech@example.org"));
        // The language, the stored messages and the address are written first and the shared
        // centre is dropped afterwards, so the instance made on the next line finds them all in
        // place. An instance left from the other language would have started from older values.
        SharedInstance<FeedbackCenter>::reset();
        // This reference is good only until the next reset, so it is fetched anew for each
        // language. Both sheets hold on to the centre and sit in inner blocks, which destroys them
        // before the next pass replaces it.
        FeedbackCenter& center = FeedbackCenter::shared();
        FeedbackCenter::Sources sources;
        // Stands in for a picture of the application's window. The sample page is never shown;
        // resizing it gives grab an area of 1200 by 800 to render, and the unique_ptr frees the
        // page once the image has been made.
        sources.capture = [] {
            std::unique_ptr<QWidget> page(samplePage());
            page->resize(1200, 800);
            return page->grab().toImage();
        };
        sources.context = []() -> QString {
            return QStringLiteral("Zadezavu · ") + AppSection(AppSection::devices).title();
        };
        // The sources are set before openSend, so the picture and the context can be had from the
        // moment sending begins.
        center.setSources(sources);
        center.openSend();
        const QString suffix = QLatin1Char('_') + QString::fromLatin1(language);
        {
            FeedbackSheet sheet(center);
            sheet.kindButtons().at(0)->click();
            sheet.show();
            QTest::qWait(100);
            save(&sheet, QStringLiteral("feedback_send") + suffix);
        }
        {
            MyFeedbackSheet mine(center);
            mine.show();
            QTest::qWait(100);
            save(&mine, QStringLiteral("feedback_mine") + suffix);
        }
    }
    UserDefaults::standard().set("language", "en");
    // The stored messages go before the reset, so that an instance made later in the run does not
    // start with the three samples.
    UserDefaults::standard().remove(FeedbackCenter::key);
    SharedInstance<FeedbackCenter>::reset();
}

// Brings real stores into each state by driving them against three loopback stations, then takes
// the widgets that show those states. The stations, the discovery and the manager are declared
// ahead of the blocks and so outlive every form, list and pill built on them. Shared settings
// changed within a block are put back there, because later blocks read the same ones.
void screens()
{
    LoopbackStation station(QStringLiteral("1234567890"), QStringLiteral("Stage Left"));
    LoopbackStation noStream(QStringLiteral("2222222222"), QStringLiteral("Monitor World"));
    // Only the path of the event stream fails on this station. The login still works, so a store
    // can connect to it and yet receive no live updates, which gives the delayed pill further
    // down.
    noStream.fake().setFault(FakeStation::Fault::Unavailable, FakeStation::kStreamPath);
    LoopbackStation lost(QStringLiteral("3333333333"), QStringLiteral("FOH Rack"));
    // The discovery keeps a pointer to the browser, so the browser is declared first and destroyed
    // last.
    FakeServiceBrowser browser;
    StationDiscovery discovery(&browser);
    // Gives the discovery no addresses to probe while the connect forms are built. The search list
    // block replaces this source with one that has three.
    discovery.setTargetSource([] { return QStringList(); });
    StationManager manager;

    // ---- connect form: failed with the changed certificate ---------------------
    {
        // The store first connects under one certificate and is disconnected, and only then does
        // the station change to certificate B. The order makes the picture: a store that had never
        // seen the first certificate would have nothing to compare the new one with.
        StationManager::StorePtr store = connected(station);
        WriteTab::of(store).connection->disconnect();
        station.fake().setCertificate(FakeStation::Certificate::B);
        ConnectForm::Options options;
        options.title = ConnectFormModel::texts().mainTitle;
        ConnectForm form(&manager, store, options, discovery);
        form.resize(640, 900);
        form.show();
        form.model()->setHost(station.host());
        form.model()->setPassword(LoopbackStation::kPassword);
        form.model()->connectNow();
        waitFor([&] {
            return WriteTab::of(store).connection->state().kind() == StationState::ConnectionState::failed;
        });
        save(&form, QStringLiteral("connect_failed_certificate"));
        // Undoes the change for the stores that follow, which connect to the same host. The
        // station goes back to certificate A, the store trusts it again, and the pin kept for this
        // host in the defaults is removed, so no trace of B meets the next login.
        station.fake().setCertificate(FakeStation::Certificate::A);
        WriteTab::of(store).connection->trustNewCertificate(station.host());
        UserDefaults::standard().remove(QStringLiteral("certPin.") + station.host());
    }
    {
        ConnectForm::Options options;
        options.title = ConnectFormModel::texts().mainTitle;
        ConnectForm form(&manager, StationManager::makeStore(), options, discovery);
        form.resize(640, 760);
        UserDefaults::standard().set("language", "et");
        // This form is built while the language is Estonian but taken after English has been set
        // again. The shot thus relies on the form choosing its texts while it is being built.
        ConnectForm formEt(&manager, StationManager::makeStore(), options, discovery);
        formEt.resize(640, 760);
        UserDefaults::standard().set("language", "en");
        save(&form, QStringLiteral("connect_empty"));
        save(&formEt, QStringLiteral("connect_empty_et"));
    }
    {
        // No secret service: "Remember password" says the password is not stored.
        auto away = std::make_shared<MemorySecretStore>();
        away->setAvailable(false);
        Keychain::installSecretStore(away);
        UserDefaults::standard().set(StationManager::kRememberPasswordKey, true);
        ConnectForm::Options options;
        options.title = ConnectFormModel::texts().mainTitle;
        ConnectForm form(&manager, StationManager::makeStore(), options, discovery);
        form.resize(640, 760);
        form.show();
        form.model()->setHost(QStringLiteral("192.168.0.10"));
        save(&form, QStringLiteral("connect_keychain_unavailable"));
        // Both the setting and the store are shared by every form built later, so both are put
        // back within this block.
        UserDefaults::standard().set(StationManager::kRememberPasswordKey, false);
        Keychain::installSecretStore(std::make_shared<MemorySecretStore>());
    }
    for (const char* language : {"en", "et"}) {
        // A locked keyring: said, with the button that unlocks it.
        UserDefaults::standard().set("language", language);
        auto locked = std::make_shared<MemorySecretStore>();
        locked->setLocked(true);
        Keychain::installSecretStore(locked);
        UserDefaults::standard().set(StationManager::kRememberPasswordKey, true);
        ConnectForm::Options options;
        options.title = ConnectFormModel::texts().mainTitle;
        ConnectForm form(&manager, StationManager::makeStore(), options, discovery);
        form.resize(640, 760);
        form.show();
        form.model()->setHost(QStringLiteral("192.168.0.10"));
        // The English picture has no language ending and the Estonian one ends in "_et", the same
        // pattern as the two empty forms above. The string_view is needed because language is a
        // char pointer, and == on that would compare addresses.
        save(&form, QStringLiteral("connect_keychain_locked") +
                        (std::string_view(language) == "et" ? QStringLiteral("_et") : QString()));
        UserDefaults::standard().set(StationManager::kRememberPasswordKey, false);
        Keychain::installSecretStore(std::make_shared<MemorySecretStore>());
    }
    UserDefaults::standard().set("language", "en");

    // ---- status pill: the five kinds, and the details -------------------------------
    StationManager::StorePtr full = connected(station);
    // Connecting does not yet mean that the event stream runs. The pill for a healthy station
    // needs live updates, so this store waits for them.
    waitFor([&] { return StationNotices::liveUpdates(*StationFaces::read(full)); });
    StationManager::StorePtr other = connected(station);
    // The mark is put straight into the store, as if the station had reported somebody else using
    // it. Only this store sees it; the others connected to the same station keep their own state.
    WriteTab::of(other).writes->path().ingest(ResourcePaths::kUsagemark, mark("Anna (LinkDesk)"));
    StationManager::StorePtr delayed = connected(noStream);
    StationManager::StorePtr gone = connected(lost);
    // The login is refused only after this store has connected. Refusing it earlier would give a
    // connection that failed at the start instead of one that was lost.
    lost.refuseLogin = true;
    // The watchdog follows the manual clock, so its ticks have to be made here. After each of the
    // two, 30 ms of real time let the requests it starts run, and the poll below then waits until
    // the store reports the station as unreachable.
    for (int i = 0; i < 2; ++i) {
        g_clock->advance(StationState::kWatchdogTickMs);
        QTest::qWait(30);
    }
    waitFor([&] { return !WriteTab::of(gone).connection->reachable(); });
    StationManager::StorePtr none = StationManager::makeStore();
    {
        QWidget* pills = column(QStringLiteral("Status pill: the five kinds"));
        for (const auto& s : {full, other, delayed, gone, none})
            pills->layout()->addWidget(new StatusPill(WriteTab::of(s), pills));
        StationManager::StorePtr locked = connected(station);
        WriteTab::of(locked).usage->setUserLock(true);
        pills->layout()->addWidget(new QLabel(QStringLiteral("Own lock on:"), pills));
        pills->layout()->addWidget(new StatusPill(WriteTab::of(locked), pills));
        pills->resize(520, 300);
        save(pills, QStringLiteral("status_pill_kinds"));
        // The column was made without a parent, so nobody else frees it. Its pills go with it, as
        // its children.
        delete pills;

        StatusDetails details(WriteTab::of(other));
        details.adjustSize();
        save(&details, QStringLiteral("status_details_other_user"));
        // The two health records are put in before the details are built, so that this picture has
        // values for the power supplies and the temperature. The details of the other store above
        // were taken without them.
        WriteTab::of(full).writes->path().ingest("/api/health/psu",
                                                 JSONValue::object({{"psu1", "OK"}, {"psu2", "OK"}}));
        WriteTab::of(full).writes->path().ingest("/api/health/tempstateoverall",
                                                 JSONValue::object({{"value", "Normal"}}));
        StatusDetails detailsFull(WriteTab::of(full));
        detailsFull.adjustSize();
        save(&detailsFull, QStringLiteral("status_details_full"));
    }

    // ---- banners ---------------------------------------------------------------------------
    {
        // Registered before setLastError, because the error text below contains this very
        // password. The banner shot shows what the redactor leaves of it.
        SecretRedactor::registerSecret(LoopbackStation::kPassword);
        StationManager::StorePtr banners = StationManager::makeStore();
        WriteTab::of(banners).writes->path().ingest(ResourcePaths::kSscVersion,
                                                    JSONValue::object({{"schema", "17.3"}}));
        WriteTab::of(banners).writes->path().setLastError(
            QStringLiteral("PUT /api/mts/paired/all/4 failed: HTTP 400 – body echoed password=") +
            LoopbackStation::kPassword + QStringLiteral(" (Authorization: Basic dXNlcjpwYXNz)"));
        QWidget* all = column(QString());
        all->layout()->setSpacing(8);
        all->layout()->addWidget(
            new UsagemarkBanner(WriteTab::of(other), QStringLiteral("Anna (LinkDesk)"), all));
        all->layout()->addWidget(
            new ControlTakenBanner(WriteTab::of(banners), QStringLiteral("Bob (WebUI)"), all));
        all->layout()->addWidget(new VersionBanner(StationFaces::shared(banners), all));
        auto* routing = new RoutingIssueBar(StationFaces::shared(banners), &manager.app(), all);
        // The source ignores the store it is handed and answers with two fixed devices: one with a
        // name, and one with just a type and a serial. The bar thus has to describe a device that
        // has no name as well.
        routing->setSource([](const StationRead&) {
            return QList<MobileDevice>{
                MobileDevice{1, JSONValue::object({{"name", "Vocal 1"}})},
                MobileDevice{2, JSONValue::object({{"type", "IEM"}, {"serial", "4711"}})}};
        });
        all->layout()->addWidget(routing);
        // lastError is dereferenced without a check, which holds because an error was set on this
        // same store at the start of the block.
        all->layout()->addWidget(new ErrorBanner(
            WriteTab::of(banners).writes, *StationNotices::lastError(*StationFaces::read(banners)), all));
        all->resize(900, 360);
        save(all, QStringLiteral("banners"));
        delete all;

        // Control taken away: the usage-mark banner's other text.
        StationManager::StorePtr taken = connected(station);
        WriteTab::of(taken).writes->path().ingest(ResourcePaths::kUsagemark,
                                                  mark(QStringLiteral("Bob (WebUI)")));
        QWidget host;
        auto* l = new QVBoxLayout(&host);
        auto* banner = new UsagemarkBanner(WriteTab::of(taken), QStringLiteral("Bob (WebUI)"), &host);
        l->addWidget(banner);
        host.resize(900, 60);
        save(&host, QStringLiteral("banner_usagemark"));

        QWidget scanHost;
        auto* row = new QHBoxLayout(&scanHost);
        StationManager::StorePtr scanning = StationManager::makeStore();
        // Both antenna ports carry a "Scan" binding. The records go into a store that was never
        // connected, which is enough because the pill reads its state from the store alone.
        WriteTab::of(scanning).writes->path().ingest(
            "/api/rf/antennas",
            JSONValue::array({
                JSONValue::object(
                    {{"antennaPortId", "a"},
                     {"bindings", JSONValue::array({JSONValue::object({{"binding", "Scan"}})})}}),
                JSONValue::object(
                    {{"antennaPortId", "b"},
                     {"bindings", JSONValue::array({JSONValue::object({{"binding", "Scan"}})})}}),
            }));
        row->addWidget(new ScanningPill(StationFaces::shared(scanning), &manager.app(), &scanHost));
        row->addWidget(new StatusPill(WriteTab::of(full), &scanHost));
        row->addStretch(1);
        scanHost.resize(520, 50);
        save(&scanHost, QStringLiteral("scanning_pill"));

        QWidget footers;
        auto* fl = new QHBoxLayout(&footers);
        fl->addWidget(new ConnectionFooter(WriteTab::of(full), &footers));
        footers.resize(300, 110);
        save(&footers, QStringLiteral("connection_footer"));
    }

    // ---- search list with both groups ----------------------------------------------------------
    {
        // This store is open in the manager before the list is built. The third answer below has
        // the same number and name as its station, so the search finds one station that is already
        // open next to two that are not.
        StationManager::StorePtr open = connected(station);
        manager.add(open, false);
        QHash<QString, DiscoveredStation> answers;
        answers.insert("192.168.1.20", DiscoveredStation{"192.168.1.20", "192.168.1.20", "FOH Left",
                                                         "1098765432", "ZDZ 1", "", "1.4.1", ""});
        answers.insert("192.168.1.21",
                       DiscoveredStation{"192.168.1.21", "192.168.1.21", "", "", "", "", "", ""});
        answers.insert("192.168.1.30", DiscoveredStation{"192.168.1.30", "192.168.1.30", "Stage Left",
                                                         "1234567890", "ZDZ 1", "", "1.4.1", ""});
        // The map is captured by value here and in the prober. The discovery outlives this block
        // and keeps both functions, so a reference to the local map would dangle after the closing
        // brace.
        discovery.setTargetSource([answers] { return QStringList(answers.keys()); });
        discovery.setProber(
            [answers](QString ip, QString source, bool) -> QCoro::Task<std::optional<DiscoveredStation>> {
                if (!answers.contains(ip))
                    co_return std::nullopt;
                DiscoveredStation s = answers.value(ip);
                // An address ending in 0 is reported as found by mDNS, the others keep the source
                // they were probed with. So .20 and .30 count as mDNS and .21 does not, which
                // gives the list results from both ways of searching.
                s.source = ip.endsWith(u'0') ? QStringLiteral("mDNS") : source;
                co_return s;
            });
        StationDiscoveryList list(discovery, &manager, {QStringLiteral("192.168.1.20")}, {}, {}, nullptr);
        discovery.begin(8000);
        // Taken once all three answers are in but before the search is stopped. The second
        // picture, after stop, differs from the first just in what the list shows for a search
        // that has ended.
        waitFor([&] { return discovery.results().size() == 3; });
        save(&list, QStringLiteral("search_list_running"));
        discovery.stop();
        save(&list, QStringLiteral("search_list"));
        WriteTab::of(open).connection->disconnect();
    }
    {
        // The DNS-SD service is not running: said at once.
        FakeServiceBrowser away;
        away.setAvailable(false);
        StationDiscovery scanOnly(&away);
        scanOnly.setTargetSource([] { return QStringList(); });
        StationDiscoveryList list(scanOnly, &manager, {}, {}, {}, nullptr);
        scanOnly.begin(8000);
        save(&list, QStringLiteral("search_list_no_dnssd"));
        scanOnly.stop();
    }

    // ---- page zoom ---------------------------------------------------------------------------------
    {
        PageZoomContainer plain(samplePage(), 1.0, {});
        plain.resize(640, 420);
        save(&plain, QStringLiteral("page_zoom_100"));
        PageZoomContainer zoomed(samplePage(), 1.0, {});
        zoomed.resize(640, 420);
        zoomed.show();
        QTest::qWait(50);
        // Fixes the point the zoom is centred on. Without it the result would depend on where the
        // real pointer happens to be during the run.
        zoomed.controller()->setTestCursor(QPointF(100, 50));
        // The container reports a new zoom and leaves it to its owner to hand it back as the
        // scale. The callback does that, so it has to be set before the request, or the report
        // would reach nobody and the page would stay at 1.0.
        zoomed.setOnChange([&](double z) { zoomed.setScale(z); });
        zoomed.controller()->request(1.5);
        waitFor([&] { return !zoomed.controller()->pending().has_value(); });
        save(&zoomed, QStringLiteral("page_zoom_150"));
    }

    // ---- adapter section and the add-station sheet ---------------------------------------------------
    {
        // The adapters are read before the section is built on the watcher. The chosen adapter is
        // stored in the shared settings, so it is cleared again before the sheets below are made.
        NetworkAdapterWatcher watcher;
        watcher.rescan();
        AppSettings::shared().setNetworkAdapter(QStringLiteral("en7"));
        NetworkAdapterSection section(AppSettings::shared(), watcher);
        section.resize(560, 160);
        save(&section, QStringLiteral("network_adapter_section"));
        AppSettings::shared().setNetworkAdapter(QString());

        AddStationSheet sheet(manager, discovery);
        save(&sheet, QStringLiteral("add_station_sheet"));
        NewOfflineStationSheet offline(manager);
        save(&offline, QStringLiteral("new_offline_sheet"));
    }

    for (const auto& s : {full, other, delayed, gone})
        WriteTab::of(s).connection->disconnect();
    // Gives the closing connections a moment in the event loop while the stations still exist.
    // They are locals and are destroyed as soon as this function returns.
    QTest::qWait(30);
}

/// The Plenqo live settings: switched off, on without a key, and running
/// after an accepted send (to a loopback peer), in both languages; the
/// running one also at 150 %.
void plenqoShots()
{
    // Answers every request with status 200 and an event name. It outlives the shared live object,
    // which is reset at the end of this function while the server still stands.
    PlainHttpServer server;
    server.setAnswer(200, R"({"event":"Summer Festival 2026"})");
    for (const char* language : {"en", "et"}) {
        UserDefaults::standard().set("language", QString::fromLatin1(language));
        const QString suffix = QLatin1Char('_') + QLatin1String(language);
        SharedInstance<PlenqoLive>::reset();
        PlenqoLive& live = PlenqoLive::shared();
        // The address of the loopback server is set before the key and before anything is switched
        // on, so no send can go to another address.
        live.setServer(server.baseUrl());
        live.setKey(QString());
        live.setEnabled(false);
        // One tab serves all three pictures. Only the live object behind it changes between them,
        // so the shots also show that an open tab follows its state.
        PlenqoLiveSettingsTab tab(live);
        tab.setAutoFillBackground(true);
        tab.resize(620, 520);
        save(&tab, QStringLiteral("plenqo_off") + suffix);
        live.setEnabled(true);
        save(&tab, QStringLiteral("plenqo_no_key") + suffix);
        // The object is already switched on, so this key is the last thing it needs to send. The
        // poll waits for the accepted answer, because the running picture would otherwise show the
        // state in between.
        live.setKey(QStringLiteral("pql_demo_key_1234"));
        waitFor([&] { return live.ok(); });
        save(&tab, QStringLiteral("plenqo_running") + suffix);
        if (QLatin1String(language) == QLatin1String("en")) {
            QWidget root;
            auto* layout = new QVBoxLayout(&root);
            layout->setContentsMargins(0, 0, 0, 0);
            layout->addWidget(new PlenqoLiveSettingsTab(live, &root));
            root.setAutoFillBackground(true);
            // The root is registered before the factor is changed, so it is scaled as a widget
            // that already exists. The factor returns to 1.0 inside the block, since the Estonian
            // pass has no shot at 150 %.
            UIScaleController::shared().addRoot(&root);
            UIScaleController::shared().setFactor(1.5);
            root.resize(900, 760);
            save(&root, QStringLiteral("plenqo_running_150"));
            UIScaleController::shared().setFactor(1.0);
        }
        // Sending stops before the next pass drops this object. The tab goes at the end of the
        // pass, ahead of the reset, and so never outlives what it shows.
        live.setEnabled(false);
    }
    SharedInstance<PlenqoLive>::reset();
    UserDefaults::standard().set("language", "en");
}

/// The File menu with its recent files, the recent list and the "save
/// first?" question, in both languages (the menu needs a screen: Xvfb).
void sessionShots()
{
    StationManager manager;
    QStringList files;
    const QString folder = QDir::homePath() + QStringLiteral("/Shows/2026");
    // The folder and files are really created, so the recent entries point to files that exist.
    // Opening with WriteOnly empties a file that is already there, so the second look simply
    // writes the same eight files again.
    QDir().mkpath(folder);
    const char* names[] = {"Festival main stage.cvair", "Opera gala.cvair",       "Hall A.zadezavu",
                           "Theatre week 12.cvair",     "Corporate launch.cvair", "Church.cvair",
                           "Arena tour day 3.cvair",    "Rehearsal.cvair"};
    for (const char* name : names) {
        const QString path = folder + u'/' + QString::fromUtf8(name);
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write("{}");
        // Prepending turns the order round: "Rehearsal" ends up at index 0 and "Festival main
        // stage" at index 7. Noted in that order, the festival comes last and is the most recent.
        // The at(7) below depends on there being eight names, so both have to change together.
        files.prepend(path);
    }
    for (const QString& path : std::as_const(files))
        SessionManager::shared().noteRecent(path);
    SessionManager::shared().setCurrent(files.at(7)); // "Festival main stage" first and open

    for (const char* language : {"en", "et"}) {
        UserDefaults::standard().set("language", QString::fromLatin1(language));
        const QString suffix = QStringLiteral("_") + QString::fromLatin1(language);

        for (const double scale : {1.0, 1.5}) {
            // The factor is set before the host is registered and filled. The host's size is
            // multiplied by hand, 560 by 250 becoming 840 by 375 at 1.5, because a fixed pixel
            // size does not follow the factor.
            UIScaleController::shared().setFactor(scale);
            QWidget host;
            UIScaleController::shared().addRoot(&host);
            host.setAutoFillBackground(true);
            auto* layout = new QVBoxLayout(&host);
            layout->addWidget(new RecentSessionsList(ShellPages::workCommands(manager).open, &host));
            layout->addStretch(1);
            host.resize(int(560 * scale), int(250 * scale));
            save(&host, QStringLiteral("recent_sessions") + suffix +
                            (scale > 1 ? QStringLiteral("_150") : QString()));
        }
        UIScaleController::shared().setFactor(1.0);

        QMainWindow window;
        window.resize(900, 560);
        window.setCentralWidget(new QWidget(&window));
        AppMenus menus(*window.menuBar(), manager, window);
        window.show();
        QTest::qWait(100);
        QMenu* file = menus.fileMenu();
        // popup returns at once, where exec would block until the menu closed, so the steps after
        // it can go on while the menu is open. It is placed right below the menu bar, in screen
        // coordinates.
        file->popup(window.mapToGlobal(QPoint(10, window.menuBar()->height())));
        QTest::qWait(150);
        // Highlighting the entry makes the menu open its submenu after a delay, hence the long
        // wait that follows. The submenu is found by object name and used without a check, so a
        // renamed menu has to be renamed here too.
        file->setActiveAction(file->findChild<QMenu*>(QStringLiteral("menuOpenRecent"))->menuAction());
        QTest::qWait(600);
        const QString path =
            g_folder + QStringLiteral("/file_menu_recent") + suffix + g_look + QStringLiteral(".png");
        // The menu and its submenu are windows of their own, so grabbing the main window would
        // miss them. The area read from the screen starts at its origin and has the size of the
        // window, so the window has to open in that corner.
        if (QScreen* screen = QGuiApplication::primaryScreen())
            screen->grabWindow(0, 0, 0, 900, 560).save(path);
        qInfo("%s", qPrintable(path));
        file->hide();

        SessionDialogs::install(&window);
        // The question below blocks in a modal loop, so the shot has to be scheduled before it is
        // asked. The timer fires inside that loop, takes the box and rejects it, which lets ask
        // return. It needs a QMessageBox to be open after 400 ms, because nothing else here closes
        // the dialog.
        QTimer::singleShot(400, [suffix] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                save(box, QStringLiteral("save_first_question") + suffix);
                box->reject();
            }
        });
        (void)SessionPrompts::ask(
            {L("Salvestada praegune töö enne?", "Save the current work first?"),
             L("Uus sessioon asendab praegused seadmete nimekirjad, baasjaamad ja offline "
               "baasjaamad. Seadmetes endis midagi ei muutu.",
               "The new session replaces the current device lists, base stations and offline "
               "base stations. Nothing changes on the devices themselves."),
             L("Salvesta…", "Save…"), L("Ära salvesta", "Don't Save"), L("Loobu", "Cancel")});
        // The dialogs were installed for this pass's window, which is destroyed at the end of the
        // pass. Taking them out first leaves no prompt that points to a window already gone.
        SessionPrompts::install({});
    }
    UserDefaults::standard().set("language", QStringLiteral("en"));
}

} // namespace

namespace {

/// The device's mirrored record with members put over it (states a fresh
/// offline station does not reach by itself).
void galleryPatch(StationRead& store, qint64 id, const JSONValue::Object& members)
{
    // Copies the whole record and lays the given members over it, so names it does not mention
    // keep their values. Patching {"state": "Connected"} changes the state and leaves the routing
    // alone. The device has to exist and its record has to be an object, as both are dereferenced
    // unchecked.
    JSONValue::Object record = *StationLookups::device(store, id)->json.objectValue();
    for (auto it = members.cbegin(); it != members.cend(); ++it)
        record.insert(it.key(), it.value());
    TestStore::ingest(store, QStringLiteral("/api/mts/paired/all/%1").arg(id), JSONValue(record));
}

/// The device table's actions: row backgrounds, the context menu, the
/// expand-all switch, the header bar's arrangements, and the removal and
/// bulk edit sheets.
void deviceActionShots(double scale)
{
    UIScaleController::shared().setFactor(scale);
    const QString suffix = scale > 1 ? QStringLiteral("_150") : QStringLiteral("_100");
    OfflineStoreKit kit;
    const qint64 vox = kit.addDevice("SKM", "Vox");
    const qint64 ear = kit.addDevice("SEK", "IEM Bass");
    const qint64 keys = kit.addDevice("SEK", "Keys");
    const qint64 spare = kit.addDevice("SKM", "Spare");
    // The routing is waited for before the patches. galleryPatch copies the record as it stands at
    // that moment, so a patch made earlier could put an unrouted record back over the routed one.
    QCoro::waitFor(TestStore::writes(kit.store).links().routeDeviceToOutput(vox, 2, 4));
    galleryPatch(kit.store, vox, {{QStringLiteral("state"), JSONValue("Connected")}});
    galleryPatch(kit.store, keys, {{QStringLiteral("swUpdateProgress"), JSONValue(40)}});

    {
        QWidget host;
        host.setAutoFillBackground(true);
        auto* layout = new QVBoxLayout(&host);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* page = new MobileDevicesView(&TestStore::writes(kit.store), &host);
        layout->addWidget(page);
        UIScaleController::shared().addRoot(&host);
        host.resize(int(1500 * scale), int(420 * scale));
        host.show();
        QTest::qWait(100);
        // Puts several row states into one picture: ear and spare are selected, keys counts as
        // newly paired under its "uid:" key, and "Spare" is announced by name as just added
        // offline. The rebuild afterwards makes the rows take all of this in.
        page->state().setSelection({ear, spare});
        page->state().newlyPaired.insert(QStringLiteral("uid:%1").arg(keys));
        OfflineDevicesAdded::shared().post(StationIdentity::id(kit.store), {QStringLiteral("Spare")});
        page->rebuild();
        save(&host, QStringLiteral("devices_rows_flashed_selected_new") + suffix);

        // makeContextMenu hands over a menu without a parent, so the unique_ptr frees it. It is
        // registered for scaling before it pops up, since its size is settled when it opens.
        std::unique_ptr<QMenu> menu(page->makeContextMenu(ear, nullptr));
        UIScaleController::shared().addRoot(menu.get());
        menu->popup(QPoint(0, 0));
        save(menu.get(), QStringLiteral("devices_context_menu") + suffix);
        menu->close();

        MobileDevicesHeaderBar* bar = page->headerBar();
        for (const int lines : {1, 2, 3}) {
            // Looks for the widest header that needs the wanted number of lines. It starts at 1900
            // times the scale, 2850 at 1.5, and goes down in steps of 10 until arrangementFor
            // reports enough lines or the width has come down to 200.
            int width = int(1900 * scale);
            while (bar->arrangementFor(width) < lines && width > 200)
                width -= 10;
            // The width found may be less than the bar can shrink to, so its minimum hint is the
            // lower limit.
            host.resize(std::max(width, bar->minimumSizeHint().width()), int(420 * scale));
            QTest::qWait(60);
            save(bar, QStringLiteral("devices_header_%1_lines").arg(lines) + suffix);
        }
        host.resize(int(1500 * scale), int(420 * scale));

        ExpandAllToggle* toggle = bar->expandAll();
        // The three positions of the switch in the order of the names below: nothing expanded, one
        // device of four, and all four. The two lists share an index and have to stay the same
        // length.
        const QList<QSet<qint64>> positions{{}, {vox}, {vox, ear, keys, spare}};
        const QStringList names{QStringLiteral("left"), QStringLiteral("middle"), QStringLiteral("right")};
        for (int i = 0; i < 3; ++i) {
            page->state().expanded = positions[i];
            // expanded is a plain field, so assigning it tells nobody. The signal has to be sent
            // by hand for the rows and the switch to follow.
            Q_EMIT page->state().changed();
            QTest::qWait(30);
            save(toggle, QStringLiteral("devices_expand_all_") + names[i] + suffix);
        }
        page->state().expanded.clear();
        Q_EMIT page->state().changed();
    }
    {
        RemoveDevicesSheet sheet(&TestStore::writes(kit.store), kit.store.devices());
        UIScaleController::shared().addRoot(&sheet, true);
        save(&sheet, QStringLiteral("devices_remove_sheet") + suffix);
        sheet.reject();
    }
    {
        BulkEditSheet picked(&TestStore::writes(kit.store), {ear, keys});
        UIScaleController::shared().addRoot(&picked, true);
        save(&picked, QStringLiteral("devices_bulk_sheet") + suffix);
        BulkEditSheet empty(&TestStore::writes(kit.store), {});
        UIScaleController::shared().addRoot(&empty, true);
        save(&empty, QStringLiteral("devices_bulk_sheet_empty") + suffix);
    }
    UIScaleController::shared().setFactor(1.0);
}

/// A row's menu with its group entries (a selection partly in a group) and
/// the "Add to group…" submenu, and the group editor for a new group and
/// for an existing one, in both languages.
/// A group's header with its inline row, as a drop target, with the LED,
/// IEM and settings popovers open; the IEM popover over members that differ
/// and opened at the bottom edge of the screen.
void groupRowShots(OfflineStoreKit& kit, MobileDevicesView& page, const QString& groupName,
                   const QList<qint64>& seks, const QString& tail)
{
    // Finds the header by its title, and with equal titles the last one found wins. If the header
    // or its inline row is missing, the function returns without taking any of its pictures.
    DeviceGroupHeader* header = nullptr;
    for (DeviceGroupHeader* each : page.findChildren<DeviceGroupHeader*>())
        if (each->title() == groupName)
            header = each;
    // The page sets the row in cells aligned with the table's columns.
    QWidget* content = header ? header->inlineContent() : nullptr;
    auto* row = content ? content->findChild<DeviceGroupInlineRow*>() : nullptr;
    if (!row)
        return;
    save(header, QStringLiteral("group_header") + tail);
    header->setTargeted(true);
    save(header, QStringLiteral("group_header_drop") + tail);
    // Only the drop picture should have the highlight, so it is taken off before the popovers are
    // opened.
    header->setTargeted(false);
    // Each popover is asked for after it has been opened and taken only if it is there. It is
    // closed before the next one opens, so no two are up at once.
    row->openLED();
    if (row->ledPopover()) {
        save(row->ledPopover(), QStringLiteral("group_row_led") + tail);
        row->ledPopover()->close();
    }
    row->openIEM();
    if (row->iemPopover()) {
        save(row->iemPopover(), QStringLiteral("group_iem_equal") + tail);
        row->iemPopover()->close();
    }
    if (GroupHeaderActions* actions = GroupHeaderActions::of(header)) {
        actions->openSettings();
        if (actions->settingsPopover()) {
            save(actions->settingsPopover(), QStringLiteral("group_settings_popover") + tail);
            actions->settingsPopover()->close();
        }
    }
    QList<MobileDevice> members;
    for (const qint64 id : seks)
        members.append(*StationLookups::device(kit.store, id));
    // Two settings of the first device are changed so that it differs from the rest. The list
    // needs at least one id, as first() has no answer for an empty one. The new values stay in the
    // kit after this function returns.
    kit.put(QStringLiteral("/api/mts/paired/all/%1").arg(seks.first()), QStringLiteral("headphoneVolumeMax"),
            JSONValue(12));
    kit.put(QStringLiteral("/api/mts/paired/all/%1").arg(seks.first()), QStringLiteral("headphoneBalance"),
            JSONValue(-30));
    {
        GroupIEMSettingsPopover differ(&TestStore::writes(kit.store), members, {}, {});
        UIScaleController::shared().addRoot(&differ, true);
        save(&differ, QStringLiteral("group_iem_differ") + tail);
    }
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QWidget bottom;
    bottom.setAutoFillBackground(true);
    auto* line = new QVBoxLayout(&bottom);
    auto* edge =
        new DeviceGroupInlineRow(&TestStore::writes(kit.store), members, std::nullopt, QString(), &bottom);
    line->addWidget(edge);
    UIScaleController::shared().addRoot(&bottom);
    bottom.adjustSize();
    const QRect room = screen->availableGeometry();
    // Puts the row flush with the lower edge of the usable area. bottom() is the last pixel row
    // inside a rectangle, hence the 1: with an area from 0 to 1079 and a widget 40 high, y becomes
    // 1040 and the widget ends at 1079. adjustSize has to run first, or the height would not be
    // the final one.
    bottom.move(room.left(), room.bottom() + 1 - bottom.height());
    bottom.show();
    QTest::qWait(80);
    edge->openIEM();
    QTest::qWait(150);
    const QString path =
        g_folder + QStringLiteral("/group_iem_bottom_edge") + tail + g_look + QStringLiteral(".png");
    // The popover is a window of its own, and where it lands relative to the screen's edge is the
    // point of this shot, so the usable screen area is read instead of a widget.
    screen->grabWindow(0, room.x(), room.y(), room.width(), room.height()).save(path);
    qInfo("%s", qPrintable(path));
    if (edge->iemPopover())
        edge->iemPopover()->close();
}

void deviceGroupShots(double scale)
{
    UIScaleController::shared().setFactor(scale);
    const QString suffix = scale > 1 ? QStringLiteral("_150") : QStringLiteral("_100");
    OfflineStoreKit kit;
    const qint64 vox = kit.addDevice("SKM", "Vox");
    const qint64 ear = kit.addDevice("SEK", "IEM Bass");
    const qint64 keys = kit.addDevice("SEK", "Keys");
    const QString key = StationIdentity::groupsKey(kit.store);
    // Band holds vox and ear, while Drums & Perc is empty. keys is in no group, so the selection
    // of ear and keys made below is partly inside Band, and that mix is what the menu has to deal
    // with.
    const DeviceGroup band{QUuid::createUuid(),
                           QStringLiteral("Band"),
                           QStringLiteral("red"),
                           {groupMemberKey(*StationLookups::device(kit.store, vox)),
                            groupMemberKey(*StationLookups::device(kit.store, ear))}};
    const DeviceGroup drums{QUuid::createUuid(), QStringLiteral("Drums & Perc"), QStringLiteral("teal"), {}};
    DeviceGroupStore::shared().setGroups(key, {band, drums});
    for (const char* language : {"en", "et"}) {
        UserDefaults::standard().set("language", QString::fromLatin1(language));
        const QString tail = QLatin1Char('_') + QString::fromLatin1(language) + suffix;
        QWidget host;
        host.setAutoFillBackground(true);
        auto* layout = new QVBoxLayout(&host);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* page = new MobileDevicesView(&TestStore::writes(kit.store), &host);
        layout->addWidget(page);
        UIScaleController::shared().addRoot(&host);
        host.resize(int(1500 * scale), int(420 * scale));
        host.show();
        QTest::qWait(100);
        page->state().setSelection({ear, keys});
        std::unique_ptr<QMenu> menu(page->makeContextMenu(ear, nullptr));
        UIScaleController::shared().addRoot(menu.get());
        menu->popup(QPoint(0, 0));
        save(menu.get(), QStringLiteral("devices_group_menu") + tail);
        menu->close();
        // The submenu belongs to the menu, which is closed but not yet destroyed, so it can still
        // be opened by itself for a picture of its own.
        if (QMenu* add = menu->findChild<QMenu*>(QStringLiteral("addToGroup"))) {
            UIScaleController::shared().addRoot(add);
            add->popup(QPoint(0, 0));
            save(add, QStringLiteral("devices_group_menu_add") + tail);
            add->close();
        }

        GroupEditorSheet fresh(&kit.store, GroupEditorRequest::newGroup(
                                               {groupMemberKey(*StationLookups::device(kit.store, keys))},
                                               DeviceGroupStore::shared().groups(key)));
        save(&fresh, QStringLiteral("group_editor_new") + tail);
        GroupEditorSheet edit(&kit.store, {QUuid::createUuid(), band.id, {}, band.name, band.colorName});
        save(&edit, QStringLiteral("group_editor_edit") + tail);
        // ear and keys are the two SEK devices, the kind the IEM pictures are made with. The page
        // is still alive here, and the function searches it for Band's header.
        groupRowShots(kit, *page, band.name, {ear, keys}, tail);
    }
    UserDefaults::standard().set("language", QStringLiteral("en"));
    // The groups sit in a shared store that outlives this kit, so they are removed before the
    // function ends.
    DeviceGroupStore::shared().setGroups(key, {});
    UIScaleController::shared().setFactor(1.0);
}

/// Dragging rows (the gap with its insertion line, the dimmed rows and the
/// ghost with its count), expanded SEK and SKM rows, the info popover and
/// the RF usage bars with their legend.
void deviceReorderShots(double scale)
{
    UIScaleController::shared().setFactor(scale);
    const QString suffix = scale > 1 ? QStringLiteral("_150") : QStringLiteral("_100");
    OfflineStoreKit kit;
    const qint64 vox = kit.addDevice("SKM", "Vox");
    const qint64 ear = kit.addDevice("SEK", "IEM Bass");
    const qint64 keys = kit.addDevice("SEK", "Keys");
    const qint64 spare = kit.addDevice("SKM", "Spare", 1);
    QCoro::waitFor(TestStore::writes(kit.store).links().routeDeviceToOutput(vox, 2, 4));
    QCoro::waitFor(TestStore::writes(kit.store).inEar().routeInputToDevice(4, ear, 7));
    kit.addLink(2, 1);
    kit.put(QStringLiteral("/api/rf/channels/1"), QStringLiteral("rfState"), JSONValue("RfMuted"));
    // One set of live values serves both devices. It is laid over their records after the routing
    // above has finished, so the routed connections are kept.
    const JSONValue::Object live{{QStringLiteral("state"), JSONValue("Connected")},
                                 {QStringLiteral("rssi"), JSONValue(-58)},
                                 {QStringLiteral("micLqi"), JSONValue(3)},
                                 {QStringLiteral("iemLqi"), JSONValue(4)},
                                 {QStringLiteral("dominantAntenna"), JSONValue("a")},
                                 {QStringLiteral("version"), JSONValue("1.4.2")},
                                 {QStringLiteral("battery"), JSONValue(72)}};
    galleryPatch(kit.store, vox, live);
    galleryPatch(kit.store, ear, live);
    // The levels match the routing above, counted from 0: vox goes to output 2, where the peak is
    // -8 against -40 elsewhere, and ear is fed from input 4, where the input levels -10 and -12
    // begin. Changing the routing without these lists would leave the expanded rows with the wrong
    // meters.
    TestStore::meters(kit.store).ingest(
        *JSONValue::parse(QByteArray(R"({"danteOut":{"peak":[-40,-40,-8,-40],"rms":[-50,-50,-14,-50]},
                                                   "danteIn":{"peak":[0,0,0,0,-10,-12],"rms":[0,0,0,0,-16,-18]}})")),
        &kit.store);
    {
        QWidget host;
        host.setAutoFillBackground(true);
        auto* layout = new QVBoxLayout(&host);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* page = new MobileDevicesView(&TestStore::writes(kit.store), &host);
        layout->addWidget(page);
        UIScaleController::shared().addRoot(&host);
        host.resize(int(1500 * scale), int(380 * scale));
        host.show();
        QTest::qWait(100);
        // The gap's and the flash's animations go with the gallery's clock.
        ScopedManualAnimations animations(*g_clock);
        page->state().setSelection({ear, keys, spare});
        // The drag is made but exec is never called on it here, as that would block in the drag's
        // own loop. The place it hovers over is set on the shared session by hand instead. ear is
        // part of the selection, so the drag stands for all three selected rows.
        std::unique_ptr<QDrag> drag(page->row(ear)->dragHandle()->makeDrag());
        DeviceDragSession::shared().setSpot(DeviceDragSession::Spot{vox, false});
        // One full motion time brings the gap to its final size. The real wait after it only lets
        // the new state be painted.
        g_clock->advance(DeviceDragSession::kSpotMotionMs);
        QTest::qWait(60);
        save(&host, QStringLiteral("devices_drag_gap") + suffix);
        // Half way from the row's upper half to its lower half.
        DeviceDragSession::shared().setSpot(DeviceDragSession::Spot{vox, true});
        // The clock stops in the middle of the motion, so the picture catches the same moment in
        // every run. Real time would give a different frame each time.
        g_clock->advance(DeviceDragSession::kSpotMotionMs / 2);
        QTest::qWait(60);
        save(&host, QStringLiteral("devices_drag_gap_moving") + suffix);
        DeviceDragGhost* ghost = page->row(ear)->dragHandle()->ghost();
        save(ghost, QStringLiteral("devices_drag_ghost") + suffix);
        ghost->hide();
        // The session is shared, so the drag is ended before other states are set up. Advancing by
        // one more motion time lets the gap close first and keeps it out of the expanded pictures.
        DeviceDragSession::shared().end();
        g_clock->advance(DeviceDragSession::kSpotMotionMs);
        page->state().setSelection({});
        DeviceDragSession::shared().flash({vox});
        // Takes the flash to the end of its fade-in. The clock then stands still through the next
        // two pictures, so both show the flash at the same strength.
        g_clock->advance(DeviceDragSession::kFlashInMs);
        page->state().expanded = {vox, ear};
        Q_EMIT page->state().changed();
        host.resize(int(1500 * scale), int(900 * scale));
        QTest::qWait(60);
        save(&host, QStringLiteral("devices_expanded") + suffix);
        // The flash stays over the name that sticks at the edge.
        host.resize(int(900 * scale), int(900 * scale));
        QTest::qWait(60);
        // The wait before this line matters: the scroll bar gets its range from the layout of the
        // narrower host, and a value set earlier would be cut to the old maximum. The distance is
        // 300 at scale 1.0 and 450 at 1.5.
        page->table()->horizontalScrollBar()->setValue(int(300 * scale));
        QTest::qWait(60);
        save(&host, QStringLiteral("devices_expanded_scrolled") + suffix);
        g_clock->advance(1000);
    }
    {
        // The overview's table with a drag over a group's header: the header
        // lights up and no row marker shows.
        const QString key = StationIdentity::groupsKey(kit.store);
        DeviceGroupStore::shared().setGroups(
            key,
            {DeviceGroup{QUuid::createUuid(),
                         QStringLiteral("Band"),
                         QStringLiteral("purple"),
                         {groupMemberKey(*StationLookups::device(kit.store, vox)),
                          groupMemberKey(*StationLookups::device(kit.store, ear))}},
             DeviceGroup{QUuid::createUuid(), QStringLiteral("Spare mics"), QStringLiteral("orange"), {}}});
        ScopedManualAnimations animations(*g_clock);
        QWidget host;
        host.setAutoFillBackground(true);
        auto* layout = new QVBoxLayout(&host);
        layout->setContentsMargins(0, 0, 0, 0);
        HorizontalPin pin;
        auto* table = new OverviewDeviceTable(&TestStore::writes(kit.store), nullptr, &pin, &host);
        layout->addWidget(table);
        UIScaleController::shared().addRoot(&host);
        host.resize(int(1500 * scale), int(420 * scale));
        host.show();
        QTest::qWait(100);
        std::unique_ptr<QDrag> drag(table->row(spare)->dragHandle()->makeDrag());
        // Both casts are unchecked. They hold because two groups were stored above and the first
        // section is then a group's header inside a pinned wrapper. If the table began with
        // another kind of section, this would have to change as well.
        auto* band = static_cast<PinnedToViewport*>(table->sectionHeaders().first())->content();
        static_cast<DeviceGroupHeader*>(band)->setTargeted(true);
        QTest::qWait(60);
        save(&host, QStringLiteral("overview_header_drop") + suffix);
        // Ends the shared drag and lets its motion run out, then removes the groups, so that the
        // following blocks and the next call start without them.
        DeviceDragSession::shared().end();
        g_clock->advance(DeviceDragSession::kSpotMotionMs);
        DeviceGroupStore::shared().setGroups(key, {});
    }
    {
        DeviceInfoPopover popover(&kit.store, ear);
        UIScaleController::shared().addRoot(&popover);
        popover.adjustSize();
        save(&popover, QStringLiteral("devices_info_popover") + suffix);
    }
    {
        QWidget host;
        host.setAutoFillBackground(true);
        auto* layout = new QVBoxLayout(&host);
        // Reads the same kit as the shots above, where channel 1 was put to "RfMuted", so the bars
        // include a muted channel.
        layout->addWidget(new RFUsageBars(&kit.store, 170, true, &host));
        UIScaleController::shared().addRoot(&host);
        host.adjustSize();
        save(&host, QStringLiteral("rf_usage_bars") + suffix);
    }
    UIScaleController::shared().setFactor(1.0);
}

} // namespace

namespace {

// Makes an entry as if the device had been remembered earlier. Only the serial, the name and the
// outputs vary; the time is a fixed one in UTC, so the entry is the same in every run.
RememberedDevice galleryRemembered(const QString& serial, const QString& name, QList<qint64> outputs)
{
    RememberedDevice entry;
    entry.serial = serial;
    entry.type = QStringLiteral("SEK");
    entry.name = name;
    entry.micOutputs = std::move(outputs);
    entry.stationName = QStringLiteral("Stage left");
    entry.updatedAt = QDateTime(QDate(2026, 1, 3), QTime(10, 0), Qt::UTC);
    return entry;
}

/// The replace sheet while choosing (a handheld for a bodypack: warnings)
/// and when done, the restore notes in their states and the memory tab, in
/// English and Estonian.
void deviceMemoryShots(double scale)
{
    UIScaleController::shared().setFactor(scale);
    const QString size = scale > 1 ? QStringLiteral("_150") : QStringLiteral("_100");
    for (const char* language : {"en", "et"}) {
        UserDefaults::standard().set("language", language);
        const QString suffix = QLatin1Char('_') + QLatin1String(language) + size;
        // Each language gets a fresh kit, because the replacement below really changes the
        // devices, and a second pass on the same kit would start from the result of the first.
        OfflineStoreKit kit;
        const qint64 vox = kit.addDevice("SEK", "Vox");
        const qint64 hand = kit.addDevice("SKM", "Hand 2");
        const qint64 spare = kit.addDevice("SEK", "Spare");
        QCoro::waitFor(TestStore::writes(kit.store).links().routeDeviceToOutput(vox, 0, 4));
        QCoro::waitFor(TestStore::writes(kit.store).links().routeDeviceToOutput(vox, 2, 4));
        QCoro::waitFor(TestStore::writes(kit.store).inEar().routeInputToDevice(4, vox, 7));
        {
            // One sheet goes through both states. Choosing hand changes nothing yet and is taken
            // as the choice with warnings; then spare is chosen and execute moves vox's settings
            // over. The order cannot be turned, since execute alters the store.
            ReplaceDeviceSheet sheet(&TestStore::writes(kit.store), vox);
            sheet.choose(hand);
            save(&sheet, QStringLiteral("memory_replace_choosing") + suffix);
            sheet.choose(spare);
            QCoro::waitFor(sheet.execute());
            save(&sheet, QStringLiteral("memory_replace_done") + suffix);
        }
        // An output the remembered connections cannot take back.
        QCoro::waitFor(TestStore::writes(kit.store).links().routeDeviceToOutput(hand, 4, 4));
        DeviceMemory& memory = DeviceMemory::shared();
        const QUuid station = StationIdentity::id(kit.store);
        // The remembered outputs are 4 and 5. hand was routed to output 4 just above, so that one
        // is in use by another device while 5 is not, and the note has a connection it can name as
        // not restored.
        DeviceRestoreNote restored = DeviceRestoreNote::make(
            station, spare, galleryRemembered(QStringLiteral("S1"), QStringLiteral("Vox"), {4, 5}));
        restored.serial = QStringLiteral("S1");
        restored.applied = restored.nameRestored = true;
        restored.settingsCount = 4;
        restored.revert.insert(QStringLiteral("name"), JSONValue(QStringLiteral("SEK 1")));
        DeviceRestoreNote reverted = DeviceRestoreNote::make(
            station, hand, galleryRemembered(QStringLiteral("S2"), QStringLiteral("Hand"), {}));
        reverted.serial = QStringLiteral("S2");
        reverted.applied = reverted.reverted = true;
        // The third state: neither applied nor reverted is set here, whereas the first note was
        // applied and the second applied and then taken back.
        DeviceRestoreNote known = DeviceRestoreNote::make(
            station, vox, galleryRemembered(QStringLiteral("S3"), QStringLiteral("Keys"), {5}));
        known.serial = QStringLiteral("S3");
        for (const DeviceRestoreNote& note : {restored, reverted, known})
            memory.addNote(note);
        {
            QWidget host;
            host.setAutoFillBackground(true);
            auto* layout = new QVBoxLayout(&host);
            layout->addWidget(new DeviceRestoreNotes(&TestStore::writes(kit.store), &host));
            UIScaleController::shared().addRoot(&host);
            host.resize(int(900 * scale), host.sizeHint().height());
            save(&host, QStringLiteral("memory_notes") + suffix);
        }
        // Entries with two outputs, none and one. They are remembered only after the notes have
        // been taken and are meant for the settings tab below.
        memory.remember({galleryRemembered(QStringLiteral("S1"), QStringLiteral("Vox"), {0, 2}),
                         galleryRemembered(QStringLiteral("S2"), QStringLiteral(""), {}),
                         galleryRemembered(QStringLiteral("S3"), QStringLiteral("Keys"), {5})});
        {
            DeviceMemorySettingsTab tab;
            UIScaleController::shared().addRoot(&tab);
            tab.resize(int(640 * scale), int(460 * scale));
            save(&tab, QStringLiteral("memory_settings_tab") + suffix);
        }
        // The memory is shared and outlives the kit, so its entries and notes are cleared.
        // Otherwise the next language or scale would show them in addition to its own.
        memory.forgetAll();
        for (const DeviceRestoreNote& note : memory.notes())
            memory.dismissNote(note.id);
        g_clock->advance(DeviceMemory::kSaveDelayMs); // the pending save
    }
    UserDefaults::standard().set("language", "en");
    UIScaleController::shared().setFactor(1.0);
}

} // namespace
