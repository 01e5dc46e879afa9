// The maintenance windows over a main window, the reset page's typed-name
// confirmation and finished run, the new-station chooser's ways out, and
// each window reworded in place by a switch of the language.

#include "fakes/FakeServiceBrowser.h"
#include "foundation/settings/AppLanguage.h"
#include "platform/Clock.h"
#include "platform/SharedInstance.h"
#include "platform/UserDefaults.h"
#include "records/session/SessionPrompts.h"
#include "support/LanguageHalves.h"
#include "support/LoopbackQuiet.h"
#include "support/MemoryStationKit.h"
#include "support/OfflineStoreKit.h"
#include "support/PromptWindow.h"
#include "support/StoreTestEnvironment.h"
#include "support/TestStore.h"
#include "support/WidgetsQuiet.h"
#include "ui/kit/chrome/SheetOverlay.h"
#include "ui/kit/controls/AlertNotice.h"
#include "ui/kit/controls/FilePanel.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/shell/LanguageRelay.h"
#include "ui/zadezavu/maintenance/AppSheetPresenter.h"
#include "ui/zadezavu/maintenance/BackupBrowserView.h"
#include "ui/zadezavu/maintenance/BaseStationResetView.h"
#include "ui/zadezavu/maintenance/FactoryResetInfoView.h"
#include "ui/zadezavu/maintenance/NewStationChoiceView.h"
#include "zadezavu/maintenance/BaseStationReset.h"
#include "zadezavu/records/LogEntry.h"
#include "zadezavu/setup/SetupFile.h"
#include "zadezavu/stations/StationDiscovery.h"
#include "zadezavu/store/StationFaces.h"
#include "zadezavu/store/StationFacts.h"
#include "zadezavu/store/StationIdentity.h"
#include "zadezavu/store/StationSetup.h"
#include "zadezavu/store/StationState.h"
#include "zadezavu/store/StationWrites.h"
#include "zadezavu/store/WriteTab.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSet>
#include <QStackedWidget>
#include <QTest>

namespace {

/// Both halves of every pair of words chosen from while a test listens.
/// The words of `window`, shown or not yet, in `language` alone.
QStringList wordsOnlyOf(AppLanguage language, QWidget& window)
{
    // An empty list means that no word of this language is left in the window. The reword test
    // relies on both outcomes: empty for the language left behind, not empty for the one switched
    // to.
    return LanguageHalves::wordsOf(LanguageHalves::words(&window, true),
                                   LanguageHalves::shared().only(language));
}

/// What the user typed, chose and where the window is: each field's text, each
/// check's state and each stack's page, by the widget's name.
QStringList choicesIn(const QWidget& window)
{
    // Entries follow the order of findChildren, so two snapshots are equal only if the widgets
    // also kept their order. A ticked box named unpairAll gives "unpairAll=1", and a stack on its
    // second page gives "stack=1". Labels and plain push buttons are left out because their text
    // is expected to change with the language.
    QStringList out;
    for (const QWidget* widget : window.findChildren<QWidget*>()) {
        const QString name = widget->objectName();
        if (const auto* field = qobject_cast<const QLineEdit*>(widget))
            out << name + u'=' + field->text();
        else if (const auto* button = qobject_cast<const QAbstractButton*>(widget);
                 button && button->isCheckable())
            out << name + u'=' + (button->isChecked() ? u'1' : u'0');
        else if (const auto* stack = qobject_cast<const QStackedWidget*>(widget))
            out << QStringLiteral("stack=%1").arg(stack->currentIndex());
    }
    return out;
}

} // namespace

// Tests of the maintenance windows and pages, each over a store of its own. The open windows, the
// notice shower, the file chooser and the scale factor are reached through static calls and
// outlive a single test, so cleanup puts them back. Most tests find widgets by object name, so
// renaming one in a view breaks the lookup here.
class TestMaintenanceViews : public QObject
{
    Q_OBJECT

    std::unique_ptr<StoreTestEnvironment> m_env;

private Q_SLOTS:
    void init() { m_env = std::make_unique<StoreTestEnvironment>(); }
    void cleanup()
    {
        // Both hooks may hold references to locals of the test that set them, so they are emptied
        // first. This belongs here and not only in the tests, because a failed QVERIFY or QCOMPARE
        // returns at once and skips the rest of its test.
        AlertNotice::setShower({});
        FilePanel::setChooser({});
        // An ordinary close is ignored by these windows, as the first test shows, so leftovers are
        // closed the way their view would do it.
        for (MaintenanceWindow* window : AppSheetPresenter::openSheets())
            window->closeFromView();
        // qWait also delivers deferred deletes, so widgets given up with deleteLater are destroyed
        // while the environment still stands. Resetting the environment first would turn that
        // order round.
        QTest::qWait(1);
        UIScaleController::shared().setFactor(1.0);
        m_env.reset();
    }

