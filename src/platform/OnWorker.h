#pragma once

#include <QFuture>
#include <QPromise>
#include <QThreadPool>
#include <memory>
#include <utility>

/// What long work on the pool is handed to tell how far it is and to hear
/// whether it is still wanted: its future's progress, which a
/// QFutureWatcher tells on its own thread as progressValueChanged, and the
/// future's cancel().
template<class T> class WorkerProgress
{
public:
    explicit WorkerProgress(QPromise<T>& promise)
        : m_promise(promise)
    {
    }
    /// Tells `value` (within the range onWorkerWithProgress was given); false once cancelled.
    bool report(int value)
    {
        m_promise.setProgressValue(value);
        return !m_promise.isCanceled();
    }
    [[nodiscard]] bool cancelled() const { return m_promise.isCanceled(); }

private:
    QPromise<T>& m_promise;
};

/// Runs `work` on `pool` (the global thread pool unless given), handing it a
/// WorkerProgress<T> over a progress range of 0…`maximum`, and hands its
/// result over through a future. A cancelled future drops the result `work`
/// returns.
template<class T, class F> QFuture<T> onWorkerWithProgress(F work, int maximum, QThreadPool* pool = nullptr)
{
    auto promise = std::make_shared<QPromise<T>>();
    QFuture<T> future = promise->future();
    promise->setProgressRange(0, maximum);
    promise->start();
    (pool ? pool : QThreadPool::globalInstance())->start([promise, work = std::move(work)]() mutable {
        WorkerProgress<T> progress(*promise);
        promise->addResult(work(progress));
        promise->finish();
    });
    return future;
}

/// Runs `work` on the global thread pool and hands its result over through
/// a future, which a coroutine awaits (QCoroFuture) to resume on its own
/// thread. `work` gets no shared state: give it copies of what it reads.
///
///     QFuture<Result> pending = onWorker<Result>([input] { return compute(input); });
///     const Result result = co_await pending;
template<class T, class F> QFuture<T> onWorker(F work)
{
    return onWorkerWithProgress<T>([work = std::move(work)](WorkerProgress<T>&) mutable { return work(); },
                                   0);
}
