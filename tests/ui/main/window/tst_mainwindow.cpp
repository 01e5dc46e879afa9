/*
 * Drives the main window, its sidebar, menus, sheets and settings as a user would, and checks what
 * then stands on screen and in the models behind it. A test usually builds a StationManager and a
 * MainWindow on it, shows the window, changes a section, flag or setting (or sends a key or
 * click), and waits until the station view has followed. Model values are mostly compared at once,
 * while widgets that are rebuilt later are polled with QTRY macros and looked up again after a
 * change. The shell slots, interface scale, settings and feedback centre are shared by the whole
 * process, so each test starts from a new profile and puts back the shared state it changes.
 * ShellPages::install() decides which pages appear: tests that skip it expect a PagePlaceholder.
 */
#include "app/compose/views/ShellPages.h"
#include "feedback/FeedbackCenter.h"
#include "foundation/data/ReferenceSeconds.h"
#include "foundation/families/OtherSystemKind.h"
#include "foundation/families/OtherSystems.h"
#include "foundation/kit/ToastCenter.h"
#include "foundation/security/Keychain.h"
#include "foundation/settings/AppSettings.h"
#include "manual/ManualNavigator.h"
#include "platform/Environment.h"
#include "platform/MemorySecretStore.h"
#include "platform/SharedInstance.h"
#include "platform/UserDefaults.h"
#include "records/session/SessionPrompts.h"
#include "session/planning/PendingBindProcessor.h"
#include "support/ShellWindowKit.h"
#include "support/StoreTestEnvironment.h"
#include "support/TestProfile.h"
#include "support/WidgetsQuiet.h"
#include "ui/families/sennheiser/SennheiserView.h"
#include "ui/feedback/FeedbackSheet.h"
#include "ui/feedback/MyFeedbackSheet.h"
#include "ui/hub/HomeView.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/main/sidebar/ConnectionFooter.h"
#include "ui/main/sidebar/Sidebar.h"
#include "ui/main/sidebar/SidebarStationRow.h"
#include "ui/main/window/AppMenus.h"
#include "ui/main/window/DetailColumn.h"
#include "ui/main/window/MainWindow.h"
#include "ui/main/window/RootView.h"
#include "ui/main/window/StationView.h"
#include "ui/shell/PagePlaceholder.h"
#include "ui/shell/ShellSlots.h"
#include "ui/shell/SidebarRow.h"
#include "zadezavu/offline/OfflineStation.h"
#include "zadezavu/stations/StationManager.h"
#include "zadezavu/store/StationFaces.h"
#include "zadezavu/store/StationIdentity.h"
#include "zadezavu/store/StationWrites.h"
#include "zadezavu/store/WriteTab.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

using StorePtr = StationManager::StorePtr;

namespace {

// Gathers the entry texts in menu order and leaves dividers out, so positions and counts here
// differ from those of menu->actions().
QStringList titles(const QMenu* menu)
{
    QStringList out;
    for (const QAction* action : menu->actions()) {
        if (!action->isSeparator())
            out << action->text();
    }
    return out;
}

// Finds an entry by object name, which stays the same when the language changes its text. Gives
// nullptr when the name is missing; many callers use the result at once, so renaming an action
// means changing its tests too.
QAction* action(const QMenu* menu, const QString& name)
{
    for (QAction* a : menu->actions()) {
        if (a->objectName() == name)
            return a;
    }
    return nullptr;
}

// Adds an offline tab and hands back its store, which tests compare with manager.active() or with
// the store of the view on screen.
StorePtr addOffline(StationManager& manager, const QString& name)
{
    return manager.addOffline(OfflineStation::create(name, QStringLiteral("purple"), false, false),
                              std::nullopt);
}

/// Saves a picture of the whole window when CVAIR_SHOT_DIR names a folder.
void shot(QWidget& window, const QString& name)
{
    const std::optional<QString> dir = Environment::value(QStringLiteral("CVAIR_SHOT_DIR"));
    // An unset and an empty variable both mean no pictures, so an ordinary run spends no time on
    // the wait and the grab below.
    if (!dir || dir->isEmpty())
        return;
    // Keeps the event loop running for a moment so that pending layout and painting are done
    // before the grab. The result of save() is not looked at: a folder that can't be written
    // leaves the test result as it was.
    QTest::qWait(120);
    window.grab().save(QDir(*dir).filePath(name + QStringLiteral(".png")));
}

} // namespace

// Holds one test environment at a time. Qt Test calls init() and cleanup() around each test
// function and around each row of a data-driven one, so no row sees settings written by the row
// before it.
class TestMainWindow : public QObject
{
    Q_OBJECT
    std::unique_ptr<StoreTestEnvironment> m_env;

    // Drops the old environment before building the next. A plain assignment would build the new
    // one first and run the old one's teardown after it, over the state just set up.
    void fresh(const QString& language)
    {
        m_env.reset();
        m_env = ShellWindowKit::profile(language);
    }

private Q_SLOTS:
    // Runs once, before the first window exists. The scale factor then lives as long as the
    // process, which is why tests that change it set it back to 1.0.
    void initTestCase() { UIScaleController::shared().install(); }
    // English is the starting language, and the texts compared in most tests depend on it;
    // estonianWindow() replaces this profile with its own.
    void init() { fresh(QStringLiteral("en")); }
    void cleanup()
    {
        // A static flag would outlast the test that set it. Qt Test calls cleanup() after a failed
        // test too, so clearing it here covers early returns.
        OfflineStation::testNoSave = false;
        m_env.reset();
    }

    // A first start without any saved station: the window's restore adds a single empty tab, the
    // hub's home page is shown, and choosing the overview section then swaps in the connect form.
    void emptyStartShowsTheConnectFormAndHub()
    {
        StationManager manager;
        MainWindow window(manager);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.windowTitle(), QStringLiteral("Corvaneth Air"));
        QVERIFY(window.minimumWidth() >= 1040);
        QVERIFY(window.minimumHeight() >= 680);
        // The station view is created by the window, not by this test, so it is polled for before
        // its pointer is taken below.
        QTRY_VERIFY(window.rootView()->stationView());
        QCOMPARE(manager.stations().size(), 1); // the restore's empty tab
        // One carrier of pending binds for the window's whole life.
        QCOMPARE(window.findChildren<PendingBindProcessor*>().size(), 1);
        StationView* view = window.rootView()->stationView();
        QTRY_COMPARE(view->detail()->pageKey(), QStringLiteral("hub.home"));
        QCOMPARE(view->detail()->navigationTitle(), QStringLiteral("Corvaneth Air"));
        // ShellPages::install() was not called, so the home page is the placeholder with its title
        // and its "not available" label, not a HomeView.
        auto* placeholder = qobject_cast<PagePlaceholder*>(view->detail()->page());
        QVERIFY(placeholder);
        QCOMPARE(placeholder->title(), QStringLiteral("Home"));
        QVERIFY(placeholder->findChild<QLabel*>(QStringLiteral("notAvailable"))->text() ==
                QStringLiteral("Not available yet"));
        // The sidebar may still be building its rows, so each poll asks for the row again and
        // checks it for null before reading its selection.
        QTRY_VERIFY(view->sidebar()->row(QStringLiteral("Home")) &&
                    view->sidebar()->row(QStringLiteral("Home"))->isSelected());
        shot(window, QStringLiteral("01-empty-start-en"));