    void windowsHangFromTheMainWindowAndCloseOnlyFromTheirView()
    {
        auto kit = std::make_shared<OfflineStoreKit>();
        // The aliasing constructor: the pointer leads to the store but shares ownership of the
        // whole kit. Whoever keeps a copy of it keeps the kit alive, and with it everything the
        // store is built on.
        const std::shared_ptr<ZadezavuStore> store(kit, &TestStore::whole(kit->store));
        // This has to run before the main window below is created. After main.show() there would
        // be a window to hang from, and the call would no longer be refused.
        QVERIFY(!AppSheetPresenter::present(WriteTab::of(store),
                                            [](MaintenanceWindow&, AppSheetPresenter::Close) {
                                                return new QWidget;
                                            })); // no window to hang from: nothing is built
        QMainWindow main;
        main.show();
        AppSheetPresenter::showReset(WriteTab::of(store), {});
        AppSheetPresenter::showNewStation(WriteTab::of(store));
        // A copy of the list in order of opening: the reset window first, the chooser last. It
        // does not shrink as windows close, so once the first has closed only last() may still be
        // used.
        const QList<MaintenanceWindow*> open = AppSheetPresenter::openSheets();
        QCOMPARE(open.size(), 2);
        QCOMPARE(open.first()->parentWidget(), &main);
        QVERIFY(open.first()->windowModality() == Qt::WindowModal);
        open.first()->close(); // the window manager's close does nothing
        QVERIFY(open.first()->isVisible());
        open.first()->findChild<QPushButton*>("cancel")->click();
        // Closing may finish on a later turn of the event loop, so the list is polled. Comparing
        // it with the chooser alone also shows that cancelling one window leaves the other open.
        QTRY_COMPARE(AppSheetPresenter::openSheets(), QList<MaintenanceWindow*>{open.last()});
        open.last()->reject(); // Esc on the chooser keeps the settings: it closes
        QTRY_VERIFY(AppSheetPresenter::openSheets().isEmpty());
    }

    void theResetPageConfirmsByNameAndEndsOnClose()
    {
        auto kit = std::make_shared<OfflineStoreKit>();
        const std::shared_ptr<ZadezavuStore> store(kit, &TestStore::whole(kit->store));
        int closed = 0;
        BaseStationResetView page(WriteTab::of(store), [&] { ++closed; }, {});
        page.show();
        auto* reset = page.findChild<QPushButton*>("reset");
        auto* reason = page.findChild<QLabel*>("reason");
        QVERIFY(!reset->isEnabled());
        QCOMPARE(reason->text(), QStringLiteral("Type the base station name to confirm"));
        // The name is typed in lower case with blanks around it, and the page still accepts it.
        // The comparison therefore ignores case and outer blanks: for a station called "Main
        // Hall", "  main hall " would confirm.
        page.findChild<QLineEdit*>("typedName")
            ->setText("  " + StationIdentity::displayName(*StationFaces::read(store)).toLower() + " ");
        QVERIFY(reset->isEnabled());
        QVERIFY(page.findChild<QLabel*>("nameMatches")->isVisible());
        // Renaming adds a second condition to the one already met. The typed name still matches,
        // so the reason now speaks of the new name, and three blanks count as an empty one.
        page.findChild<QCheckBox*>("rename")->setChecked(true);
        page.findChild<QLineEdit*>("newName")->setText("   ");
        QVERIFY(!reset->isEnabled());
        QCOMPARE(reason->text(), QStringLiteral("The new name is empty"));
        page.findChild<QLineEdit*>("newName")->setText("Stage Right");

        reset->click();
        // The run goes on after the click returns, so its end is polled. The log, the stored name
        // and the buttons are read only after that, since they would otherwise be checked halfway
        // through.
        QTRY_VERIFY(page.resetter().finished());
        QCOMPARE(page.resetter().log().last().text, QStringLiteral("Done – all steps succeeded."));
        QCOMPARE(StationFacts::baseStationName(*StationFaces::read(store)), QStringLiteral("Stage Right"));
        QVERIFY(page.findChild<QPushButton*>("close")->isVisible());
        QVERIFY(!reset->isVisible());
        QVERIFY(page.findChild<QPushButton*>("showBackup")->isVisible());
        // cancel() is called directly, as a key press would reach it. The counter has to stay at 0
        // here and reach 1 only through the close button, which shows that the callback runs
        // exactly once.
        page.cancel(); // Esc after the run: only Close ends it
        QCOMPARE(closed, 0);
        page.findChild<QPushButton*>("close")->click();
        QCOMPARE(closed, 1);

        // Declared before the view that uses its store, so it is destroyed after that view. A
        // store that was never fed or connected gives the reason checked below.
        TestStore disconnectedHolder;

        StationRead& disconnected = *disconnectedHolder;
        BaseStationResetView idle(WriteTab::of(TestStore::borrow(disconnected)), [] {}, {});
        QCOMPARE(idle.findChild<QLabel*>("reason")->text(),
                 QStringLiteral("The base station is not connected"));
    }

