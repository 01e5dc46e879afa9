#include "foundation/settings/AppSettings.h"
#include "platform/UserDefaults.h"
#include "shell/AppModel.h"
#include "support/LiveSwitch.h"
#include "support/ShellWindowKit.h"
#include "support/WidgetsQuiet.h"
#include "ui/kit/chrome/SheetOverlay.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/main/window/MainWindow.h"
#include "ui/main/window/RootView.h"
#include "ui/shell/ShellSlots.h"
#include "zadezavu/stations/StationManager.h"
#include "zadezavu/store/StationFaces.h"

#include <QApplication>
#include <QDialog>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

namespace {

QAction* menuAction(const QMainWindow& window, const QString& name)
{
    for (QAction* action : window.menuBar()->findChildren<QAction*>()) {
        if (action->objectName() == name)
            return action;
    }
    return nullptr;
}

/// Switches the language through the window's menu and waits until the
/// window has been told, and with it every widget in it: the switch reaches
/// it through posted events (the menu's queued change, the relay's notice to
/// the application, the application's to each window), which a loaded
/// machine may deliver later than any fixed wait.
bool switchLanguage(QMainWindow& window, const char* action)
{
    struct Told : QObject
    {
        bool told = false;
        bool eventFilter(QObject* /*watched*/, QEvent* event) override
        {
            told = told || event->type() == QEvent::LanguageChange;
            return false;
        }
    } watch;
    window.installEventFilter(&watch);
    menuAction(window, QString::fromLatin1(action))->trigger();
    const bool told = QTest::qWaitFor([&watch] { return watch.told; }, TestRegistry::kTryGuardMs);
    window.removeEventFilter(&watch);
    return told;
}

/// The sheet lies on top of the window's content, whole: every pixel of its
/// panel is its own, a click there reaches it, the backdrop beside it takes
/// the clicks meant for the page, and the keys are the sheet's.
void verifyOnTop(QWidget* root, QDialog* live)
{
    auto* overlay = qobject_cast<SheetOverlay*>(live->parentWidget());
    QVERIFY(overlay);
    const QRect panel(live->mapTo(root, QPoint()), live->size());
    QVERIFY(root->rect().contains(panel));
    QCOMPARE(root->grab(panel).toImage().convertToFormat(QImage::Format_RGB32),
             live->grab().toImage().convertToFormat(QImage::Format_RGB32));
    for (const QPoint at :
         {panel.center(), panel.topLeft() + QPoint(4, 4), panel.bottomRight() - QPoint(4, 4)}) {
        QWidget* hit = root->childAt(at);
        QVERIFY2(hit && (hit == live || live->isAncestorOf(hit)),
                 qPrintable(hit ? hit->metaObject()->className() : "nothing"));
    }
    QCOMPARE(root->childAt(QPoint(std::max(1, panel.left() / 2), panel.center().y())), overlay);
    QVERIFY(live->isEnabled());
    QVERIFY(QApplication::focusWidget() && live->isAncestorOf(QApplication::focusWidget()));
}

} // namespace

/// The window's own sheets over its pages: a language change, which makes
/// the pages anew, leaves an open sheet on top, whole and usable.
class TestRootView : public QObject
{
    Q_OBJECT
    std::unique_ptr<StoreTestEnvironment> m_env;

private Q_SLOTS:
    void initTestCase() { UIScaleController::shared().install(); }
    void init() { m_env = ShellWindowKit::begin(); }
    void cleanup() { ShellWindowKit::end(m_env); }

