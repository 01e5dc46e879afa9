#pragma once

#include <QElapsedTimer>
#include <QSemaphore>
#include <QThreadPool>
#include <atomic>
#include <functional>

namespace FillThreads {

/// Whether `work` waited on Qt's shared fill threads (the raster engine
/// hands a large blend to the global pool and waits for it): the pool is
/// cut to one thread, held busy until `work` ends or `holdMs` pass, so a
/// hand-off cannot finish before the hold does. `work` alone must take less
/// than `holdMs`.
inline bool waitsOnThem(const std::function<void()>& work, int holdMs = 3000)
{
    QThreadPool* pool = QThreadPool::globalInstance();
    pool->waitForDone();
    const int threads = pool->maxThreadCount();
    pool->setMaxThreadCount(1);
    QSemaphore started;
    QSemaphore release;
    std::atomic<bool> heldToTheEnd = false;
    pool->start([&] {
        started.release();
        heldToTheEnd = !release.tryAcquire(1, holdMs);
    });
    started.acquire();
    work();
    release.release();
    pool->waitForDone();
    pool->setMaxThreadCount(threads);
    return heldToTheEnd;
}

} // namespace FillThreads