    void theChooserKeepsStartsCleanOrLoads()
    {
        auto kit = std::make_shared<OfflineStoreKit>();
        const std::shared_ptr<ZadezavuStore> store(kit, &TestStore::whole(kit->store));
        QMainWindow main;
        main.show();
        AppSheetPresenter::showNewStation(WriteTab::of(store));
        // value(0) yields a null pointer for an empty list, where first() would assert, so a
        // window that failed to open is reported by the next check.
        MaintenanceWindow* window = AppSheetPresenter::openSheets().value(0);
        QVERIFY(window);
        auto* chooser = window->findChild<NewStationChoiceView*>();
        QCOMPARE(window->findChild<QLabel*>("rfChannels")->text(),
                 QStringLiteral("RF 1: 520.000 MHz (6 MHz) · RF 2: 560.000 MHz (6 MHz)"));

        // Load a file, then cancel the panel: the chooser stays on that choice.
        const FilePanel::Chooser before =
            FilePanel::setChooser([](QWidget*, const FilePanel&) { return QStringList{}; });
        // The choices are numbers: 0 keeps the settings, 1 starts clean and 2 loads a file.
        // setChoice only selects, and proceed acts on the selection.
        chooser->setChoice(2);
        chooser->proceed();
        FilePanel::setChooser(before);
        QCOMPARE(chooser->choice(), 2);
        QCOMPARE(AppSheetPresenter::openSheets().size(), 1);

        // Start clean: the reset page with its checkbox, and back.
        chooser->setChoice(1);
        chooser->proceed();
        // The reset page is looked up inside the chooser's own window: starting clean turns a page
        // there and opens no second window. That is why going back can show the same chooser with
        // its choice intact.
        auto* page = window->findChild<BaseStationResetView*>();
        QVERIFY(page && page->isVisible());
        // Starting clean preselects the device settings but leaves the RF channels out, so the
        // channels are kept unless the user adds them.
        QVERIFY(page->options().deviceSettings && !page->options().rfChannels);
        QCOMPARE(page->findChild<QLabel*>("title")->text(), QStringLiteral("Start clean"));
        // On this route the acknowledgement box alone enables the reset button. No station name is
        // typed, unlike on the page opened by showReset.
        page->findChild<QCheckBox*>("acknowledged")->setChecked(true);
        QVERIFY(page->findChild<QPushButton*>("reset")->isEnabled());
        page->findChild<QPushButton*>("back")->click();
        QTRY_VERIFY(chooser->isVisible());
        QCOMPARE(chooser->choice(), 1);

        chooser->setChoice(0);
        chooser->proceed();
        QTRY_VERIFY(AppSheetPresenter::openSheets().isEmpty());
    }
    void theBackupBrowserListsTheFolderAndLoadsSetups()
    {
        auto kit = std::make_shared<OfflineStoreKit>();
        const std::shared_ptr<ZadezavuStore> store(kit, &TestStore::whole(kit->store));
        const QString folder = BaseStationReset::backupDirectory();
        {
            // The block ends this view before the folder is made, so the listing checked further
            // down comes from a view built afterwards.
            BackupBrowserView empty(WriteTab::of(store), [] {});
            QVERIFY(empty.files().isEmpty()); // no folder yet
            // The view is never shown, so isVisible() would be false for every child. isHidden()
            // tells whether the label itself was hidden. A missing folder counts as an empty list,
            // not as an error.
            QVERIFY(!empty.findChild<QLabel*>("empty")->isHidden());
            QVERIFY(empty.findChild<QLabel*>("error")->isHidden());
        }
        // The second path creates a directory whose name ends like a setup file. It passes the
        // filter by name and is listed, and only loading it fails.
        QVERIFY(QDir().mkpath(folder + "/sub") && QDir().mkpath(folder + "/d.json"));
        const QByteArray setup = *StationSetup::exportSetup(kit->store);
        const QString own =
            BaseStationReset::safeFileName(StationIdentity::displayName(*StationFaces::read(store)));
        // The names probe the filter. The extension counts in any case, so "a.JSON" is listed.
        // Only the last extension counts, so "c.json.bak" is not. Subfolders are not searched, so
        // "sub/e.json" is missing. The content is not judged yet, so "x.json" appears although it
        // is no setup.
        for (const auto& [name, bytes] :
             QList<std::pair<QString, QByteArray>>{{"a.JSON", setup},
                                                   {"b.Zadezavu", setup},
                                                   {"c.json.bak", setup},
                                                   {"sub/e.json", setup},
                                                   {"x.json", R"({"hello":1})"},
                                                   {own + "-2025-01-31_101500.json", setup},
                                                   {own + "over-2025-01-31_101500.json", setup}}) {
            // The file object lives for one pass, and its destructor flushes and closes it, so
            // every file is complete before the view reads the folder.
            QFile file(folder + u'/' + name);
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
        }
        BackupBrowserView view(WriteTab::of(store), [] {});
        QStringList names;
        for (const QString& path : view.files())
            names << QFileInfo(path).fileName();
        // Sorting makes the check independent of the order the view chose. The comparison goes by
        // character code: '-' comes before 'o', which puts the station's dated backup ahead of the
        // one with "over" in its name.
        names.sort();
        QCOMPARE(names, (QStringList{own + "-2025-01-31_101500.json", own + "over-2025-01-31_101500.json",
                                     "a.JSON", "b.Zadezavu", "d.json", "x.json"}));
        // Semibold marks the backups of this very station. The file with "over" after the
        // station's name begins with the same characters, so a test of the prefix alone would mark
        // it too; the date has to follow the name directly. The label shows the name without its
        // extension.
        QStringList semibold;
        for (const QLabel* label : view.findChildren<QLabel*>("name"))
            if (label->font().weight() == QFont::DemiBold)
                semibold << label->text();
        QCOMPARE(semibold, QStringList{own + "-2025-01-31_101500"});

        view.load(folder + "/x.json");
        QCOMPARE(view.error(), std::optional<QString>("This file is not a Corvaneth Air setup."));
        view.load(folder + "/d.json");
        QVERIFY(view.error());
        // Loaded after two failures on purpose: a good file must also clear the error the previous
        // one left.
        view.load(folder + "/a.JSON");
        QVERIFY(!view.error());
        QTRY_VERIFY(view.findChild<QDialog*>("loadSetupSheet"));

        TestStore disconnectedHolder;

        StationRead& disconnected = *disconnectedHolder;
        BackupBrowserView idle(WriteTab::of(TestStore::borrow(disconnected)), [] {});
        QVERIFY(!idle.findChild<QPushButton*>("load")->isEnabled());
        QVERIFY(!idle.findChild<QPushButton*>("choose")->isEnabled());
    }

