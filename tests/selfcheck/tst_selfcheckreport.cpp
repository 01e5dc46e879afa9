/*
 * Checks how report lines are joined and how chosen user defaults are put back. SelfCheckKeptKeys
 * takes the values when it is constructed and writes them back in restore(), so it must be built
 * before the entries change.
 */
#include "platform/UserDefaults.h"
#include "selfcheck/SelfCheckReport.h"
#include "support/TestProfile.h"

#include <QTest>

/// The report's lines and the user-defaults entries a check puts back.
class TestSelfCheckReport : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void linesEndInALineFeed()
    {
        SelfCheckLines lines;
        // Even a report without lines has its closing line feed.
        QCOMPARE(lines.text(), QStringLiteral("\n"));
        lines.append(QStringLiteral("host=sim"));
        lines.append(QStringLiteral("ok"));
        QCOMPARE(lines.text(), QStringLiteral("host=sim\nok\n"));
    }

    void keptKeysComeBackExactly()
    {
        TestProfile profile;
        UserDefaults& defaults = UserDefaults::standard();
        const QByteArray bytes("[{\"id\":\"a1\"}]");
        defaults.set(QStringLiteral("kept.data"), bytes);
        defaults.set(QStringLiteral("kept.list"), QVariantList{QStringLiteral("x"), QStringLiteral("y")});
        const SelfCheckKeptKeys kept(
            {QStringLiteral("kept.data"), QStringLiteral("kept.list"), QStringLiteral("kept.absent")});
        defaults.set(QStringLiteral("kept.data"), QByteArray("changed"));
        defaults.remove(QStringLiteral("kept.list"));
        // This key had no entry when `kept` was built, so restoring has to remove it, not store an
        // empty value.
        defaults.set(QStringLiteral("kept.absent"), true);
        // This key is not among the kept ones, so its 3 must survive the restore.
        defaults.set(QStringLiteral("other"), 3);

        kept.restore();
        QCOMPARE(defaults.object(QStringLiteral("kept.data")), QVariant(bytes));
        QCOMPARE(defaults.object(QStringLiteral("kept.list")),
                 QVariant(QVariantList{QStringLiteral("x"), QStringLiteral("y")}));
        QVERIFY(!defaults.contains(QStringLiteral("kept.absent")));
        QCOMPARE(defaults.object(QStringLiteral("other")).toInt(), 3);
    }
};

QTEST_MAIN(TestSelfCheckReport)
#include "tst_selfcheckreport.moc"
