#pragma once

#include "platform/Clock.h"

#include <QList>
#include <QPointer>
#include <functional>
#include <memory>

class QAnimationDriver;

/// A clock that stands still until the test advances it. Timers fire in due
/// order during advance(); the event loop is not needed for them, but queued
/// work they start is processed between firings.
class ManualClock final : public Clock
{
public:
    explicit ManualClock(QDateTime start = QDateTime(QDate(2026, 1, 1), QTime(12, 0), Qt::UTC));
    ~ManualClock() override;

    [[nodiscard]] QDateTime now() const override;
    [[nodiscard]] qint64 monotonicMs() const override { return m_elapsedMs; }
    [[nodiscard]] ClockTimer* createTimer(QObject* parent) override;

    /// Moves time forward, firing every timer that falls due on the way.
    void advance(qint64 ms);
    [[nodiscard]] int activeTimerCount() const;
    /// Called during advance() before time moves, each time it moved (before
    /// the timers due then fire) and after every timer fired; none when empty.
    void setTimeListener(std::function<void()> listener) { m_listener = std::move(listener); }

    // Called by the manual timers.
    void schedule(ClockTimer* timer, qint64 dueMs);
    void unschedule(ClockTimer* timer);

private:
    struct Entry
    {
        QPointer<ClockTimer> timer;
        qint64 dueMs;
        quint64 order;
    };
    QDateTime m_start;
    qint64 m_elapsedMs = 0;
    quint64 m_order = 0;
    QList<Entry> m_entries;
    std::function<void()> m_listener;
    /// Shared with the timers, cleared when the clock goes.
    std::shared_ptr<ManualClock*> m_self = std::make_shared<ManualClock*>(this);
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
