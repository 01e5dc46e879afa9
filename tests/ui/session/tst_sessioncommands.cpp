/*
 * Checks the work commands of the File menu, from their texts and shortcuts to what triggering
 * them does. Two tests add the commands to a bare menu, while the one on recent files builds the
 * application's menus so that the entries arrive through the shell's slots. Results are read from
 * the shared session, the test kit and the station manager's show flags. Because the session is
 * shared, a new kit is made before each test and dropped after it.
 */
#include "app/compose/views/ShellPages.h"
#include "session/SessionManager.h"
#include "support/SessionTestKit.h"
#include "support/TestLanguage.h"
#include "ui/main/window/AppMenus.h"
#include "ui/session/SessionCommands.h"
#include "zadezavu/stations/StationManager.h"

#include <QFile>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

namespace {

// Creates a small file on disk, so that a recent entry points at something that exists. The path
// is returned even if the file couldn't be opened; the file is closed when the function ends.
QString commandsFile(SessionTestKit& kit, const QString& name)
{
    const QString path = kit.path(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write("{}");
    return path;
}

// Separators become a dash, so one list comparison checks the grouping as well as the texts and
// their order.
QStringList menuTexts(const QMenu& menu)
{
    QStringList texts;
    for (const QAction* action : menu.actions())
        texts.append(action->isSeparator() ? QStringLiteral("—") : action->text());
    return texts;
}

} // namespace

class TestSessionCommands : public QObject
{
    Q_OBJECT

    std::unique_ptr<SessionTestKit> m_kit;

private Q_SLOTS:
    void init() { m_kit = std::make_unique<SessionTestKit>(); }
    void cleanup() { m_kit.reset(); }

    void entriesInBothLanguages_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("en") << "en"
                            << QStringList{"New Work",
                                           "Open Work…",
                                           "Open Recent",
                                           "—",
                                           "Save Work",
                                           "Save Work As…",
                                           "—",
                                           "Plan Without a Network…",
                                           "Sync Work and Devices…",
                                           "Find Devices on the Network…"};
        QTest::newRow("et") << "et"
                            << QStringList{"Uus töö",
                                           "Ava töö…",
                                           "Ava viimati kasutatud",
                                           "—",
                                           "Salvesta töö",
                                           "Salvesta töö nimega…",
                                           "—",
                                           "Planeeri ilma võrguta…",
                                           "Sünkroniseeri töö ja seadmed…",
                                           "Otsi võrgust seadmeid…"};
    }

    void entriesInBothLanguages()
    {
        QFETCH(QString, language);
        QFETCH(QStringList, texts);
        // Set before the menu is filled, because the entries take their texts as they are made.
        setTestLanguage(language.toLatin1().constData());
        StationManager manager;
        QMenu file;
        SessionCommands::addTo(file, ShellPages::workCommands(manager), manager.app());
        QCOMPARE(menuTexts(file), texts);
        // Actions are looked up by object name, which stays the same in both languages.
        QCOMPARE(file.findChild<QAction*>("actionSaveWorkAs")->shortcut(),
                 QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
        QCOMPARE(file.findChild<QAction*>("actionNewWork")->shortcut(), QKeySequence(QKeySequence::New));
        // No recent files: the submenu is there but disabled.
        QVERIFY(!file.findChild<QMenu*>("menuOpenRecent")->menuAction()->isEnabled());
    }

    void recentSubmenuFollowsTheList()
    {
        StationManager manager;
        // The entries reach the File menu through the shell's slots, as in the application.
        ShellPages::install();
        QMainWindow window;
        // The menus exist before any file is noted, so the submenu has to follow later changes.
        AppMenus menus(*window.menuBar(), manager, window);
        QStringList files;
        for (int i = 0; i < 9; ++i) {
            // Prepending keeps the newest first, the order expected of the submenu: "show 8" ends
            // at index 0 and "show 0" at index 8.
            files.prepend(commandsFile(*m_kit, QStringLiteral("show %1.cvair").arg(i)));
            SessionManager::shared().noteRecent(files.first());
        }
        // Nine files were noted but eight are listed. The check retries because the submenu may be
        // refilled only once events run.
        QTRY_COMPARE(menus.fileMenu()->findChild<QMenu*>("menuOpenRecent")->actions().size(), 8);
        QMenu* recent = menus.fileMenu()->findChild<QMenu*>("menuOpenRecent");
        QVERIFY(recent->menuAction()->isEnabled());
        QCOMPARE(recent->actions().first()->text(), QStringLiteral("show 8"));
        // Index 7 is "show 1.cvair", so the oldest, "show 0", was dropped. The entry's text is the
        // bare name, while its data carries the full path.
        QCOMPARE(recent->actions().last()->data().toString(), files.at(7));
        // Commands that arrive through the slots must go in above Quit.
        QCOMPARE(menus.fileMenu()->actions().last()->text(), QStringLiteral("Quit"));
    }

    void actionsReachTheSessionAndTheSheets()
    {
        StationManager manager;
        QMenu file;
        SessionCommands::addTo(file, ShellPages::workCommands(manager), manager.app());
        // Save Work without a current file asks where, like Save Work As…
        m_kit->savePath = m_kit->path("Gig.cvair");
        file.findChild<QAction*>("actionSaveWork")->trigger();
        // The kit answers the panel with savePath and records each time it was asked, so the count
        // tells asking from silent saving.
        QCOMPARE(m_kit->savePanels.size(), 1);
        QCOMPARE(SessionManager::shared().currentPath(), std::optional(m_kit->path("Gig.cvair")));
        // With one it writes there without asking.
        file.findChild<QAction*>("actionSaveWork")->trigger();
        // Still 1: the second save found a current path and asked nothing.
        QCOMPARE(m_kit->savePanels.size(), 1);
        QCOMPARE(m_kit->toast(), QStringLiteral("Session saved: Gig.cvair"));

        file.findChild<QAction*>("actionPlanWithoutNetwork")->trigger();
        file.findChild<QAction*>("actionSyncWork")->trigger();
        file.findChild<QAction*>("actionFindDevices")->trigger();
        // Checked after all three triggers, so this also shows that opening one sheet doesn't
        // clear the request for another.
        QVERIFY(manager.showPlanned());
        QVERIFY(manager.showSync());
        QVERIFY(manager.showNetworkSearch());
    }
};

QTEST_MAIN(TestSessionCommands)
#include "tst_sessioncommands.moc"
