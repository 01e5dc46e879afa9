/*
 * Runs the plan check for three families and compares its whole report line by line, then makes
 * sure the stored defaults are as they were. The run has two parts: run() returns with no report
 * written, and the report and the quit come when the clock has moved by the settle time. The test
 * therefore records the kept keys before run(), advances the clock once and compares everything
 * afterwards.
 */
#include "platform/UserDefaults.h"
#include "selfcheck/session/PlanCheck.h"
#include "session/SessionManager.h"
#include "support/SessionTestKit.h"

#include <QDir>
#include <QFile>
#include <QTest>

class TestPlanCheck : public QObject
{
    Q_OBJECT

    std::unique_ptr<SessionTestKit> m_kit;

private Q_SLOTS:
    // The family stand-ins are the links, as in the application.
    void init() { m_kit = std::make_unique<SessionTestKit>(false); }
    void cleanup() { m_kit.reset(); }

    void reportsFourteenLinesAndPutsTheKeysBack()
    {
        UserDefaults& defaults = UserDefaults::standard();
        defaults.set(QStringLiteral("d6000.order"), QVariant(QVariantList{QStringLiteral("rx-1/rx1")}));
        defaults.set(QStringLiteral("psm1000.hosts"), QVariant(QVariantList{QStringLiteral("10.1.1.1")}));
        // An empty list is a stored value and not the same as a missing key; the check has to give
        // it back as such.
        defaults.set(QStringLiteral("ewdx.channelOrder"), QVariant(QVariantList{}));
        QVariantMap before;
        // Only keys that are present enter the map, so comparing it later catches a key that was
        // added or removed as well as a changed value.
        for (const QString& key : PlanCheck::keptKeys()) {
            if (defaults.contains(key))
                before.insert(key, defaults.object(key));
        }
        // Confirms that the three keys set above are among the kept ones and that no other was
        // present, so the later comparison covers them.
        QCOMPARE(before.size(), 3);

        const QString dir = m_kit->path(QStringLiteral("plan"));
        QDir().mkpath(dir);
        int quits = 0;
        PlanCheck::run(dir, {OtherSystemKind::d6000, OtherSystemKind::psm1000, OtherSystemKind::ewdx},
                       [&quits] { ++quits; });
        // Nothing may be written before the settle time is over, so a report here would mean the
        // check did not wait.
        QVERIFY(!QFile::exists(dir + QStringLiteral("/report.txt")));
        m_kit->env().clock().advance(PlanCheck::kSettleMs);
        QCOMPARE(quits, 1);

        QFile file(dir + QStringLiteral("/report.txt"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString report = QString::fromUtf8(file.readAll());
        QVERIFY(report.endsWith(QLatin1Char('\n')));
        // Cuts just the one closing line feed; a surplus empty line would stay in the list and
        // fail the comparison.
        const QStringList lines = report.chopped(1).split(QLatin1Char('\n'));
        const QStringList expected{
            QStringLiteral("d6000: PT D6K ch1=PT Vox/556125 err=Offline device (planned)"),
            QStringLiteral("psm: PT PSM ch2=PT IEM/610000"),
            QStringLiteral("ewdx: dev=PT EWDX ch4=PT Gtr/590500 channels=4"),
            QStringLiteral("diffs (offline devices are not online): 0"),
            // Planned devices are counted apart from the held ones.
            QStringLiteral("count d6000: total=0 online=0 planned=1 text=1 offline devices"),
            QStringLiteral(
                "count psm1000: total=1 online=0 planned=1 text=0 / 1 connected · 1 offline devices"),
            QStringLiteral("count ewdx: total=0 online=0 planned=1 text=1 offline devices"),
            QStringLiteral("count axient: total=0 online=0 planned=0 text=No devices added"),
            QStringLiteral("count ulxd: total=0 online=0 planned=0 text=No devices added"),
            QStringLiteral("csv rows=2 psm=[\"IEM 1@556125\", \"IEM; 2@558500\"] ewdx=0 d6000=0"),
            QStringLiteral(
                "bind: keys=[\"10.254.254.254/1\", \"10.254.254.254/2\"] ch1=PT Bind/600000 intent=send "
                "placeholderGone=true"),
            QStringLiteral("plannedOnly(offline ch)=true"),
            QStringLiteral("removed d6000 not hidden=true planned left=0"),
            QStringLiteral("after remove: d6000=false psm=false ewdx=false"),
        };
        QCOMPARE(lines, expected);
        // The bind line above shows an intent pending during the run; none may be left behind in
        // the shared session manager.
        QVERIFY(SessionManager::shared().bindIntents().isEmpty());

        QVariantMap after;
        for (const QString& key : PlanCheck::keptKeys()) {
            if (defaults.contains(key))
                after.insert(key, defaults.object(key));
        }
        QCOMPARE(after, before);
        // Without pictures asked for, none is written.
        QCOMPARE(QDir(dir).entryList({QStringLiteral("*.png")}, QDir::Files), QStringList());
    }
};

// Runs with a core application and no GUI, so nothing on this path may create a widget.
QTEST_GUILESS_MAIN(TestPlanCheck)
#include "tst_plancheck.moc"