        // The station's own row stands for its connect form.
        manager.setSection(AppSection::overview);
        QTRY_COMPARE(view->detail()->pageKey(), QStringLiteral("connect"));
        // The replaced page leaves the screen at once, not at its deferred delete.
        QCoreApplication::sendPostedEvents(); // shows the new page; deferred deletes wait
        // The replaced page can still be a child here, as its deferred delete has not run.
        // Counting visible bodies tells the cases apart: 1 when the old page was hidden at once, 2
        // when both are still shown.
        int shownPages = 0;
        for (QWidget* body :
             view->detail()->findChildren<QWidget*>(QStringLiteral("detailBody"), Qt::FindDirectChildrenOnly))
            shownPages += body->isVisible() ? 1 : 0;
        QCOMPARE(shownPages, 1);
    }

    void theStationPageComesWithTheWindowsFirstShow()
    {
        StationManager manager;
        MainWindow window(manager);
        // Building the window alone creates no station view; the first show does.
        QVERIFY(!window.rootView()->stationView());
        window.show();
        // Shown and laid out in the window's own show, not a turn later.
        StationView* view = window.rootView()->stationView();
        // Plain QVERIFY from here on, without a retry: waiting would run the event loop and also
        // accept a view that came a turn late.
        QVERIFY(view);
        QVERIFY(view->isVisible());
        QVERIFY(view->sidebar()->isVisible());
        QVERIFY(view->detail()->isVisible());
        QCOMPARE(view->width(), window.rootView()->width());
        // A later show starts nothing anew.
        window.hide();
        // The restore belongs to the first show only. If it ran again, the view pointer would
        // change or a second empty tab would bring the count to 2.
        window.show();
        QCOMPARE(window.rootView()->stationView(), view);
        QCOMPARE(manager.stations().size(), 1);
    }

    // The station name carries markup on purpose: as rich text the tags would vanish from the row
    // and "Plan" would turn bold, while as plain text the name comes back unchanged.
    void offlineStationOpensWithItsPagesAndBorder()
    {
        StationManager manager;
        MainWindow window(manager);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_VERIFY(window.rootView()->stationView());
        const StorePtr plan = addOffline(manager, QStringLiteral("<b>Plan</b> A"));
        manager.setSection(AppSection::devices);
        // Waits for the view of the new tab, not just for any view, because the restored empty tab
        // already has one. The pointer is taken only after that, since the new tab may be shown by
        // another object.
        QTRY_VERIFY(window.rootView()->stationView() && window.rootView()->stationView()->store() == plan);
        StationView* view = window.rootView()->stationView();
        QTRY_COMPARE(view->detail()->pageKey(), QStringLiteral("station.devices"));
        QVERIFY(view->findChild<QWidget*>(QStringLiteral("offlineBorder")));
        QTRY_VERIFY(view->sidebar()->row(QStringLiteral("Mobile Devices")));
        QVERIFY(view->sidebar()->row(QStringLiteral("Mobile Devices"))->isSelected());
        // The device-supplied name is plain text in the row.
        auto* row = view->sidebar()->findChild<SidebarStationRow*>();
        QVERIFY(row);
        QCOMPARE(row->nameText(), QStringLiteral("<b>Plan</b> A"));
        QCOMPARE(row->findChild<QLabel*>()->textFormat(), Qt::PlainText);
        shot(window, QStringLiteral("02-offline-station-en"));
    }

    // Follows the manual through three ways of leaving or keeping it: opened by shortcut over a
    // station, kept while station rows are clicked, and left by a section command.
    void theManualHidesTheStationPagesAndAStationRowKeepsIt()
    {
        // Cleared before install() so that no slot of an earlier test stays in place.
        SharedInstance<ShellSlots>::reset();
        ShellPages::install(); // the connection footer's slot
        // A failing QVERIFY returns from the function at once. The guard still runs then, so the
        // slots filled here don't reach the next test, which may count on placeholders.
        const auto restore = qScopeGuard([] { SharedInstance<ShellSlots>::reset(); });
        StationManager manager;
        MainWindow window(manager);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const StorePtr plan = addOffline(manager, QStringLiteral("Plan"));
        const StorePtr stage = addOffline(manager, QStringLiteral("Stage"));
        // Makes Plan the active tab whatever the two additions left active, so that Stage is the
        // inactive row to click later.
        manager.activate(plan);
        manager.setSection(AppSection::rf);
        // Asks the window for the view on each call, because switching tabs can replace it and a
        // kept pointer would dangle.
        const auto view = [&window] { return window.rootView()->stationView(); };
        // False both for a missing row and for one that is not lit. Where the difference matters,
        // the row is checked on its own as well.
        const auto selected = [&view](const QString& title) {
            const SidebarRow* row = view()->sidebar()->row(title);
            return row && row->isSelected();
        };
        const auto footer = [&view] { return view()->sidebar()->findChild<ConnectionFooter*>(); };
        // Station rows are found by their name text, so the two tabs need different names; the
        // first match wins.
        const auto stationRow = [&view](const QString& name) -> SidebarStationRow* {
            for (SidebarStationRow* row : view()->sidebar()->findChildren<SidebarStationRow*>()) {
                if (row->nameText() == name)
                    return row;
            }
            return nullptr;
        };
        const auto manualShown = [&view] {
            return view()->findChild<QWidget*>(QStringLiteral("manualView"));
        };
        QTRY_VERIFY(view() && view()->store() == plan && selected(QStringLiteral("RF Configuration")));
        QTRY_VERIFY(footer());

        // The manual over a connected station: its page rows and the footer go, the manual's row is lit.
        QTest::keyClick(&window, Qt::Key_Question, Qt::ControlModifier);
        // The section changes while the key press is being handled, so it is compared directly.
        // The page and the sidebar follow later and are polled for.
        QCOMPARE(manager.section(), AppSection(AppSection::manual));
        QTRY_VERIFY(manualShown());
        QTRY_VERIFY(!view()->sidebar()->row(QStringLiteral("Mobile Devices")));
        // No second wait is needed: the page rows go together, and the poll above has already seen
        // one of them leave.
        QVERIFY(!view()->sidebar()->row(QStringLiteral("RF Configuration")));
        QTRY_VERIFY(!footer());
        QVERIFY(selected(QStringLiteral("Manual")));
        // Checks that the row is there before checking that it is unlit: with the manual open, the
        // active station keeps its row but not its highlight.
        QVERIFY(stationRow(QStringLiteral("Plan")) && !stationRow(QStringLiteral("Plan"))->isSelected());

        // A station row only makes its tab the active one: the manual stays, without page rows.
        SidebarStationRow* other = stationRow(QStringLiteral("Stage"));
        QVERIFY(other);
        QTest::mouseClick(other, Qt::LeftButton, {}, QPoint(4, other->height() / 2));
        QTRY_COMPARE(manager.active(), stage);
        QTRY_VERIFY(view() && view()->store() == stage && manualShown());
        QCOMPARE(manager.section(), AppSection(AppSection::manual));
        QTRY_VERIFY(selected(QStringLiteral("Manual")));
        QVERIFY(!view()->sidebar()->row(QStringLiteral("Mobile Devices")));
        QVERIFY(!footer());
        // Looked up anew, because the tab switch rebuilds rows and the pointer clicked before may
        // no longer be valid.
        SidebarStationRow* active = stationRow(QStringLiteral("Stage"));
        QVERIFY(active && !active->isSelected());
        // This click is on the tab that is already active, so there is no change to poll for. The
        // queued work is drained instead, and only then is it checked that the manual stayed.
        QTest::mouseClick(active, Qt::LeftButton, {}, QPoint(4, active->height() / 2));
        QVERIFY(WidgetsQuiet::settle()); // the click's queued activation
        QCOMPARE(manager.section(), AppSection(AppSection::manual));
        QVERIFY(manualShown());

        // A section command of the View menu leaves the manual: the rows and the footer come back.
        QTest::keyClick(&window, Qt::Key_3, Qt::ControlModifier);
        // Ctrl+3 leads to the devices section even though the sidebar has no device row at that
        // moment; the menu commands don't depend on the rows.
        QCOMPARE(manager.section(), AppSection(AppSection::devices));
        QTRY_VERIFY(selected(QStringLiteral("Mobile Devices")));
        QVERIFY(view()->sidebar()->row(QStringLiteral("RF Configuration")));
        QVERIFY(!selected(QStringLiteral("Manual")));
        QTRY_VERIFY(footer());
    }

    // Uses rows built straight on the manager, without a window. The "changed since file save"
    // flag picks the path of deleteStation(): false removes the tab at once, true opens a question
    // first.
    void offlineRowMenuAndDeleteQuestion()
    {
        StationManager manager;
        const StorePtr plan = addOffline(manager, QStringLiteral("Plan"));
        SidebarStationRow row(manager, WriteTab::of(plan), true, true, 0);
        // Built without a parent, so the unique_ptr is its only owner.
        std::unique_ptr<QMenu> menu(row.buildMenu(nullptr));
        QAction* send = menu->findChild<QAction*>(QStringLiteral("sendToOnline"));
        QVERIFY(send);
        QVERIFY(!send->isEnabled()); // no connected real station
        QVERIFY(titles(menu.get()).contains(QStringLiteral("Rename…")));

        // Saved to a file: deleted without a question.
        WriteTab::of(plan).writes->offlineStation()->setChangedSinceFileSave(false);
        row.deleteStation();
        // No box was opened and the tab is gone already, so the delete did not wait for an answer.
        QVERIFY(!row.deleteConfirmation());
        QVERIFY(!manager.contains(StationFaces::read(plan)));

        // Unsaved changes: asks, Cancel is the default and keeps the tab.
        const StorePtr second = addOffline(manager, QStringLiteral("Second"));
        WriteTab::of(second).writes->offlineStation()->setChangedSinceFileSave(true);
        SidebarStationRow other(manager, WriteTab::of(second), true, true, 0);
        other.deleteStation();
        // The box can be read right after deleteStation() returned, so the question does not block
        // in an event loop of its own; the answer arrives through its buttons.
        QMessageBox* box = other.deleteConfirmation();
        QVERIFY(box);
        // With Cancel as the default button, pressing Enter keeps the station.
        QCOMPARE(box->defaultButton()->objectName(), QStringLiteral("cancel"));
        QCOMPARE(box->text(), QStringLiteral("Delete the offline base station “Second”?"));
        QCOMPARE(box->informativeText(),
                 QStringLiteral("It has changes that were not saved to a file. Deleting cannot be undone."));
        box->defaultButton()->click();
        QVERIFY(manager.contains(StationFaces::read(second)));
        // Cancelling leaves the row usable: a second call asks again, and this time the other
        // button is taken, found by object name and not by its text.
        other.deleteStation();
        other.deleteConfirmation()->findChild<QPushButton*>(QStringLiteral("confirmDelete"))->click();
        QVERIFY(!manager.contains(StationFaces::read(second)));
    }

    // Builds the menus on a bare widget, first with no tab to act on, then switches the language
    // twice to see the same actions get new texts.
    void noTabsDisablesSwitchingAndLanguageRetitlesTheMenus()
    {
        StationManager manager; // no restore: no tab at all
        QWidget window;
        QMenuBar bar(&window);
        AppMenus menus(bar, manager, window);
        QAction* next = action(menus.stationMenu(), QStringLiteral("actionNextStation"));
        // With no tab there is nothing to switch to or reset, so these entries stay in the menu
        // but are disabled.
        QVERIFY(next && !next->isEnabled());
        QVERIFY(!action(menus.stationMenu(), QStringLiteral("actionPreviousStation"))->isEnabled());
        QVERIFY(!action(menus.stationMenu(), QStringLiteral("actionReset"))->isEnabled());
        QVERIFY(!action(menus.stationMenu(), QStringLiteral("actionFactoryReset"))->isEnabled());
        QCOMPARE(titles(menus.stationMenu()).first(), QStringLiteral("Refresh all"));
        QCOMPARE(action(menus.stationMenu(), QStringLiteral("actionRefreshAll"))->shortcut(),
                 QKeySequence(Qt::CTRL | Qt::Key_R));
        QVERIFY(titles(menus.viewMenu()).contains(QStringLiteral("Overview")));
        // One entry for zooming in, reached by both keys.
        QCOMPARE(titles(menus.viewMenu()).count(QStringLiteral("Zoom In")), 1);
        // The order counts: the first sequence is the action's primary shortcut, the one Qt shows
        // beside the entry. The second lets Ctrl+= work without Shift on keyboards where plus
        // shares that key.
        QCOMPARE(action(menus.viewMenu(), QStringLiteral("actionZoomIn"))->shortcuts(),
                 (QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_Plus),
                                      QKeySequence(Qt::CTRL | Qt::Key_Equal)}));
        // Kept for the entry-by-entry comparison after the switch to Estonian.
        const QStringList englishView = titles(menus.viewMenu());

        AppSettings::shared().setLanguage(AppLanguage::et);
        // Waits for the retitling to arrive. The checks that follow need no wait of their own, as
        // they look at the same change.
        QTRY_COMPARE(titles(menus.stationMenu()).first(), QStringLiteral("Värskenda kõik"));
        // The titles of these two menus are expected in English under Estonian as well; it is the
        // entries inside them that are translated.
        QCOMPARE(menus.stationMenu()->title(), QStringLiteral("Base Station"));
        QCOMPARE(menus.languageMenu()->title(), QStringLiteral("Language"));
        QCOMPARE(titles(menus.languageMenu()),
                 (QStringList{QStringLiteral("Eesti"), QStringLiteral("English")}));
        QVERIFY(titles(menus.viewMenu()).contains(QStringLiteral("Ülevaade")));
        QVERIFY(titles(menus.viewMenu()).contains(QStringLiteral("Heli IN/OUT")));
        const QStringList estonianView = titles(menus.viewMenu());
        // Must hold before the loop, since at(i) needs the index to exist in both lists.
        QCOMPARE(estonianView.size(), englishView.size());
        // Compares by position, for example "Overview" against "Ülevaade". An entry added to the
        // View menu with the same text in both languages fails here and is named in the message.
        for (qsizetype i = 0; i < englishView.size(); ++i)
            QVERIFY2(estonianView.at(i) != englishView.at(i), qPrintable(englishView.at(i)));

        // Switching the language through the menu works the same way.
        action(menus.languageMenu(), QStringLiteral("actionEnglish"))->trigger();
        QTRY_COMPARE(titles(menus.stationMenu()).first(), QStringLiteral("Refresh all"));
    }

    // Covers the Help menu's layout, the header's help button, the two feedback sheets and the
    // menu's translation, on one window with the real pages installed.
    void helpMenuOpensTheManualFromAnyPage()
    {
        SharedInstance<ShellSlots>::reset();
        // The navigator remembers its section for the whole process; a new one makes sure that the
        // section seen below was set by this test.
        SharedInstance<ManualNavigator>::reset();
        ShellPages::install();
        StationManager manager;
        MainWindow window(manager);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_VERIFY(window.rootView()->stationView());
        QMenu* help = window.menus()->helpMenu();
        QCOMPARE(titles(help),
                 (QStringList{"Zadezavu Manual", "Help for this view", "Send Feedback…", "My Feedback…",
                              "Sennheiser Zadezavu documentation", "Sennheiser help center"}));
        // Six entries and two dividers make 8. With two entries in each group the dividers stand
        // at 2 and 5: entries 0 and 1, divider, entries 3 and 4, divider, entries 6 and 7.
        QCOMPARE(help->actions().size(), 8); // and two dividers
        QVERIFY(help->actions().at(2)->isSeparator() && help->actions().at(5)->isSeparator());

        // From the hub's home page: the manual replaces it, and its own help button is off.
        QVERIFY(manager.app().hubPage());
        // Searched for on each call, because changing the page may replace the button. Gives
        // nullptr while there is none, so callers test the pointer before its state.
        const auto helpButton = [&window] {
            return window.rootView()->stationView()->findChild<QAbstractButton*>(
                QStringLiteral("manualHelpButton"));
        };
        QTRY_VERIFY(helpButton() && helpButton()->isEnabled());
        QTest::keyClick(&window, Qt::Key_Question, Qt::ControlModifier);
        QCOMPARE(manager.app().section(), AppSection(AppSection::manual));
        // The hub page and the section are set against each other: choosing the manual also clears
        // the hub page.
        QVERIFY(!manager.app().hubPage());
        QTRY_VERIFY(window.rootView()->stationView()->findChild<QWidget*>(QStringLiteral("manualView")));
        // Disabled on the manual itself, where help for the view would lead back to the same page.
        QTRY_VERIFY(helpButton() && !helpButton()->isEnabled());
        // Help for this view on the audio page opens its section.
        manager.app().setSection(AppSection::audioIO);
        QTRY_VERIFY(helpButton() && helpButton()->isEnabled());
        helpButton()->click();
        QCOMPARE(manager.app().section(), AppSection(AppSection::manual));
        // The button passes on which page it was pressed from: for the audio section the navigator
        // goes to "io.routing" instead of the manual's start.
        QTRY_COMPARE(ManualNavigator::shared().currentSectionId(), QStringLiteral("io.routing"));

        action(help, QStringLiteral("actionSendFeedback"))->trigger();
        QTRY_VERIFY(window.rootView()->sheet(ShellSheet::feedback));
        // Closed before the next entry is triggered, so that the second sheet is opened on its
        // own.
        window.rootView()->sheet(ShellSheet::feedback)->reject();
        action(help, QStringLiteral("actionMyFeedback"))->trigger();
        QTRY_VERIFY(window.rootView()->sheet(ShellSheet::myFeedback));
        window.rootView()->sheet(ShellSheet::myFeedback)->reject();

        AppSettings::shared().setLanguage(AppLanguage::et);
        QTRY_COMPARE(titles(window.menus()->helpMenu()).first(), QStringLiteral("Zadezavu juhend"));
        SharedInstance<ShellSlots>::reset();
    }

    void homeLeadsToTheCombinedSennheiserPage()
    {
        SharedInstance<ShellSlots>::reset();
        ShellPages::install();
        const auto restore = qScopeGuard([] { SharedInstance<ShellSlots>::reset(); });
        StationManager manager;
        MainWindow window(manager);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        manager.app().setHubPage(HubPage::home);
        HomeView* home = nullptr;
        // The assignment sits inside the polled expression, so the search is repeated until a
        // visible HomeView exists and the pointer that passed is the one used below.
        QTRY_VERIFY((home = window.findChild<HomeView*>()) && home->isVisible());
        auto* open = home->findChild<QPushButton*>(QStringLiteral("openSennheiser"));
        QVERIFY(open && open->isVisible());
        QCOMPARE(open->text(), QStringLiteral("Digital 6000 · EW-DX · L 6000 page"));
        QTest::mouseClick(open, Qt::LeftButton);
        // hubPage() is optional, and QCOMPARE wants the same type on both sides, hence the wrapped
        // value. The model changes with the click; the page widget is waited for on the next line.
        QCOMPARE(manager.app().hubPage(), std::optional<HubPage>(HubPage::sennheiser));
        QTRY_VERIFY(window.findChild<SennheiserView*>() && window.findChild<SennheiserView*>()->isVisible());
    }

    void menuShortcutsWorkTheFirstTimeOnEveryPage_data()
    {
        QTest::addColumn<QString>("page");
        // The rows come from allCases(), so a newly added system is tested without a change here.
        // Its raw value serves both as the row name and as the page to open.
        for (const OtherSystemKind kind : OtherSystemKind::allCases())
            QTest::newRow(qPrintable(kind.rawValue())) << kind.rawValue();
        QTest::newRow("allDevices") << QStringLiteral("allDevices");
        QTest::newRow("sennheiser") << QStringLiteral("sennheiser");
        QTest::newRow("spectrum") << QStringLiteral("spectrum");
        QTest::newRow("coordination") << QStringLiteral("coordination");
    }
    // Opens a page and presses Ctrl+N exactly once. No row starts on the home page, so arriving
    // there proves that the first press was taken, whatever control held the focus.
    void menuShortcutsWorkTheFirstTimeOnEveryPage()
    {
        QFETCH(QString, page);
        SharedInstance<ShellSlots>::reset();
        ShellPages::install();
        // Whatever a page leaves unsaved, the new session's question is answered Don't Save.
        SessionPrompts::Handlers prompts;
        // Answers the question in place of a dialog, which would otherwise wait for a user and
        // hold up the run.
        prompts.ask = [](const SessionPrompts::Question&) { return SessionPrompts::Answer::discard; };
        const SessionPrompts::Handlers before = SessionPrompts::install(prompts);
        const auto restore = qScopeGuard([&before] {
            SessionPrompts::install(before);
            SharedInstance<ShellSlots>::reset();
        });
        StationManager manager;
        MainWindow window(manager);
        window.show();
        window.activateWindow();
        // Being exposed is not enough here: Qt gives keyboard focus and window shortcuts to the
        // active window only.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QTRY_VERIFY(window.rootView()->stationView());
        // Gives no value for the four pages that aren't systems, and those fall through to the
        // branches below.
        if (const std::optional<OtherSystemKind> kind = OtherSystemKind::fromRaw(page)) {
            // The system is turned on before its page is chosen, as the new profile does not have
            // to have it enabled.
            OtherSystems::shared().setEnabled(true, *kind);
            manager.app().setOtherSystem(*kind);
        } else if (page == QLatin1String("spectrum")) {
            manager.app().setFreqPage(FreqPage::spectrum);
        } else if (page == QLatin1String("coordination")) {
            manager.app().setFreqPage(FreqPage::coordination);
        } else {
            // Reached by "allDevices" and "sennheiser". The optional is dereferenced without a
            // check, so a row that ends up here must be named by a raw value of HubPage.
            manager.app().setHubPage(*HubPage::fromRaw(page));
        }
        QVERIFY(WidgetsQuiet::settle()); // the page settles in
        // Where a user's key goes: an open popup, else the control with the focus.
        QWidget* target = QApplication::activePopupWidget();
        if (!target)
            target = QApplication::focusWidget();
        // With neither a popup nor a focused control, the window itself gets the key.
        if (!target)
            target = &window;
        QTest::keyClick(target, Qt::Key_N, Qt::ControlModifier);
        QTRY_COMPARE(manager.app().hubPage(), std::optional<HubPage>(HubPage::home));
    }

    void stationEntriesCarryAltCtrlDigits()
    {
        StationManager manager;
        // Ten stations, one more than there are digits from 1 to 9, so that the last entry shows
        // what happens when the digits run out.
        for (int i = 0; i < 10; ++i)
            addOffline(manager, QStringLiteral("P%1").arg(i + 1));
        QWidget window;
        QMenuBar bar(&window);
        AppMenus menus(bar, manager, window);
        QAction* first = action(menus.stationMenu(), QStringLiteral("actionStation0"));
        // Object names count from 0 and the shown number from 1: actionStation0 reads "1. P1" and
        // has Ctrl+Alt+1, actionStation8 has Ctrl+Alt+9, and actionStation9 is left without a
        // shortcut.
        QCOMPARE(first->text(), QStringLiteral("1. P1 · OFFLINE"));
        QCOMPARE(first->shortcut(), QKeySequence(Qt::ALT | Qt::CTRL | Qt::Key_1));
        QCOMPARE(action(menus.stationMenu(), QStringLiteral("actionStation8"))->shortcut(),
                 QKeySequence(Qt::ALT | Qt::CTRL | Qt::Key_9));
        QVERIFY(action(menus.stationMenu(), QStringLiteral("actionStation9"))->shortcut().isEmpty());
        QVERIFY(action(menus.stationMenu(), QStringLiteral("actionNextStation"))->isEnabled());
        action(menus.stationMenu(), QStringLiteral("actionStation0"))->trigger();
        // The entries follow orderedStations(), so triggering entry 0 must activate the first
        // station of that list.
        QCOMPARE(manager.active(), manager.orderedStations().first());
    }

    // Collapses the two maker groups one after the other and checks three effects: the rows go,
    // the choice is stored, and the heading stands in for a hidden selected row.
    void collapsedGroupsHideTheirRowsAndRemember()
    {
        StationManager manager;
        OtherSystems::shared().setEnabled(true, OtherSystemKind::ewdx);
        OtherSystems::shared().setEnabled(true, OtherSystemKind::axient);
        OtherSystems::shared().setAccess(SystemAccess::offline, OtherSystemKind::axient);
        MainWindow window(manager);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_VERIFY(window.rootView()->stationView());
        const StorePtr plan = addOffline(manager, QStringLiteral("Plan"));
        manager.setSection(AppSection::overview);
        // The sidebar pointer below is kept to the end of the test, so it is taken only once the
        // view of the new tab is up; no tab is switched after that.
        QTRY_VERIFY(window.rootView()->stationView()->store() == plan);
        Sidebar* sidebar = window.rootView()->stationView()->sidebar();
        QTRY_VERIFY(sidebar->row(QStringLiteral("EW-DX")));
        QVERIFY(sidebar->row(QStringLiteral("Axient Digital")));
        shot(window, QStringLiteral("03-groups-expanded-en"));

        // Group headings are found by object name, which does not depend on the text they show.
        QTest::mouseClick(sidebar->findChild<SidebarRow*>(QStringLiteral("groupShure")), Qt::LeftButton);
        QTRY_VERIFY(!sidebar->row(QStringLiteral("Axient Digital")));
        // The collapsed state is in the settings as soon as the rows have gone, without closing
        // the window first.
        QVERIFY(UserDefaults::standard().boolValue(Sidebar::kShureCollapsedKey));
        QTest::mouseClick(sidebar->findChild<SidebarRow*>(QStringLiteral("groupSennheiser")), Qt::LeftButton);
        QTRY_VERIFY(!sidebar->row(QStringLiteral("EW-DX")));
        // Station rows belong to the Sennheiser group too, so they go together with EW-DX.
        QVERIFY(!sidebar->findChild<SidebarStationRow*>());
        // A collapsed group holding the page on screen is highlighted.
        QVERIFY(sidebar->findChild<SidebarRow*>(QStringLiteral("groupSennheiser"))->isSelected());
        // Being collapsed is not enough for the highlight: this group is closed as well, but the
        // page on screen is Plan's overview, which belongs to the other one.
        QVERIFY(!sidebar->findChild<SidebarRow*>(QStringLiteral("groupShure"))->isSelected());
        shot(window, QStringLiteral("04-groups-collapsed-en"));
    }

    // Each row sets at most one variable. The zoom switch counts by being present, so its empty
    // value already turns the memory off, while the layout switch needs a non-empty value. An
    // unrelated switch leaves the memory on.
    void windowMemoryStopsUnderSelfChecks_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("none") << ""
                              << "" << true;
        QTest::newRow("zoom check, empty value") << "TELLARION_ZOOM_TEST"
                                                 << "" << false;
        QTest::newRow("tinySA check") << "TELLARION_TINYSA_TEST"
                                      << "/tmp/r" << false;
        QTest::newRow("layout check") << "TELLARION_LAYOUT_CHECK"
                                      << "/tmp/r" << false;
        QTest::newRow("layout check, empty value") << "TELLARION_LAYOUT_CHECK"
                                                   << "" << true;
        QTest::newRow("other switch") << "TELLARION_SESSION_TEST"
                                      << "/tmp/r" << true;
    }
    void windowMemoryStopsUnderSelfChecks()
    {
        QFETCH(QString, name);
        QFETCH(QString, value);
        QFETCH(bool, enabled);
        QHash<QString, QString> environment;
        // The "none" row has an empty name and so runs with an empty environment.
        if (!name.isEmpty())
            environment.insert(name, value);
        Environment::setOverride(environment);
        QCOMPARE(MainWindow::windowMemoryEnabled(), enabled);
        // Puts an empty set back so that the switch of this row does not reach windows built
        // later.
        Environment::setOverride(QHash<QString, QString>{});
    }

    // A frame kept from a larger screen (1400 × 860 on a 1200 × 800 one) came back whole, its right and
    // bottom edges with the controls there off the screen.
    void windowFrameIsRememberedAndSettingsOpenAtTheirSize_data()
    {
        QTest::addColumn<bool>("fits");
        QTest::newRow("within the screen") << true;
        QTest::newRow("kept from a larger screen") << false;
    }
    // Leaves a frame and a settings size behind with one window and reads them back with a second.
    // In the row that fits, the size must return exactly; in the other, the result only has to lie
    // within the screen.
    void windowFrameIsRememberedAndSettingsOpenAtTheirSize()
    {
        QFETCH(bool, fits);
        StationManager manager;
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        // Declared outside the block because the second window is compared with it after the first
        // is gone.
        QSize kept;
        {
            MainWindow window(manager);
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            // Takes the larger of the minimum and the screen less a margin, for each side. With
            // 1200 × 800 available and a minimum of 1040 × 680 that is 1140 × 760, which still
            // fits after the shift by 10. The other row adds to the screen's size and gives 1400 ×
            // 860.
            kept = fits ? window.minimumSize().expandedTo(available.size() - QSize(60, 40))
                        : available.size() + QSize(200, 60);
            window.setGeometry(QRect(available.topLeft() + QPoint(10, 10), kept));
            QTRY_COMPARE(window.size(), kept);
            QTRY_VERIFY(UserDefaults::standard().contains(MainWindow::kFrameKey));

            window.showSettings();
            auto* settings = window.findChild<QWidget*>(QStringLiteral("settingsWindow"));
            QVERIFY(settings);
            // The size used when the new profile has no stored one.
            QCOMPARE(settings->size(), QSize(760, 560));
            QVERIFY(settings->findChild<PagePlaceholder*>());
            settings->resize(820, 600);
            // The width is stored during the resize itself, not when the window closes.
            QCOMPARE(UserDefaults::standard().doubleValue(QStringLiteral("settings.windowWidth")), 820.0);
            settings->close();
        }
        MainWindow again(manager);
        // Restores into a window that was never shown, so the geometry read below is what the
        // restore set, without a window manager's changes.
        again.restoreWindowState();
        if (fits)
            QCOMPARE(again.size(), kept);
        QVERIFY2(available.contains(again.frameGeometry()),
                 qPrintable(QStringLiteral("%1,%2 %3×%4")
                                .arg(again.frameGeometry().x())
                                .arg(again.frameGeometry().y())
                                .arg(again.frameGeometry().width())
                                .arg(again.frameGeometry().height())));
        again.showSettings();
        // Both sides come back, although only the width was read from the settings directly.
        QCOMPARE(again.findChild<QWidget*>(QStringLiteral("settingsWindow"))->size(), QSize(820, 600));
    }

    // Each row gives a stored frame, the usable area of its screen, the smallest window size and
    // the expected result. The rows agree on one rule: cut the size to the area but not below the
    // smallest size, then move the frame no further than needed to bring it inside.
    void aRestoredFrameIsFittedToItsScreen_data()
    {
        QTest::addColumn<QRect>("frame");
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QSize>("least");
        QTest::addColumn<QRect>("fitted");
        const QRect screen(0, 0, 1200, 800);
        const QSize least(640, 480);
        QTest::newRow("fits") << QRect(100, 100, 1000, 600) << screen << least << QRect(100, 100, 1000, 600);
        QTest::newRow("kept from a larger screen")
            << QRect(0, 0, 1400, 860) << screen << least << QRect(0, 0, 1200, 800);
        // The right edge would be at 400 + 1000 = 1400, which is 200 past the screen, so x drops
        // to 200. The size stays, and so does y, as 50 + 700 is within 800.
        QTest::newRow("past the right edge")
            << QRect(400, 50, 1000, 700) << screen << least << QRect(200, 50, 1000, 700);
        // The usable area starts at 28, below the bar. The top moves from -20 to 28 and the height
        // stays, since 28 + 600 = 628 ends above 800.
        QTest::newRow("under the top bar")
            << QRect(10, -20, 800, 600) << QRect(0, 28, 1200, 772) << least << QRect(10, 28, 800, 600);
        // Positions are relative to the whole desktop: after the cut to 1200 × 800 the frame moves
        // from x 1900 to this screen's own left edge at 1920, not to 0, and y falls from 100 to 0
        // because no height is left over.
        QTest::newRow("on a second screen")
            << QRect(1900, 100, 1400, 860) << QRect(1920, 0, 1200, 800) << least << QRect(1920, 0, 1200, 800);
        // The smallest width wins over the screen: 1040 is kept though only 1000 is available, and
        // the left edge stays at 0, so the surplus lies on the right. The height can shrink to
        // 700, which is still above 680.
        QTest::newRow("least larger than the screen")
            << QRect(0, 0, 1400, 860) << QRect(0, 0, 1000, 700) << QSize(1040, 680) << QRect(0, 0, 1040, 700);
    }
    void aRestoredFrameIsFittedToItsScreen()
    {
        QFETCH(QRect, frame);
        QFETCH(QRect, available);
        QFETCH(QSize, least);
        QFETCH(QRect, fitted);
        // Works on plain rectangles without a window, so screens that the test machine does not
        // have can be tried too.
        QCOMPARE(MainWindow::fittedFrame(frame, available, least), fitted);
    }

    void settingsShowEveryTabAndCloseFromTheKeyboard_data()
    {
        // Key and modifiers travel through the data table as int and are cast back when the key is
        // sent.
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<double>("scale");
        QTest::newRow("Esc") << int(Qt::Key_Escape) << int(Qt::NoModifier) << 1.0;
        QTest::newRow("Ctrl+W") << int(Qt::Key_W) << int(Qt::ControlModifier) << 1.0;
        QTest::newRow("Esc, 150 %") << int(Qt::Key_Escape) << int(Qt::NoModifier) << 1.5;
    }
    void settingsShowEveryTabAndCloseFromTheKeyboard()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(double, scale);
        SharedInstance<ShellSlots>::reset();
        ShellPages::install();
        // Set before the window is built, so the settings are laid out at this scale from the
        // start.
        UIScaleController::shared().setFactor(scale);
        const auto restore = qScopeGuard([] {
            UIScaleController::shared().setFactor(1.0);
            SharedInstance<ShellSlots>::reset();
        });
        StationManager manager;
        MainWindow window(manager);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.showSettings();
        // A QPointer turns null when its widget is deleted. The last check waits for exactly that,
        // so closing has to delete the settings window and not merely hide it.
        const QPointer<QWidget> settings = window.findChild<QWidget*>(QStringLiteral("settingsWindow"));
        QVERIFY(settings);
        settings->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(settings));
        // The exact default width holds only at 100 %; at 150 % the window may grow, and only the
        // fit of the tabs is checked.
        if (scale == 1.0)
            QCOMPARE(settings->width(), 760); // the default width holds every tab
        QVERIFY(WidgetsQuiet::settle());      // a larger scale widens the window to its tabs
        auto* tabs = settings->findChild<QTabWidget*>(QStringLiteral("settingsTabs"));
        QVERIFY(tabs && tabs->count() >= 8);
        QTabBar* bar = tabs->tabBar();
        // The tab bar keeps its scroll buttons as children even when they aren't needed, so their
        // visibility is checked and not their existence.
        for (const QAbstractButton* arrow : bar->findChildren<QAbstractButton*>())
            QVERIFY2(!arrow->isVisible(), "no scroll arrows");
        for (int i = 0; i < tabs->count(); ++i) {
            // Tab rectangles are in the bar's own coordinates, so one reaching outside the bar's
            // rectangle is cut off. The tab's text is the failure message, to tell which one.
            QVERIFY2(bar->rect().contains(bar->tabRect(i)), qPrintable(tabs->tabText(i)));
            QVERIFY2(!tabs->tabIcon(i).isNull(), qPrintable(tabs->tabText(i)));
        }
        // The row name is part of the file name; otherwise the three rows would overwrite each
        // other's picture.
        shot(*settings, QStringLiteral("settings-tabs-") + QTest::currentDataTag());
        QWidget* focus = QApplication::focusWidget();
        // Sends the key to the focused control when that lies inside the settings, so it has to
        // travel up as a real key press does. With no focus, or focus in the main window, the
        // settings window itself gets it.
        QTest::keyClick(focus && settings->isAncestorOf(focus) ? focus : settings.data(), Qt::Key(key),
                        Qt::KeyboardModifiers(modifiers));
        QTRY_VERIFY(!settings);
    }

    // Flags and sheets are tied both ways: setting a flag opens the sheet before the setter
    // returns, and closing the sheet by hand clears the flag.
    void sheetsFollowTheirFlags()
    {
        StationManager manager;
        MainWindow window(manager);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        manager.setShowNewOffline(true);
        QDialog* sheet = window.rootView()->sheet(ShellSheet::newOffline);
        QVERIFY(sheet);
        QVERIFY(sheet->findChild<PagePlaceholder*>());
        sheet->reject();
        QVERIFY(!manager.showNewOffline());
        // sheet() reports none as soon as the dialog is rejected, so an immediate reopening does
        // not meet the old one.
        QVERIFY(!window.rootView()->sheet(ShellSheet::newOffline));

        const StorePtr plan = addOffline(manager, QStringLiteral("Plan"));
        OfflineSyncRequest first;
        first.source = StationFaces::shared(plan);
        manager.setSyncRequest(first);
        QDialog* firstSheet = window.rootView()->sheet(ShellSheet::offlineSync);
        QVERIFY(firstSheet);
        OfflineSyncRequest second;
        second.source = StationFaces::shared(plan);
        manager.setSyncRequest(second); // replaces the open sheet
        QVERIFY(window.rootView()->sheet(ShellSheet::offlineSync));
        // firstSheet is only compared here and not used, as the replaced dialog may already be
        // deleted.
        QVERIFY(window.rootView()->sheet(ShellSheet::offlineSync) != firstSheet);
        // Both requests have the same source and differ by id. Closing the replaced sheet must not
        // clear the request that replaced it, which this id shows.
        QCOMPARE(manager.syncRequest()->id, second.id);
        manager.setSyncRequest(std::nullopt);
        QVERIFY(!window.rootView()->sheet(ShellSheet::offlineSync));
    }

    /// The feedback centre's flags open and close the two feedback sheets,
    /// and the sidebar's feedback row counts the replies not seen.
    void feedbackSheetsFollowTheCentre()
    {
        FeedbackItem answered;
        answered.id = QStringLiteral("a1");
        answered.token = QStringLiteral("t");
        answered.kind = QStringLiteral("bug");
        answered.text = QStringLiteral("It froze");
        answered.sentAt = *ReferenceSeconds::time(0);
        answered.reply = QStringLiteral("Fixed");
        // A reply together with this false flag is what makes the item count as one unseen reply.
        answered.replySeen = false;
        // Written before the centre is reset, because the new centre takes its items from the
        // settings when it is next asked for.
        UserDefaults::standard().set(FeedbackCenter::key, *FeedbackItems::encode({answered}));
        SharedInstance<FeedbackCenter>::reset();
        FeedbackCenter& center = FeedbackCenter::shared();
        ShellSlots& slots = ShellSlots::shared();
        // The test swaps in two factories of its own instead of installing all pages, and puts
        // this copy back at the end.
        const QHash<ShellSheet, ShellSlots::SheetFactory> before = slots.sheets;
        slots.sheets[ShellSheet::feedback] = [](const ShellContext&, QWidget* parent) -> QDialog* {
            return new FeedbackSheet(FeedbackCenter::shared(), parent);
        };
        slots.sheets[ShellSheet::myFeedback] = [](const ShellContext&, QWidget* parent) -> QDialog* {
            return new MyFeedbackSheet(FeedbackCenter::shared(), parent);
        };
        {
            StationManager manager;
            MainWindow window(manager);
            window.show();
            QTRY_VERIFY(window.rootView()->stationView());
            RootView* root = window.rootView();
            // Counts a missing capsule as 0, so a row that drops its badge and one that shows 0
            // are equal.
            const auto replies = [root]() -> int {
                const auto* count = root->stationView()->sidebar()->findChild<CountCapsule*>(
                    QStringLiteral("feedbackReplies"));
                return count ? count->count() : 0;
            };
            QTRY_COMPARE(replies(), 1);

            root->openFeedback();
            QVERIFY(center.showSend());
            QVERIFY(qobject_cast<FeedbackSheet*>(root->sheet(ShellSheet::feedback)));
            root->sheet(ShellSheet::feedback)->reject();
            // Rejecting the dialog reaches back to the centre and clears the flag that opened it.
            QVERIFY(!center.showSend());

            center.openMine();
            QVERIFY(qobject_cast<MyFeedbackSheet*>(root->sheet(ShellSheet::myFeedback)));
            // Closes the sheet from the centre's side this time, not through the dialog.
            center.setShowMine(false); // however it closes, the replies count as seen
            QTRY_VERIFY(!root->sheet(ShellSheet::myFeedback));
            QCOMPARE(center.unseenReplies(), 0);
            QTRY_COMPARE(replies(), 0);

            // Left open so that the end of the block destroys the window with a sheet still
            // showing; the flag must be cleared on that path too.
            center.openSend();
        }
        // The window took its sheet along.
        QVERIFY(!center.showSend());
        slots.sheets = before;
        // Comes last because "center" refers to the instance dropped here.
        SharedInstance<FeedbackCenter>::reset();
    }

    void sheetHasItsOwnSurfaceBelowTheTitle_data()
    {
        QTest::addColumn<double>("scale");
        QTest::newRow("100 %") << 1.0;
        QTest::newRow("150 %") << 1.5;
    }

    // Checks that a sheet is a panel inside the window: placed below the title, opaque, and with
    // the page behind it out of reach until it closes.
    void sheetHasItsOwnSurfaceBelowTheTitle()
    {
        QFETCH(double, scale);
        UIScaleController::shared().setFactor(scale);
        StationManager manager;
        MainWindow window(manager);
        // At least 1100 × 720, or the window's minimum where that is larger, as it can be at 150
        // %.
        window.resize(window.minimumSize().expandedTo(QSize(1100, 720)));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_VERIFY(window.rootView()->stationView());
        manager.setSection(AppSection::overview);
        QTRY_COMPARE(window.rootView()->stationView()->detail()->pageKey(), QStringLiteral("connect"));
        RootView* root = window.rootView();
        root->openFeedback();
        QDialog* sheet = root->sheet(ShellSheet::feedback);
        QVERIFY(sheet);
        QVERIFY(!sheet->isWindow()); // drawn inside the window, over a backdrop
        QTRY_VERIFY(sheet->isVisible());
        QVERIFY(WidgetsQuiet::settle());
        shot(window, QStringLiteral("sheet-%1").arg(qRound(scale * 100)));

        // The sheet's rectangle in the root view's coordinates, so that it can be compared with
        // the title and used to cut out the picture below.
        const QRect panel(sheet->mapTo(root, QPoint()), sheet->size());
        QVERIFY(root->rect().contains(panel));
        // At a larger scale, buttons could be pushed past the sheet's edge; each is mapped into
        // the sheet and must lie fully inside.
        for (const QAbstractButton* button : sheet->findChildren<QAbstractButton*>())
            QVERIFY(sheet->rect().contains(QRect(button->mapTo(sheet, QPoint()), button->size())));
        const auto* title = root->findChild<QLabel*>(QStringLiteral("navigationTitle"));
        QVERIFY(title && title->isVisible());
        QVERIFY(panel.top() >= title->mapTo(root, QPoint(0, title->height())).y());

        // Nothing of the page shows through: the window shows the sheet's own pixels there.
        const QImage shown = root->grab(panel).toImage().convertToFormat(QImage::Format_RGB32);
        // Both pictures are brought to the same pixel format, as images of different formats could
        // differ without a visible difference. A see-through sheet would show page pixels in the
        // first picture and not in the second.
        const QImage own = sheet->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shown, own);
        // The backdrop covers the page and takes its clicks; the page takes no keys.
        const QPoint beside(panel.left() / 2, panel.center().y());
        // The point lies halfway between the window's left edge and the sheet, at the sheet's
        // middle height: a sheet starting at x 300 gives x 150. What is found there is what a
        // click would meet.
        QWidget* hit = root->childAt(beside);
        QVERIFY(hit && hit->objectName() == QStringLiteral("sheetOverlay"));
        QVERIFY(!root->stationView()->isEnabled());

        sheet->reject();
        // Polled, as the backdrop may leave a little after the sheet is rejected.
        QTRY_VERIFY(!root->findChild<QWidget*>(QStringLiteral("sheetOverlay")));
        QVERIFY(root->stationView()->isEnabled());
        UIScaleController::shared().setFactor(1.0);
    }

    // Measures the font of five widgets from different parts of the window at 100 % and at 150 %,
    // with the window open during the change, and expects the sizes to grow in step.
    void interfaceScaleReachesEveryText()
    {
        UIScaleController::shared().setFactor(1.0);
        StationManager manager;
        MainWindow window(manager);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_VERIFY(window.rootView()->stationView());
        manager.setSection(AppSection::overview);
        QTRY_COMPARE(window.rootView()->stationView()->detail()->pageKey(), QStringLiteral("connect"));
        QVERIFY(WidgetsQuiet::settle()); // the sidebar's rebuild
        window.rootView()->openFeedback();
        QDialog* sheet = window.rootView()->sheet(ShellSheet::feedback);
        QVERIFY(sheet);
        // Looked up again after the change: the sidebar rebuilds its rows.
        const auto find = [&] {
            Sidebar* sidebar = window.rootView()->stationView()->sidebar();
            // The order is part of the contract: sizes of the two rounds are matched by index. The
            // sheet is not looked up again, so it has to survive the scale change.
            return QList<QPair<QString, QWidget*>>{
                {"section heading", sidebar->findChild<SidebarHeading*>()},
                {"connect link", sidebar->findChild<QWidget*>(QStringLiteral("connectLink"))},
                {"turn on a system", sidebar->findChild<QWidget*>(QStringLiteral("turnOnMenu"))},
                {"header title", window.findChild<QWidget*>(QStringLiteral("navigationTitle"))},
                {"sheet button", sheet->findChild<QAbstractButton*>()},
            };
        };
        const QList<QPair<QString, QWidget*>> texts = find();
        QList<double> at100;
        for (const auto& [name, widget] : texts) {
            QVERIFY2(widget, qPrintable(name));
            at100 << widget->font().pointSizeF();
            // Never below the smallest text size.
            QVERIFY2(at100.last() >= UIScale::kMinTextPoints - 0.01, qPrintable(name));
        }
        UIScaleController::shared().setFactor(1.5);
        QVERIFY(WidgetsQuiet::settle());
        const QList<QPair<QString, QWidget*>> scaled = find();
        for (qsizetype i = 0; i < scaled.size(); ++i) {
            QVERIFY2(scaled.at(i).second, qPrintable(scaled.at(i).first));
            const double ratio = scaled.at(i).second->font().pointSizeF() / at100.at(i);
            // The tolerance allows for rounding to whole points: 11 pt should become 16.5, and 16
            // gives 1.45 and 17 gives 1.55, both within 0.08. A text left unscaled gives 1.0 and
            // fails.
            QVERIFY2(qAbs(ratio - 1.5) < 0.08,
                     qPrintable(scaled.at(i).first + QStringLiteral(": ") + QString::number(ratio)));
        }
        UIScaleController::shared().setFactor(1.0);
    }

    void estonianWindow()
    {
        // Replaces the English profile from init() before the manager and the window are built, so
        // they start in Estonian instead of being switched to it.
        fresh(QStringLiteral("et"));
        StationManager manager;
        OtherSystems::shared().setEnabled(true, OtherSystemKind::d6000);
        MainWindow window(manager);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_VERIFY(window.rootView()->stationView());
        // Used only while the empty tab is on screen. After the offline station is added, the
        // sidebar is reached through the root view again.
        Sidebar* sidebar = window.rootView()->stationView()->sidebar();
        QTRY_VERIFY(sidebar->row(QStringLiteral("Avaleht")));
        shot(window, QStringLiteral("05-empty-start-et"));
        addOffline(manager, QStringLiteral("Lava plaan"));
        manager.setSection(AppSection::audioIO);
        QTRY_COMPARE(window.rootView()->stationView()->detail()->pageKey(),
                     QStringLiteral("station.audioIO"));
        auto* placeholder =
            qobject_cast<PagePlaceholder*>(window.rootView()->stationView()->detail()->page());
        QVERIFY(placeholder);
        QCOMPARE(placeholder->findChild<QLabel*>(QStringLiteral("notAvailable"))->text(),
                 QStringLiteral("Pole veel saadaval"));
        shot(window, QStringLiteral("06-offline-station-et"));

        // The whole window follows a language change at once.
        AppSettings::shared().setLanguage(AppLanguage::en);
        // The view itself is part of the polled condition, because a language change may rebuild
        // it and leave none for a moment.
        QTRY_VERIFY(window.rootView()->stationView() &&
                    window.rootView()->stationView()->sidebar()->row(QStringLiteral("Home")));
    }
};

// Supplies main() with a QApplication, which the widgets need, and runs the slots in the order of
// their declaration. The moc file is included after it because the Q_OBJECT class is declared in a
// source file and not in a header.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