    void aSheetStaysOnTopThroughALanguageSwitch_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("page");
        const auto row = [](ShellSheet kind, const char* page) {
            QTest::addRow("%s over %s", qPrintable(RootView::sheetTitle(kind)), page) << int(kind) << page;
        };
        // As seen: planning over the device list and home, the sync sheet over the audio page.
        row(ShellSheet::planned, "devices");
        row(ShellSheet::planned, "home");
        row(ShellSheet::sessionSync, "audioIO");
        row(ShellSheet::networkSearch, "devices");
        row(ShellSheet::newOffline, "overview");
        row(ShellSheet::offlineSync, "devices");
        row(ShellSheet::addStation, "home");
        row(ShellSheet::feedback, "rf");
        row(ShellSheet::myFeedback, "devices");
    }

    void aSheetStaysOnTopThroughALanguageSwitch()
    {
        QFETCH(int, kind);
        QFETCH(QString, page);
        const auto sheetKind = ShellSheet(kind);
        AppSettings::shared().setLanguage(AppLanguage::en);
        ShellWindowKit::PlanWindow shown;
        QVERIFY(shown.open({"SKM", "SEK"}));
        auto& [manager, window, store] = shown;
        if (page == QLatin1String("home"))
            manager.setHubPage(HubPage::home);
        else
            manager.setSection(*AppSection::fromRaw(page));
        QVERIFY(WidgetsQuiet::settle());

        RootView* root = window.rootView();
        AppModel& app = manager.app();
        const auto open = [&] {
            switch (sheetKind) {
            case ShellSheet::planned:
                menuAction(window, QStringLiteral("actionPlanWithoutNetwork"))->trigger();
                break;
            case ShellSheet::sessionSync:
                menuAction(window, QStringLiteral("actionSyncWork"))->trigger();
                break;
            case ShellSheet::networkSearch: app.setShowNetworkSearch(true); break;
            case ShellSheet::newOffline: manager.setShowNewOffline(true); break;
            case ShellSheet::offlineSync: {
                OfflineSyncRequest request;
                request.source = StationFaces::shared(store);
                app.setSyncRequest(request);
                break;
            }
            case ShellSheet::addStation: manager.setShowAddStation(true); break;
            case ShellSheet::feedback: root->openFeedback(); break;
            case ShellSheet::myFeedback: root->openMyFeedback(); break;
            case ShellSheet::welcome: break;
            }
        };
        const auto settled = [&]() -> QDialog* {
            QDialog* sheet = root->sheet(sheetKind);
            if (!sheet)
                return nullptr;
            [] { QVERIFY(WidgetsQuiet::settle()); }();
            (void)LiveSwitch::settledLook(*sheet);
            return sheet;
        };
        const auto switchTo = [&](const char* action) {
            const bool told = switchLanguage(window, action);
            [] { QVERIFY(WidgetsQuiet::settle()); }();
            return told;
        };

        open();
        QVERIFY(settled());
        for (const char* language : {"actionEstonian", "actionEnglish"}) {
            QVERIFY2(switchTo(language), "the window is told of the new language");
            QDialog* live = root->sheet(sheetKind);
            QVERIFY2(live && live->isVisible(), "the sheet stays open");
            (void)LiveSwitch::settledLook(*live);
            ShellWindowKit::saveShot(
                window.grab().toImage(),
                QStringLiteral("sheet-%1-%2-%3").arg(kind).arg(page, QString::fromLatin1(language)));

            verifyOnTop(root, live);
            if (QTest::currentTestFailed())
                return;

            // As large and in the same words as the same sheet made in this language.
            const LiveSwitch::Look liveLook = LiveSwitch::settledLook(*live);
            const QSize liveSize = live->size();
            // Watched, not compared by address: once it is gone, a new
            // sheet may be given the same one.
            const QPointer<QDialog> old(live);
            live->reject();
            QTRY_VERIFY(!root->findChild<SheetOverlay*>());
            open();
            QDialog* fresh = settled();
            QVERIFY(fresh && fresh != old);
            const LiveSwitch::Look freshLook = LiveSwitch::settledLook(*fresh);
            QCOMPARE(liveSize, fresh->size());
            LIVE_SWITCH_COMPARE_WORDS(std::pair(liveLook, freshLook));
        }
        root->sheet(sheetKind)->reject();
    }

    /// A first start's welcome, where a new user may well change the language first.
    void theWelcomeStaysOnTopThroughALanguageSwitch()
    {
        AppSettings::shared().setLanguage(AppLanguage::en);
        UserDefaults::standard().set(QStringLiteral("set.onboarded"), false);
        struct Window
        {
            StationManager manager;
            MainWindow window{manager};
        };
        // On its second step: the step and what was chosen stay through the switch.
        const auto open = [](Window& w) -> QDialog* {
            w.window.resize(1200, 800);
            w.window.show();
            if (!QTest::qWaitForWindowExposed(&w.window))
                return nullptr;
            QDialog* sheet = nullptr;
            if (!QTest::qWaitFor([&] { return (sheet = w.window.rootView()->sheet(ShellSheet::welcome)); },
                                 TestRegistry::kTryGuardMs))
                return nullptr;
            sheet->findChild<QPushButton*>(QStringLiteral("next"))->click();
            (void)LiveSwitch::settledLook(*sheet);
            return sheet;
        };
        Window first;
        QVERIFY(open(first));
        for (const char* language : {"actionEstonian", "actionEnglish"}) {
            // The window made for the comparison took the focus with it.
            first.window.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&first.window));
            QVERIFY2(switchLanguage(first.window, language), "the window is told of the new language");
            QVERIFY(WidgetsQuiet::settle());
            QDialog* live = first.window.rootView()->sheet(ShellSheet::welcome);
            QVERIFY2(live && live->isVisible(), "the welcome stays open");
            const LiveSwitch::Look liveLook = LiveSwitch::settledLook(*live);
            ShellWindowKit::saveShot(first.window.grab().toImage(),
                                     QStringLiteral("welcome-%1").arg(QString::fromLatin1(language)));
            verifyOnTop(first.window.rootView(), live);
            if (QTest::currentTestFailed())
                return;
            QCOMPARE(live->findChild<QStackedWidget*>()->currentIndex(), 1);

            Window second;
            QDialog* fresh = open(second);
            QVERIFY(fresh);
            QCOMPARE(live->size(), fresh->size());
            LIVE_SWITCH_COMPARE_WORDS(std::pair(liveLook, LiveSwitch::settledLook(*fresh)));
        }
    }
};

QTEST_MAIN(TestRootView)
#include "tst_rootview.moc"
