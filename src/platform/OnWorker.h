#pragma once

#include <QFuture>
#include <QPromise>
#include <QThreadPool>
#include <memory>
#include <utility>

/// Runs `work` on the global thread pool and hands its result over through
/// a future, which a coroutine awaits (QCoroFuture) to resume on its own
/// thread. `work` gets no shared state: give it copies of what it reads.
///
///     QFuture<Result> pending = onWorker<Result>([input] { return compute(input); });
///     const Result result = co_await pending;
template<class T, class F> QFuture<T> onWorker(F work)
{
    auto promise = std::make_shared<QPromise<T>>();
    QFuture<T> future = promise->future();
    promise->start();
    QThreadPool::globalInstance()->start([promise, work = std::move(work)]() mutable {
        promise->addResult(work());
        promise->finish();
    });
    return future;
}
