#include "platform/FontconfigStart.h"

#include <QTest>

#include <atomic>
#include <chrono>
#include <latch>
#include <semaphore>
#include <thread>
#include <vector>

/// A waiter on any thread returns only once the set-up is over, which runs
/// once; the start ends only after its set-up, whether anything waited or not
/// (a start that ends before its window).
class TestFontconfigStart : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void waitersReturnOnceTheSetUpIsOver()
    {
        std::binary_semaphore release(0);
        std::atomic<int> runs = 0;
        std::atomic<bool> over = false;
        std::atomic<int> returned = 0;
        int returnedEarly = -1;
        {
            const FontconfigStart start([&] {
                ++runs;
                release.acquire();
                over = true;
            });
            constexpr int kWaiters = 3;
            std::latch waiting(kWaiters);
            std::vector<std::thread> waiters;
            for (int i = 0; i < kWaiters; ++i)
                waiters.emplace_back([&] {
                    waiting.count_down();
                    start.wait();
                    ++returned;
                });
            // A wait that does not hold its thread has returned by now.
            waiting.wait();
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            returnedEarly = returned;
            release.release();
            for (std::thread& waiter : waiters)
                waiter.join();
            start.wait();
            QVERIFY(over);
        }
        QCOMPARE(returnedEarly, 0);
        QCOMPARE(returned.load(), 3);
        QCOMPARE(runs.load(), 1);
    }

    void endsAfterItsSetUpUnwaited()
    {
        std::atomic<bool> over = false;
        {
            const FontconfigStart start([&over] {
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                over = true;
            });
        }
        QVERIFY(over);
    }
};

QTEST_MAIN(TestFontconfigStart)
#include "tst_fontconfigstart.moc"
