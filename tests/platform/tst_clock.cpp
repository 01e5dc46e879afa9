#include "platform/Clock.h"
#include "support/ManualClock.h"

#include <QCoroTask>
#include <QTest>

class TestClock : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void timersFireInDueOrder()
    {
        ManualClock clock;
        QStringList fired;
        std::unique_ptr<ClockTimer> a(clock.createTimer(nullptr));
        std::unique_ptr<ClockTimer> b(clock.createTimer(nullptr));
        a->setSingleShot(true);
        connect(a.get(), &ClockTimer::timeout, this,
                [&] { fired << QStringLiteral("a@%1").arg(clock.monotonicMs()); });
        connect(b.get(), &ClockTimer::timeout, this,
                [&] { fired << QStringLiteral("b@%1").arg(clock.monotonicMs()); });
        a->start(300);
        b->start(200);
        clock.advance(450);
        QCOMPARE(fired,
                 (QStringList{QStringLiteral("b@200"), QStringLiteral("a@300"), QStringLiteral("b@400")}));
        QVERIFY(!a->isActive());
        QVERIFY(b->isActive());
        b->stop();
        clock.advance(1000);
        QCOMPARE(fired.size(), 3);
        QCOMPARE(clock.monotonicMs(), 1450);
    }

    void deletedTimerNeverFires()
    {
        ManualClock clock;
        int fired = 0;
        auto* t = clock.createTimer(nullptr);
        connect(t, &ClockTimer::timeout, this, [&] { ++fired; });
        t->start(10);
        delete t;
        clock.advance(100);
        QCOMPARE(fired, 0);
    }

    void sleepResumesWhenTimeAdvances()
    {
        ScopedManualClock scoped;
        bool done = false;
        // The coroutine reads its captures through the lambda object, which
        // therefore has to outlive it.
        const auto body = [&]() -> QCoro::Task<> {
            co_await Clock::shared().sleep(5000);
            done = true;
        };
        auto task = body();
        scoped.clock.advance(4999);
        QVERIFY(!done);
        scoped.clock.advance(1);
        QVERIFY(done);
    }

    void singleShotDiesWithContext()
    {
        ManualClock clock;
        int fired = 0;
        auto* context = new QObject;
        clock.singleShot(100, context, [&] { ++fired; });
        delete context;
        clock.advance(200);
        QCOMPARE(fired, 0);
        QObject alive;
        clock.singleShot(100, &alive, [&] { ++fired; });
        clock.advance(100);
        QCOMPARE(fired, 1);
    }
};

QTEST_GUILESS_MAIN(TestClock)
#include "tst_clock.moc"
