#pragma once

#include "platform/Clock.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <coroutine>
#include <memory>
#include <stop_token>
#include <utility>

/// The handle of one background loop of a ZadezavuStore (or of another
/// owner with a loop, such as the Plenqo live feed or a family link's
/// connection task): a cancellation flag
/// (also handed to the event stream as its stop token) and a wait that a
/// cancellation ends early. Shared between the owner and the loop's
/// coroutine, which keeps it alive while it waits. The waiting coroutine is
/// resumed exactly once, from the event loop (never inside cancel()).
class StoreLoop final : public QObject
{
    Q_OBJECT
public:
    [[nodiscard]] static std::shared_ptr<StoreLoop> create()
    {
        return std::shared_ptr<StoreLoop>(new StoreLoop, [](StoreLoop* loop) { loop->deleteLater(); });
    }

    [[nodiscard]] bool cancelled() const { return m_stop.stop_requested(); }
    [[nodiscard]] std::stop_token token() const { return m_stop.get_token(); }
    void cancel()
    {
        m_stop.request_stop();
        if (m_timer)
            m_timer->stop();
        QMetaObject::invokeMethod(this, &StoreLoop::resumeWaiter, Qt::QueuedConnection);
    }

    /// Waits ms on the shared clock, or less when cancelled.
    QCoro::Task<> sleep(qint64 ms)
    {
        if (cancelled())
            co_return;
        if (!m_timer) {
            m_timer = Clock::shared().createTimer(this);
            m_timer->setSingleShot(true);
            connect(m_timer, &ClockTimer::timeout, this, &StoreLoop::resumeWaiter);
        }
        m_timer->start(ms);
        co_await Wake{this};
    }

private:
    struct Wake
    {
        StoreLoop* loop;
        [[nodiscard]] bool await_ready() const noexcept { return loop->cancelled(); }
        void await_suspend(std::coroutine_handle<> handle) noexcept { loop->m_waiter = handle; }
        void await_resume() const noexcept {}
    };

    StoreLoop() = default;
    void resumeWaiter()
    {
        if (m_timer)
            m_timer->stop();
        if (std::coroutine_handle<> waiter = std::exchange(m_waiter, {}))
            waiter.resume();
    }

    std::stop_source m_stop;
    QPointer<ClockTimer> m_timer;
    std::coroutine_handle<> m_waiter;
};
