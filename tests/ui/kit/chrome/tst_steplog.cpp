/*
 * Logs one succeeded and one failed step into a bare QListWidget and checks the items StepLog::add
 * hands back: both carry an icon, but only the failed one gets a foreground, in a colour other
 * than the list's text colour.
 */
#include "ui/kit/chrome/StepLog.h"

#include <QListWidget>
#include <QTest>

/// A failed step stands out from the ones that went through in the same log.
class TestStepLog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aFailedStepStandsOut()
    {
        QListWidget log;
        QListWidgetItem* done = StepLog::add(&log, QStringLiteral("Channel 1 written"), true);
        QListWidgetItem* failed = StepLog::add(&log, QStringLiteral("Channel 2 refused"), false);
        QCOMPARE(log.count(), 2);
        QCOMPARE(log.item(1)->text(), QStringLiteral("Channel 2 refused"));
        QVERIFY(!done->icon().isNull());
        QVERIFY(!failed->icon().isNull());
        // NoBrush is the style of an item nobody has coloured.
        QCOMPARE(done->foreground().style(), Qt::NoBrush);
        QVERIFY(failed->foreground().style() != Qt::NoBrush);
        QVERIFY(failed->foreground().color() != log.palette().color(QPalette::Text));
    }
};

QTEST_MAIN(TestStepLog)
#include "tst_steplog.moc"