    // "Choose another file…" does not wait in its panel: a file that is no
    // setup is a notice over the view and opens nothing, a setup opens the
    // load sheet, and a view that goes while the panel is up takes it along.
    void chooseAnotherFileDoesNotWait()
    {
        auto kit = std::make_shared<OfflineStoreKit>();
        const std::shared_ptr<ZadezavuStore> store(kit, &TestStore::whole(kit->store));
        const QString folder = m_env->profile().path();
        QFile foreign(folder + "/x.json");
        QVERIFY(foreign.open(QIODevice::WriteOnly) && foreign.write(R"({"hello":1})") > 0);
        // The file object lives until the end of the test and QFile buffers what is written, so
        // without this close the view could read an empty file.
        foreign.close();
        QFile setup(folder + "/a.json");
        const QByteArray bytes = *StationSetup::exportSetup(kit->store);
        QVERIFY(setup.open(QIODevice::WriteOnly) && setup.write(bytes) == bytes.size());
        setup.close();
        PromptWindow window;
        auto* view = window.hold(new BackupBrowserView(WriteTab::of(store), [] {}));
        QVERIFY(window.expose());
        QList<AlertNotice> notices;
        AlertNotice::setShower([&notices](QWidget*, const AlertNotice& notice) { notices << notice; });
        // The chooser reads this variable through a reference, so assigning another path decides
        // what the next click picks without installing a new chooser.
        QString chosen = folder + "/x.json";
        FilePanel::setChooser([&chosen](QWidget*, const FilePanel&) { return QStringList{chosen}; });
        auto* choose = view->findChild<QPushButton*>("choose");
        choose->click();
        QCOMPARE(notices.size(), 1);
        QCOMPARE(notices.first().title, SetupFile::Problem::foreignJSON().title());
        QVERIFY(!window.findChild<QDialog*>("loadSetupSheet"));
        chosen = folder + "/a.json";
        choose->click();
        // Still one notice, the one from the foreign file: loading a real setup must not add
        // another.
        QCOMPARE(notices.size(), 1);
        QTRY_VERIFY(window.findChild<QDialog*>("loadSetupSheet"));
        window.findChild<QDialog*>("loadSetupSheet")->reject();

        // With the hook empty the button opens a real file dialog. The click has to return while
        // that dialog is still up; if it waited inside for an answer, the test would not get past
        // this line.
        FilePanel::setChooser({});
        choose->click();
        // A guarded pointer, because deleting the view may destroy the dialog or only hide it. The
        // last check accepts either, and a raw pointer could not be asked after the first.
        const QPointer<QFileDialog> panel = window.findChild<QFileDialog*>();
        QVERIFY(panel && panel->isVisible());
        delete view;
        QTRY_VERIFY(!panel || !panel->isVisible());
    }

