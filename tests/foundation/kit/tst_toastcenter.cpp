/*
 * Checks how long a toast stays and what a newer one does to it. show() sets the message, emits
 * changed() and starts 2.5 s after which the message goes back to none. Time comes from a manual
 * clock that the tests advance by hand. The guard is declared before the center, so the center is
 * destroyed while that clock still exists. The last test uses the shared center to check messages
 * sent from other threads.
 */
#include "foundation/kit/ToastCenter.h"
#include "platform/SharedInstance.h"
#include "support/ManualClock.h"

#include <QSignalSpy>
#include <QTest>
#include <QThread>

class TestToastCenter : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Covers a test that stopped at a failed check. The thread test also resets for itself,
    // because its clock is already gone when this runs.
    void cleanup() { SharedInstance<ToastCenter>::reset(); }

    void toastGoesAfterTwoAndAHalfSeconds()
    {
        ScopedManualClock guard;
        ToastCenter center;
        QSignalSpy spy(&center, &ToastCenter::changed);
        QCOMPARE(center.message(), std::nullopt);
        center.show(QStringLiteral("Salvestatud"));
        QCOMPARE(center.message(), QStringLiteral("Salvestatud"));
        // One millisecond short of the 2500, so the toast must still be there; the next step
        // reaches the limit exactly.
        guard.clock.advance(2499);
        QCOMPARE(center.message(), QStringLiteral("Salvestatud"));
        guard.clock.advance(1);
        QCOMPARE(center.message(), std::nullopt);
        // One signal for showing and one for going away.
        QCOMPARE(spy.count(), 2);
    }

    // The second toast starts at 1000 and so ends at 3500. The first one's end at 2500 must not
    // remove it, which is checked again at 3499.
    void newerToastReplacesAndRestartsTime()
    {
        ScopedManualClock guard;
        ToastCenter center;
        center.show(QStringLiteral("first"));
        guard.clock.advance(1000);
        center.show(QStringLiteral("second"));
        QCOMPARE(center.message(), QStringLiteral("second"));
        guard.clock.advance(1500); // the first toast's time is up: nothing happens
        QCOMPARE(center.message(), QStringLiteral("second"));
        guard.clock.advance(999);
        QCOMPARE(center.message(), QStringLiteral("second"));
        guard.clock.advance(1);
        QCOMPARE(center.message(), std::nullopt);
    }

    void sameTextAgainRestartsTime_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("plain") << QStringLiteral("Nimi lühendatud");
        // An empty text is a message too. It differs from no message at all, so code must test the
        // optional and not the string.
        QTest::newRow("empty still counts") << QString();
        QTest::newRow("several lines") << QStringLiteral("one\ntwo");
    }
    void sameTextAgainRestartsTime()
    {
        QFETCH(QString, text);
        ScopedManualClock guard;
        ToastCenter center;
        center.show(text);
        guard.clock.advance(2000);
        center.show(text);
        guard.clock.advance(2000);
        // 4000 ms after the first show, but only 2000 after the second. Had the equal text been
        // ignored as no change, the toast would have gone at 2500.
        QCOMPARE(center.message(), text);
        guard.clock.advance(500);
        QCOMPARE(center.message(), std::nullopt);
    }

    void postFromAnotherThreadArrivesOnGuiThread()
    {
        ScopedManualClock guard;
        // Fetched on the test's own thread before a worker starts, so the spy is in place for the
        // first message.
        auto& center = ToastCenter::shared();
        QSignalSpy spy(&center, &ToastCenter::changed);
        std::unique_ptr<QThread> worker(
            QThread::create([] { ToastCenter::post(QStringLiteral("from worker")); }));
        worker->start();
        // This only shows that the worker has ended. Its message may still be waiting in the event
        // queue, which is why the next check runs the event loop until it arrives.
        QVERIFY(worker->wait(5000));
        QTRY_COMPARE(center.message(), QStringLiteral("from worker"));
        QCOMPARE(spy.count(), 1);

        // Calling show() directly from a worker must work like post(). The lambda holds a
        // reference to the center, so the thread has to end before the center is reset.
        std::unique_ptr<QThread> second(
            QThread::create([&center] { center.show(QStringLiteral("show from worker")); }));
        second->start();
        QVERIFY(second->wait(5000));
        QTRY_COMPARE(center.message(), QStringLiteral("show from worker"));
        SharedInstance<ToastCenter>::reset(); // its timers belong to this test's clock
    }
};

QTEST_GUILESS_MAIN(TestToastCenter)
#include "tst_toastcenter.moc"
