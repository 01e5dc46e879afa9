// The beat and the long wait of the pairing screens on the shared clock.

#include "support/ManualClock.h"
#include "zadezavu/shell/pairing/PairingTimers.h"

#include <QSignalSpy>
#include <QTest>

class TestPairingTimers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void theBeatTicksAtOnceThenEveryIntervalUntilStopped()
    {
        ScopedManualClock clock;
        PairingTicker ticker(2000);
        QSignalSpy ticks(&ticker, &PairingTicker::ticked);
        ticker.start();
        QCOMPARE(ticks.count(), 1);
        QVERIFY(ticker.isRunning());
        clock.clock.advance(1999);
        QCOMPARE(ticks.count(), 1);
        clock.clock.advance(1);
        QCOMPARE(ticks.count(), 2);
        clock.clock.advance(4000);
        QCOMPARE(ticks.count(), 4);

        // A restart counts the interval from now; a stopped beat is silent.
        clock.clock.advance(1000);
        ticker.start();
        QCOMPARE(ticks.count(), 5);
        clock.clock.advance(1999);
        QCOMPARE(ticks.count(), 5);
        clock.clock.advance(1);
        QCOMPARE(ticks.count(), 6);
        ticker.stop();
        QVERIFY(!ticker.isRunning());
        clock.clock.advance(10000);
        QCOMPARE(ticks.count(), 6);
    }

    void theWaitElapsesOnceAndStartsAfreshOnRestartOrStop()
    {
        ScopedManualClock clock;
        PairingWait wait(30000);
        QSignalSpy changes(&wait, &PairingWait::elapsedChanged);
        clock.clock.advance(60000);
        QVERIFY(!wait.elapsed()); // not started

        wait.start();
        clock.clock.advance(29999);
        QVERIFY(!wait.elapsed());
        clock.clock.advance(1);
        QVERIFY(wait.elapsed());
        QCOMPARE(changes.count(), 1);
        clock.clock.advance(60000);
        QCOMPARE(changes.count(), 1);

        wait.start();
        QVERIFY(!wait.elapsed());
        clock.clock.advance(20000);
        wait.stop();
        QVERIFY(!wait.elapsed());
        clock.clock.advance(60000);
        QVERIFY(!wait.elapsed());
        QCOMPARE(changes.count(), 1);
    }
};

QTEST_MAIN(TestPairingTimers)
#include "tst_pairingtimers.moc"