    void theRestoreSheetShowsItsButtonsInItsWindow_data()
    {
        QTest::addColumn<double>("scale");
        QTest::newRow("100 %") << 1.0;
        QTest::newRow("150 %") << 1.5;
    }
    void theRestoreSheetShowsItsButtonsInItsWindow()
    {
        QFETCH(double, scale);
        UIScaleController::shared().install();
        // Set before any window exists, so the windows are built at this scale and not switched to
        // it.
        UIScaleController::shared().setFactor(scale);
        auto kit = std::make_shared<OfflineStoreKit>();
        const std::shared_ptr<ZadezavuStore> store(kit, &TestStore::whole(kit->store));
        const QString path = BaseStationReset::backupDirectory() + QStringLiteral("/backup.json");
        QVERIFY(QDir().mkpath(BaseStationReset::backupDirectory()));
        {
            // The block closes the file, and so flushes it, before the view loads it.
            QFile file(path);
            const QByteArray setup = *StationSetup::exportSetup(kit->store);
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write(setup) == setup.size());
        }
        QMainWindow main;
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        AppSheetPresenter::showBackups(WriteTab::of(store));
        QCOMPARE(AppSheetPresenter::openSheets().size(), 1);
        MaintenanceWindow* window = AppSheetPresenter::openSheets().first();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        // Taken before the sheet opens: the window may grow to make room for it, and the last
        // check wants this size back.
        const QSize before = window->size();
        window->findChild<BackupBrowserView*>()->load(path);
        QDialog* sheet = nullptr;
        // The assignment inside the polled condition keeps the sheet found by the last look; the
        // inner parentheses mark it as intended.
        QTRY_VERIFY((sheet = window->findChild<QDialog*>(QStringLiteral("loadSetupSheet"))));
        // The buttons that do not fit, named, or none once the window has taken its
        // new size (on a later turn); what can be seen of the window is the part on its screen.
        const auto unfit = [window, sheet] {
            // Everything is compared in global coordinates, since the window, the sheet and the
            // buttons each have an origin of their own.
            const QRect seen = QRect(window->mapToGlobal(QPoint()), window->size())
                                   .intersected(window->screen()->availableGeometry());
            const QRect panel(sheet->mapToGlobal(QPoint()), sheet->size());
            QStringList out;
            int shown = 0;
            for (const char* name : {"cancel", "apply", "close"}) {
                const auto* button = sheet->findChild<QPushButton*>(QLatin1String(name));
                // Asks whether the button is shown within the sheet, so one that the sheet hides
                // in its present state is passed over.
                if (!button->isVisibleTo(sheet))
                    continue;
                ++shown;
                const QRect place(button->mapToGlobal(QPoint()), button->size());
                // Lying inside both rectangles is not enough: a layout short of room can squeeze a
                // button until its text is cut, so its width is also held against its size hint.
                if (!seen.contains(place) || !panel.contains(place) ||
                    button->width() < button->sizeHint().width())
                    out << QLatin1String(name);
            }
            // Without this count a sheet that hid all three buttons would leave the list empty and
            // pass.
            if (shown < 2)
                out << QStringLiteral("fewer than two buttons shown");
            return out;
        };
        QTRY_COMPARE(unfit(), QStringList());
        sheet->reject();
        QTRY_COMPARE(window->size(), before); // the window gives the room back
    }

    void theWindowsRewordInPlaceOnASwitchKeepingWhatIsChosen_data()
    {
        QTest::addColumn<QString>("window");
        QTest::newRow("reset, typed name and a step chosen") << "reset";
        QTest::newRow("new station, a file chosen") << "new station";
        QTest::newRow("new station, start clean acknowledged") << "start clean";
        QTest::newRow("backups, a file that is no setup") << "backups";
        QTest::newRow("factory reset, a backup saved") << "factory";
    }
    void theWindowsRewordInPlaceOnASwitchKeepingWhatIsChosen()
    {
        QFETCH(QString, window);
        auto kit = std::make_shared<OfflineStoreKit>();
        const std::shared_ptr<ZadezavuStore> store(kit, &TestStore::whole(kit->store));
        const WriteTab tab = WriteTab::of(store);
        LanguageRelay::install();
        // English is set before the listening starts and before any window is built, so the first
        // switch below, to Estonian, is a real change.
        UserDefaults::standard().set(QStringLiteral("language"), QStringLiteral("en"));
        // Has to be a named object made before the windows: it listens for as long as it lives,
        // and words chosen before it exists are not heard.
        const LanguageHalves::Listening listening;
        QMainWindow main;
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        const QString folder = BaseStationReset::backupDirectory();
        if (window == u"reset") {
            AppSheetPresenter::showReset(tab, {});
        } else if (window == u"backups") {
            QVERIFY(QDir().mkpath(folder));
            QFile file(folder + "/x.json");
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write(R"({"hello":1})") > 0);
            file.close();
            AppSheetPresenter::showBackups(tab);
        } else if (window == u"factory") {
            AppSheetPresenter::showFactoryInfo(tab);
        } else {
            // Serves both the "new station" and the "start clean" rows, which part only when their
            // choice is made below.
            AppSheetPresenter::showNewStation(tab);
        }
        QCOMPARE(AppSheetPresenter::openSheets().size(), 1);
        MaintenanceWindow* sheet = AppSheetPresenter::openSheets().first();
        if (window == u"reset") {
            sheet->findChild<QLineEdit*>("typedName")->setText("Typed");
            sheet->findChild<QCheckBox*>("unpairAll")->setChecked(true);
        } else if (window == u"new station") {
            sheet->findChild<NewStationChoiceView*>()->setChoice(2);
        } else if (window == u"start clean") {
            sheet->findChild<NewStationChoiceView*>()->setChoice(1);
            sheet->findChild<NewStationChoiceView*>()->proceed();
            sheet->findChild<QCheckBox*>("acknowledged")->setChecked(true);
        } else if (window == u"backups") {
            // The failed load leaves its error on show, so the switch must also reword a message
            // that was made earlier. The saved backup's status does the same for the factory reset
            // window.
            sheet->findChild<BackupBrowserView*>()->load(folder + "/x.json");
        } else {
            sheet->findChild<FactoryResetInfoView*>()->saveBackup();
        }
        // Guards the comparisons that follow: had no words been heard, the search for leftovers
        // would find nothing in either language and pass for no reason.
        QVERIFY(LanguageHalves::shared().heardAny());
        QCOMPARE(wordsOnlyOf(AppLanguage::et, *sheet), QStringList());
        const QStringList chosen = choicesIn(*sheet);

        // There and back again: English to Estonian, then Estonian to English. The second round
        // catches a window that can be reworded only once.
        for (const auto& [to, from] :
             {std::pair{AppLanguage::et, AppLanguage::en}, std::pair{AppLanguage::en, AppLanguage::et}}) {
            UserDefaults::standard().set(QStringLiteral("language"),
                                         to == AppLanguage::et ? QStringLiteral("et") : QStringLiteral("en"));
            // The same window, reworded: not one of its words is left in the other language.
            QTRY_COMPARE(wordsOnlyOf(from, *sheet).join(u'|'), QString());
            // The same pointer must be the only open window, which rules out closing it and
            // opening a new one in the other language.
            QCOMPARE(AppSheetPresenter::openSheets(), QList<MaintenanceWindow*>{sheet});
            // A window emptied of its words would also hold none of the old language, so some of
            // the new ones must be there.
            QVERIFY(!wordsOnlyOf(to, *sheet).isEmpty());
            QCOMPARE(choicesIn(*sheet), chosen);
        }
    }

    void factoryResetFindsTheStationAgain()
    {
        // cleanup resets this pointer once more, which does nothing on an empty one.
        m_env.reset(); // the kit brings its own
        MemoryStationKit kit;
        QVERIFY(kit.connect());
        // The prober below answers with this same serial number, which marks the station it
        // reports as the one that was reset.
        TestStore::ingest(kit.store, "/api/device/identity", JSONValue::object({{"serial", "ABC123"}}));
        FakeServiceBrowser browser;
        auto discovery = std::make_unique<StationDiscovery>(&browser);
        discovery->setTargetSource([] { return QStringList{"127.0.0.2"}; });
        // The lambda captures nothing and takes its strings by value, so the coroutine holds its
        // own copies. It answers at once, without suspending.
        discovery->setProber(
            [](QString ip, QString source, bool) -> QCoro::Task<std::optional<DiscoveredStation>> {
                DiscoveredStation found;
                found.id = ip;
                found.ip = ip;
                found.serial = QStringLiteral("ABC123");
                found.source = source;
                co_return found;
            });
        SharedInstance<StationDiscovery>::install(std::move(discovery));
        int closed = 0;
        FactoryResetInfoView view(WriteTab::of(TestStore::borrow(kit.store)), [&] { ++closed; });
        QCOMPARE(view.findChild<QLabel*>("subtitle")->text(),
                 StationIdentity::displayName(kit.store) + " · SN ABC123");
        view.saveBackup();
        QVERIFY(view.status()->startsWith("Backup saved: " + BaseStationReset::backupDirectory()));

        view.findAgain();
        // Found at one of the search's looks, each a step of the clock.
        const std::optional<QString> found("Found at 127.0.0.2. Enter the new password.");
        // The clock is the test's own, so no real time is waited for. Each pass advances it by one
        // poll interval and lets the resulting work finish. The timeout bounds the loop, and if
        // the station is never found the comparison after it reports the status that was reached.
        for (qint64 waited = 0; view.status() != found && waited < StationDiscovery::kFindTimeoutMs;
             waited += StationDiscovery::kFindPollMs) {
            kit.env.clock().advance(StationDiscovery::kFindPollMs);
            QVERIFY(WidgetsQuiet::settle());
        }
        QCOMPARE(view.status(), found);
        // Then the window waits 1.5 s before it closes.
        kit.env.clock().advance(1499);
        QVERIFY(WidgetsQuiet::settle());
        QCOMPARE(closed, 0);
        // The boundary is tested from both sides: at 1499 ms the window is still open, and one
        // more millisecond completes the 1500. The loop above stops at the step that found the
        // station, so the wait is counted from there.
        kit.env.clock().advance(1);
        QVERIFY(WidgetsQuiet::settle());
        QCOMPARE(closed, 1);
        // The address found is only offered for the next login. The station is not connected yet,
        // because the new password still has to be entered.
        QCOMPARE(TestStore::connection(kit.store).prefillHost(), QStringLiteral("127.0.0.2"));
        QVERIFY(TestStore::connection(kit.store).state().kind() != StationState::ConnectionState::connected);
        // The shared discovery holds a pointer to the local browser, so it is dropped here, before
        // the browser goes out of scope.
        SharedInstance<StationDiscovery>::reset();

        OfflineStoreKit offline;
        FactoryResetInfoView disabled(WriteTab::of(TestStore::borrow(offline.store)), [] {});
        for (const char* name : {"saveBackup", "openWebUI", "findAgain"})
            QVERIFY(!disabled.findChild<QPushButton*>(name)->isEnabled());
    }
};

QTEST_MAIN(TestMaintenanceViews)
#include "tst_maintenanceviews.moc"
