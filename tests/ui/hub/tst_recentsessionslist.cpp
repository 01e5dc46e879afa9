/*
 * Runs the list of recently opened files against the shared SessionManager: each test notes files
 * there, and the list is expected to follow without being told. Rows and their labels are read
 * back by object name, and the path a row stands for from its "path" property. The files are real
 * ones in the kit's folder, because a click goes on to open them through the command from
 * ShellPages::workCommands(). The kit is made anew for each test. Changes that may arrive later
 * are polled with the QTRY macros.
 */
#include "app/compose/views/ShellPages.h"
#include "platform/UserDefaults.h"
#include "session/SessionManager.h"
#include "support/SessionTestKit.h"
#include "ui/hub/RecentSessionsList.h"
#include "ui/shell/ShellSlots.h"
#include "zadezavu/stations/StationManager.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

// Puts a small file holding "{}" at the kit's path for the name and returns that path. The file is
// closed when the function returns, so its content is on disk before the path is noted.
QString recentListFile(SessionTestKit& kit, const QString& name)
{
    const QString path = kit.path(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write("{}");
    return path;
}

// Searches anew at each call, so a QTRY macro around it sees rows that come or go while it waits.
QList<QPushButton*> recentRows(const RecentSessionsList& list)
{
    return list.findChildren<QPushButton*>("recentSessionRow");
}

} // namespace

class TestRecentSessionsList : public QObject
{
    Q_OBJECT

    std::unique_ptr<SessionTestKit> m_kit;

private Q_SLOTS:
    void init() { m_kit = std::make_unique<SessionTestKit>(); }
    void cleanup() { m_kit.reset(); }

    void emptyListShowsNothing()
    {
        StationManager manager;
        QWidget page;
        auto* list = new RecentSessionsList(ShellPages::workCommands(manager).open, &page);
        // A child counts as visible only when its parents are shown too; without this the next
        // check would pass for any list.
        page.show();
        QVERIFY(!list->isVisible());
        QVERIFY(!list->findChild<QLabel*>("recentSessionsHeading"));

        SessionManager::shared().noteRecent(recentListFile(*m_kit, "a.cvair"));
        QTRY_VERIFY(list->isVisible());
        QCOMPARE(list->findChild<QLabel*>("recentSessionsHeading")->text(),
                 QStringLiteral("Recently opened"));
    }

    void firstFiveRowsWithIconFolderAndOpenMark()
    {
        StationManager manager;
        SessionManager& sessions = SessionManager::shared();
        QStringList files;
        // Prepending leaves gig6 first and gig0 last, and the setup file then goes before them
        // all: hall, gig6, gig5, down to gig0, eight files in all.
        for (int i = 0; i < 7; ++i)
            files.prepend(recentListFile(*m_kit, QStringLiteral("gig%1.cvair").arg(i)));
        const QString setup = recentListFile(*m_kit, "hall.zadezavu");
        files.prepend(setup);
        // Noted from the back, so that the first entry is the most recent one. Making gig5 (index
        // 2) current then gives gig5, hall, gig6 and so on, which is why rows 0 and 1 are checked
        // against those two.
        for (auto it = files.crbegin(); it != files.crend(); ++it)
            sessions.noteRecent(*it);
        sessions.setCurrent(files.at(2)); // moves it to the front
        RecentSessionsList list(ShellPages::workCommands(manager).open);
        QTRY_COMPARE(recentRows(list).size(), RecentSessionsList::kShown);

        const QList<QPushButton*> rows = recentRows(list);
        QCOMPARE(rows.at(0)->property("path").toString(), files.at(2));
        QVERIFY(rows.at(0)->findChild<QLabel*>("recentSessionOpen"));
        QCOMPARE(rows.at(0)->findChild<QLabel*>("recentSessionOpen")->text(), QStringLiteral("open"));
        QVERIFY(!rows.at(1)->findChild<QLabel*>("recentSessionOpen"));
        // The icon depends on the kind of file: gig5.cvair gets the document, hall.zadezavu the
        // box.
        QCOMPARE(rows.at(0)->findChild<QLabel*>("recentSessionIcon")->property("symbol").toString(),
                 QStringLiteral("doc.text"));
        QCOMPARE(rows.at(1)->findChild<QLabel*>("recentSessionIcon")->property("symbol").toString(),
                 QStringLiteral("shippingbox"));
        QCOMPARE(rows.at(1)->findChild<QLabel*>("recentSessionName")->text(), QStringLiteral("hall"));
        QCOMPARE(rows.at(1)->toolTip(), setup);
    }

    void folderTextStartsWithTildeUnderHome_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("folder");
        // "HOME" stands for the home folder of the test's own profile.
        QTest::newRow("in home") << "HOME/a.cvair"
                                 << "~";
        QTest::newRow("below home") << "HOME/Shows/2026/a.cvair"
                                    << "~/Shows/2026";
        QTest::newRow("elsewhere") << "/srv/shows/a.cvair"
                                   << "/srv/shows";
        // A neighbour whose name merely begins like the home folder: with a home of /home/u, the
        // folder /home/ux must stay as it is and not become "~x".
        QTest::newRow("home as prefix only") << "HOMEx/a.cvair"
                                             << "HOMEx";
    }

    void folderTextStartsWithTildeUnderHome()
    {
        QFETCH(QString, file);
        QFETCH(QString, folder);
        file.replace("HOME", QDir::homePath());
        folder.replace("HOME", QDir::homePath());
        QCOMPARE(RecentSessionsList::folderText(file), folder);
    }

    void tooltipsFollowTheSetting()
    {
        // Set before the list is made, so its rows are built with tooltips already off.
        UserDefaults::standard().set("set.tooltips", false);
        StationManager manager;
        SessionManager::shared().noteRecent(recentListFile(*m_kit, "a.cvair"));
        RecentSessionsList list(ShellPages::workCommands(manager).open);
        QCOMPARE(recentRows(list).first()->toolTip(), QString());
    }

    void clickingARowOpensItsFile()
    {
        StationManager manager;
        const QString path = recentListFile(*m_kit, "broken.cvair");
        SessionManager::shared().noteRecent(path);
        RecentSessionsList list(ShellPages::workCommands(manager).open);
        // Removed after the list was filled, so the row is still there to click but reading must
        // fail. The alert is checked without polling: it has to be raised before the click
        // returns. The dead row may leave a little later.
        QFile::remove(path);
        QTest::mouseClick(recentRows(list).first(), Qt::LeftButton);
        QCOMPARE(m_kit->alerts.size(), 1);
        QCOMPARE(m_kit->alerts.first().message, QStringLiteral("Reading the file failed"));
        QTRY_COMPARE(recentRows(list).size(), 0);
    }
};

QTEST_MAIN(TestRecentSessionsList)
#include "tst_recentsessionslist.moc"
