/*
 * Runs the session check on a profile that already holds a user's device list and an open tab, and
 * follows it through saving, clearing, reopening and restoring. The first test checks the six
 * report lines and that the user's data is back at the end; the second blocks the backup file and
 * checks that the run stops with that data untouched. In the good case run() returns while the
 * check is still under way, and advancing the manual clock by the settle time finishes it. In the
 * blocked case the check has quit by the time run() returns.
 */
#include "app/compose/views/AppSelfChecks.h"
#include "foundation/families/OtherSystemKind.h"
#include "links/sennheiser/d6000/D6000Manager.h"
#include "platform/UserDefaults.h"
#include "selfcheck/session/SessionCheck.h"
#include "session/SessionManager.h"
#include "support/SessionTestKit.h"
#include "ui/shell/ShellSlots.h"
#include "zadezavu/offline/OfflineStation.h"
#include "zadezavu/stations/StationManager.h"
#include "zadezavu/store/StationState.h"
#include "zadezavu/store/WriteTab.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace {

// Gives an empty text when the report is missing or cannot be opened, which no expected report
// equals.
QString readReport(const QString& dir)
{
    QFile file(dir + QStringLiteral("/report.txt"));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

/// The session self-check against the built-in family links, with the
/// profile's folders standing in for the user's.
class TestSessionCheck : public QObject
{
    Q_OBJECT

    std::unique_ptr<SessionTestKit> m_kit;

private Q_SLOTS:
    void init() { m_kit = std::make_unique<SessionTestKit>(false); }
    void cleanup() { m_kit.reset(); }

    void keepsTheListsAndPutsTheUserBack()
    {
        UserDefaults& defaults = UserDefaults::standard();
        // The user's state to be given back: one d6000 address, an empty stations list and, below,
        // a tab with its own host. The addresses differ from the 10.99.0.x ones the check sets, so
        // the two cannot be mixed up in the report.
        defaults.set("d6000.manual", QVariantList{"192.168.1.20"});
        defaults.set(SessionManager::stationsKey, QByteArray("[]"));
        StationManager manager;
        StationManager::StorePtr tab = StationManager::makeStore();
        WriteTab::of(tab).connection->setPrefillHost("192.168.1.30");
        manager.add(tab, true);
        // Taken after add(), so whatever adding the tab stored is part of the state expected at
        // the end.
        const QVariant savedTabs = defaults.object(StationManager::kSavedKey);
        const QVariant offlineTabs = defaults.object(StationManager::kOfflineKey);
        // Absent here and again at the end: the check has to remove this key, not leave an empty
        // value in it.
        QVERIFY(!defaults.contains(SessionManager::plannedKey));

        const QString dir = m_kit->path("check/run");
        int quits = 0;
        SessionCheck::run(dir, ShellContext{manager, nullptr}, AppSelfChecks::sessionWork(manager),
                          {OtherSystemKind::d6000, OtherSystemKind::psm1000, OtherSystemKind::ewdx},
                          [&quits] { ++quits; });
        QCOMPARE(quits, 0);
        // This key stands in the defaults while the check is under way and is gone once the user's
        // state is back.
        QVERIFY(defaults.contains(SessionCheck::kKeepKey));
        m_kit->env().clock().advance(SessionCheck::kSettleMs);
        QCOMPARE(quits, 1);

        const QString report = readReport(dir);
        QVERIFY(report.endsWith('\n'));
        const QStringList lines = report.trimmed().split('\n');
        QCOMPARE(lines.size(), 6);
        QCOMPARE(lines.at(0),
                 QStringLiteral(R"(set: d6k=["10.99.0.1"] psm=["10.99.0.2"] ewdx=["10.99.0.3"])"));
        QCOMPARE(lines.at(1), QStringLiteral("cleared: d6k=[] psm=[] ewdx=[]"));
        // The device counts come in alphabetical order of family. The d6000 address is back in its
        // list yet counts no device, while ewdx and psm1000 count one each.
        QCOMPARE(lines.at(2),
                 QStringLiteral(R"(reopened: d6k=["10.99.0.1"] psm=["10.99.0.2"] ewdx=["10.99.0.3"] )"
                                R"(devices=["axient": 0, "d6000": 0, "ewdx": 1, "psm1000": 1, "ulxd": 0])"));
        QCOMPARE(lines.at(3), QStringLiteral("unsaved right after open: false"));
        QCOMPARE(lines.at(4), QStringLiteral("unsaved 4 s after open: false"));
        // The user had only a d6000 address, so the other two lists must end up empty and not with
        // the check's addresses.
        QCOMPARE(lines.at(5), QStringLiteral(R"(restored: d6k=["192.168.1.20"] psm=[] ewdx=[])"));

        QVERIFY(!defaults.contains(SessionCheck::kKeepKey));
        QCOMPARE(defaults.object(StationManager::kSavedKey), savedTabs);
        QCOMPARE(defaults.object(StationManager::kOfflineKey), offlineTabs);
        // Compared as raw bytes, so an equal list written in another form would not pass.
        QCOMPARE(defaults.data(SessionManager::stationsKey), std::optional<QByteArray>("[]"));
        QVERIFY(!defaults.contains(SessionManager::plannedKey));
        QCOMPARE(SessionTestKit::storedTexts("d6000.manual"), QStringList{"192.168.1.20"});
        // Read from the manager's list and not from `tab`, because what matters is the station the
        // user sees listed after the restore.
        QCOMPARE(WriteTab::of(manager.listedStations().first()).connection->prefillHost(),
                 QStringLiteral("192.168.1.30"));
        // Both session files stay in the folder after the run, next to the report.
        QVERIFY(QFile::exists(dir + "/backup.cvair"));
        QVERIFY(QFile::exists(dir + "/test.cvair"));
    }

    void stopsBeforeClearingWhenTheBackupCannotBeWritten()
    {
        UserDefaults::standard().set("d6000.manual", QVariantList{"192.168.1.20"});
        StationManager manager;
        StationManager::StorePtr tab = StationManager::makeStore();
        WriteTab::of(tab).connection->setPrefillHost("192.168.1.30");
        manager.add(tab, true);
        // A folder where the backup file should be: it cannot be written.
        const QString dir = m_kit->path("blocked");
        // This also creates the folder above it, so the report can still be written there while
        // the backup cannot.
        QVERIFY(QDir().mkpath(dir + "/backup.cvair"));

        int quits = 0;
        SessionCheck::run(dir, ShellContext{manager, nullptr}, AppSelfChecks::sessionWork(manager),
                          {OtherSystemKind::d6000, OtherSystemKind::psm1000, OtherSystemKind::ewdx},
                          [&quits] { ++quits; });
        // The check has already quit here, without any clock advance, since it gives up before the
        // steps that wait.
        QCOMPARE(quits, 1);
        QCOMPARE(m_kit->alerts.size(), 1); // the "Saving failed" alert of the write
        // The tab, the address list and the missing keep key together show that the stop came
        // before anything of the user's was cleared.
        QCOMPARE(manager.listedStations().size(), 1);
        QCOMPARE(SessionTestKit::storedTexts("d6000.manual"), QStringList{"192.168.1.20"});
        QVERIFY(!UserDefaults::standard().contains(SessionCheck::kKeepKey));
        QCOMPARE(readReport(dir), QStringLiteral("ERROR: could not write backup.cvair\n"));
        // Moving on by the full settle time shows that no delayed step was left over which would
        // quit a second time.
        m_kit->env().clock().advance(SessionCheck::kSettleMs);
        QCOMPARE(quits, 1);
    }
};

QTEST_GUILESS_MAIN(TestSessionCheck)
#include "tst_sessioncheck.moc"
