#include "coordination/engine/EnginePool.h"

#include <QTest>
#include <QThread>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

using FrequencyCoordinator::detail::EnginePool;

class TestEnginePool : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void parallelForRunsEveryIndexOnce_data()
    {
        QTest::addColumn<qsizetype>("count");
        QTest::addColumn<int>("helpers");
        QTest::newRow("nothing") << qsizetype(0) << 7;
        QTest::newRow("one index") << qsizetype(1) << 7;
        QTest::newRow("caller alone") << qsizetype(500) << 0;
        QTest::newRow("many indices, every thread") << qsizetype(5000) << 7;
    }
    void parallelForRunsEveryIndexOnce()
    {
        QFETCH(qsizetype, count);
        QFETCH(int, helpers);
        std::vector<std::atomic<int>> runs(static_cast<std::size_t>(count));
        EnginePool::shared().parallelFor(count, helpers, [&runs](qsizetype i) { ++runs[std::size_t(i)]; });
        for (const std::atomic<int>& r : runs)
            QCOMPARE(r.load(), 1);
    }

    void aBusyPoolLeavesTheWorkToTheCaller()
    {
        EnginePool& pool = EnginePool::shared();
        std::mutex mutex;
        std::condition_variable wake;
        bool released = false;
        int blocked = 0;
        // Every pool thread held up until the end of the test.
        for (int t = 0; t < pool.size(); ++t) {
            pool.post([&] {
                std::unique_lock lock(mutex);
                ++blocked;
                wake.notify_all();
                wake.wait(lock, [&] { return released; });
                --blocked;
                wake.notify_all();
            });
        }
        {
            std::unique_lock lock(mutex);
            wake.wait(lock, [&] { return blocked == pool.size(); });
        }
        const Qt::HANDLE caller = QThread::currentThreadId();
        std::atomic<int> elsewhere = 0;
        std::atomic<int> done = 0;
        pool.parallelFor(300, pool.size(), [&](qsizetype) {
            if (QThread::currentThreadId() != caller)
                ++elsewhere;
            ++done;
        });
        QCOMPARE(done.load(), 300);
        QCOMPARE(elsewhere.load(), 0);
        std::unique_lock lock(mutex);
        released = true;
        wake.notify_all();
        wake.wait(lock, [&] { return blocked == 0; });
    }

    // Asked for more threads than the machine has, the pool runs that many
    // jobs at once: each one here waits for all the others to start.
    void reservedThreadsRunTogether()
    {
        EnginePool& pool = EnginePool::shared();
        const int wanted = EnginePool::hardwareThreads() + 3;
        pool.reserve(wanted);
        QCOMPARE(pool.size(), wanted);
        std::mutex mutex;
        std::condition_variable wake;
        int started = 0;
        int together = 0;
        int finished = 0;
        for (int t = 0; t < wanted; ++t) {
            pool.post([&] {
                std::unique_lock lock(mutex);
                ++started;
                wake.notify_all();
                if (wake.wait_for(lock, std::chrono::seconds(20), [&] { return started == wanted; }))
                    ++together;
                ++finished;
                wake.notify_all();
            });
        }
        std::unique_lock lock(mutex);
        wake.wait(lock, [&] { return finished == wanted; });
        QCOMPARE(together, wanted);
    }
};

QTEST_GUILESS_MAIN(TestEnginePool)
#include "tst_enginepool.moc"
