#pragma once

#include "platform/Clock.h"

#include <QList>
#include <QPointer>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

class QAnimationDriver;

/// A clock that stands still until the test advances it. Timers fire in due
/// order during advance(); the event loop is not needed for them, but queued
/// work they start is processed between firings. A timer made on another
/// thread (a simulator's) fires on its own thread: advance() hands each of
/// its firings to that thread's event loop, in due order, and goes on
/// without waiting for them; a test waits for what they send as for any
/// reply. The clock may be read and its timers made, started and stopped on
/// any thread; advance() runs on the thread that made the clock.
class ManualClock final : public Clock
{
public:
    explicit ManualClock(QDateTime start = QDateTime(QDate(2026, 1, 1), QTime(12, 0), Qt::UTC));
    ~ManualClock() override;

    [[nodiscard]] QDateTime now() const override;
    [[nodiscard]] qint64 monotonicMs() const override { return m_elapsedMs.load(); }
    [[nodiscard]] ClockTimer* createTimer(QObject* parent) override;

    /// Moves time forward, firing every timer that falls due on the way.
    void advance(qint64 ms);
    [[nodiscard]] int activeTimerCount() const;
    /// Called during advance() before time moves, each time it moved (before
    /// the timers due then fire) and after every timer fired; none when empty.
    void setTimeListener(std::function<void()> listener) { m_listener = std::move(listener); }

    /// What a timer and the clock share, under the clock's lock.
    struct TimerState;
    // Called by the manual timers.
    void schedule(const std::shared_ptr<TimerState>& timer, qint64 dueMs);
    void unschedule(const TimerState* timer);
    [[nodiscard]] std::mutex& lock() const { return m_mutex; }

private:
    struct Entry
    {
        std::shared_ptr<TimerState> timer;
        qint64 dueMs;
        quint64 order;
    };
    /// Under the lock: takes the next timer due by `target` and moves time
    /// to it; nothing when none is due.
    std::optional<Entry> takeDue(qint64 target);

    QDateTime m_start;
    std::atomic<qint64> m_elapsedMs = 0;
    mutable std::mutex m_mutex;
    quint64 m_order = 0;    ///< under m_mutex
    QList<Entry> m_entries; ///< under m_mutex
    std::function<void()> m_listener;
    /// Shared with the timers, cleared when the clock goes.
    std::shared_ptr<std::atomic<ManualClock*>> m_self = std::make_shared<std::atomic<ManualClock*>>(this);
};

/// Installs a ManualClock as the shared clock for the lifetime of the guard.
class ScopedManualClock
{
public:
    ScopedManualClock() { Clock::setShared(&clock); }
    ~ScopedManualClock() { Clock::setShared(nullptr); }
    ManualClock clock;
};

/// Makes the thread's Qt animations (QVariantAnimation, QPropertyAnimation)
/// follow a ManualClock while the guard lives: they stand still until the
/// test advances the clock and then stand at the time it reached. Animations
/// started between advances begin at the clock's time.
class ScopedManualAnimations
{
public:
    explicit ScopedManualAnimations(ManualClock& clock);
    ~ScopedManualAnimations();

private:
    ManualClock& m_clock;
    std::unique_ptr<QAnimationDriver> m_driver;
};
