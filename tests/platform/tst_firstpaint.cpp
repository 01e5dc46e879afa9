#include "platform/FirstPaint.h"
#include "support/LoopbackQuiet.h"
#include "support/ManualClock.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTest>
#include <memory>

/// Deferred start-up work waits for the watched window's first paint (or
/// the latest moment), runs once after it, and never for a context that is gone.
class TestFirstPaint : public QObject
{
    Q_OBJECT

    static void paint(QObject* window)
    {
        QEvent event(QEvent::Paint);
        QCoreApplication::sendEvent(window, &event);
    }

private Q_SLOTS:
    void init() { FirstPaint::resetForTesting(); }

    void withoutAWindowItRunsAtOnce()
    {
        QObject context;
        int runs = 0;
        FirstPaint::then(&context, [&runs] { ++runs; });
        QCOMPARE(runs, 0); // queued, not inside the caller
        QCoreApplication::processEvents();
        QCOMPARE(runs, 1);
    }

    void waitsForTheFirstPaint()
    {
        QObject window;
        QObject context;
        QStringList order;
        FirstPaint::watch(&window);
        FirstPaint::then(&context, [&order] { order << QStringLiteral("first"); });
        FirstPaint::then(&context, [&order] { order << QStringLiteral("second"); });
        QCoreApplication::processEvents();
        QCOMPARE(order, QStringList());
        paint(&window);
        QCOMPARE(order, QStringList()); // after the paint, not inside it
        QTRY_COMPARE(order, (QStringList{QStringLiteral("first"), QStringLiteral("second")}));
        paint(&window);
        FirstPaint::then(&context, [&order] { order << QStringLiteral("late"); });
        QTRY_COMPARE(order.size(), 3);
        QCOMPARE(order.last(), QStringLiteral("late"));
        QCoreApplication::processEvents();
        QCOMPARE(order.size(), 3); // a later paint runs nothing again
    }

    void goneContextRunsNothing()
    {
        QObject window;
        int runs = 0;
        FirstPaint::watch(&window);
        auto context = std::make_unique<QObject>();
        FirstPaint::then(context.get(), [&runs] { ++runs; });
        context.reset();
        paint(&window);
        QVERIFY(LoopbackQuiet::settle());
        QCOMPARE(runs, 0);
    }

    void aWindowThatNeverPaintsStillLetsItRun()
    {
        ScopedManualClock time;
        QObject window;
        QObject context;
        int runs = 0;
        FirstPaint::watch(&window);
        FirstPaint::then(&context, [&runs] { ++runs; });
        time.clock.advance(FirstPaint::kLatestMs - 1);
        QCoreApplication::processEvents();
        QCOMPARE(runs, 0);
        time.clock.advance(1);
        QTRY_COMPARE(runs, 1);
    }
};

QTEST_MAIN(TestFirstPaint)
#include "tst_firstpaint.moc"
