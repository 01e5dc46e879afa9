#include "support/ManualClock.h"

#include <QAbstractAnimation>
#include <QCoreApplication>
#include <QThread>
#include <algorithm>

struct ManualClock::TimerState
{
    /// Nulled (under the lock) as the timer goes.
    ClockTimer* timer = nullptr;
    /// Where it fires: the thread that made it.
    QThread* thread = nullptr;
    qint64 intervalMs = 0;
    bool singleShot = false;
    bool active = false;
    /// Firings handed to the timer's thread and not yet made there; a start
    /// or stop voids them.
    int queuedFirings = 0;
};

namespace {

class ManualTimer final : public ClockTimer
{
    Q_OBJECT
public:
    ManualTimer(std::shared_ptr<std::atomic<ManualClock*>> clock, QObject* parent)
        : ClockTimer(parent)
        , m_clock(std::move(clock))
        , m_state(std::make_shared<ManualClock::TimerState>())
    {
        m_state->timer = this;
        m_state->thread = QThread::currentThread();
        // Made on the timer's own thread: what the clock's thread hands over
        // carries nothing but the wake-up.
        connect(this, &ManualTimer::firedElsewhere, this, &ManualTimer::fireQueued, Qt::QueuedConnection);
    }
    // A timer may outlive its clock (an object deleted later, after the test
    // case's clock went away); it then stays idle.
    ~ManualTimer() override
    {
        if (ManualClock* c = m_clock->load()) {
            const std::lock_guard lock(c->lock());
            m_state->timer = nullptr;
            c->unschedule(m_state.get());
        }
    }

    void start(qint64 intervalMs) override
    {
        ManualClock* c = m_clock->load();
        if (!c)
            return;
        const std::lock_guard lock(c->lock());
        m_state->intervalMs = std::max<qint64>(0, intervalMs);
        m_state->singleShot = m_singleShot;
        m_state->active = true;
        m_state->queuedFirings = 0;
        c->schedule(m_state, c->monotonicMs() + m_state->intervalMs);
    }
    void stop() override
    {
        ManualClock* c = m_clock->load();
        if (!c)
            return;
        const std::lock_guard lock(c->lock());
        m_state->active = false;
        m_state->queuedFirings = 0;
        c->unschedule(m_state.get());
    }
    [[nodiscard]] bool isActive() const override
    {
        ManualClock* c = m_clock->load();
        if (!c)
            return false;
        const std::lock_guard lock(c->lock());
        return m_state->active;
    }

    /// A firing on the clock's thread.
    void fireHere() { Q_EMIT timeout(); }

Q_SIGNALS:
    /// A firing handed to the timer's own thread (queued there).
    void firedElsewhere();

private:
    void fireQueued()
    {
        ManualClock* c = m_clock->load();
        if (!c)
            return;
        {
            const std::lock_guard lock(c->lock());
            if (m_state->queuedFirings == 0)
                return;
            --m_state->queuedFirings;
        }
        Q_EMIT timeout();
    }

    std::shared_ptr<std::atomic<ManualClock*>> m_clock;
    std::shared_ptr<ManualClock::TimerState> m_state;
};

/// Qt's animation timer asks the driver how much time passed since it
/// started it; this one answers with the manual clock and ticks only when
/// the clock moves.
class ManualAnimationDriver final : public QAnimationDriver
{
public:
    explicit ManualAnimationDriver(const ManualClock& clock)
        : m_clock(clock)
    {
    }
    [[nodiscard]] qint64 elapsed() const override
    {
        return isRunning() ? m_clock.monotonicMs() - m_startMs : 0;
    }
    void step()
    {
        // Starting an animation takes two queued hops before the driver
        // runs; those have to land before time moves on.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::sendPostedEvents();
        if (isRunning())
            advance();
    }

protected:
    void start() override
    {
        m_startMs = m_clock.monotonicMs();
        QAnimationDriver::start();
    }

private:
    const ManualClock& m_clock;
    qint64 m_startMs = 0;
};

} // namespace

ManualClock::ManualClock(QDateTime start)
    : m_start(std::move(start))
{
}

ManualClock::~ManualClock()
{
    m_self->store(nullptr);
}

QDateTime ManualClock::now() const
{
    return m_start.addMSecs(monotonicMs());
}

ClockTimer* ManualClock::createTimer(QObject* parent)
{
    return new ManualTimer(m_self, parent);
}

void ManualClock::schedule(const std::shared_ptr<TimerState>& timer, qint64 dueMs)
{
    unschedule(timer.get());
    m_entries.append({timer, dueMs, m_order++});
}

void ManualClock::unschedule(const TimerState* timer)
{
    m_entries.removeIf([timer](const Entry& e) { return e.timer.get() == timer || !e.timer->timer; });
}

int ManualClock::activeTimerCount() const
{
    const std::lock_guard lock(m_mutex);
    return static_cast<int>(std::count_if(m_entries.cbegin(), m_entries.cend(),
                                          [](const Entry& e) { return e.timer->timer != nullptr; }));
}

std::optional<ManualClock::Entry> ManualClock::takeDue(qint64 target)
{
    m_entries.removeIf([](const Entry& e) { return !e.timer->timer; });
    auto next = std::min_element(m_entries.begin(), m_entries.end(), [](const Entry& a, const Entry& b) {
        return a.dueMs != b.dueMs ? a.dueMs < b.dueMs : a.order < b.order;
    });
    if (next == m_entries.end() || next->dueMs > target)
        return std::nullopt;
    m_elapsedMs = std::max(m_elapsedMs.load(), next->dueMs);
    Entry due = std::move(*next);
    m_entries.erase(next);
    return due;
}

void ManualClock::advance(qint64 ms)
{
    const qint64 target = monotonicMs() + std::max<qint64>(0, ms);
    if (m_listener)
        m_listener();
    for (;;) {
        const qint64 was = monotonicMs();
        QPointer<ClockTimer> here;
        {
            const std::lock_guard lock(m_mutex);
            const std::optional<Entry> due = takeDue(target);
            if (!due)
                break;
            TimerState& t = *due->timer;
            if (t.singleShot)
                t.active = false;
            else
                schedule(due->timer, monotonicMs() + std::max<qint64>(1, t.intervalMs));
            if (t.thread == QThread::currentThread()) {
                here = t.timer;
            } else {
                // Under the lock: the timer cannot go on its thread meanwhile.
                ++t.queuedFirings;
                Q_EMIT static_cast<ManualTimer*>(t.timer)->firedElsewhere();
            }
        }
        if (m_listener && monotonicMs() != was)
            m_listener();
        if (auto* timer = static_cast<ManualTimer*>(here.data())) // a listener may have deleted it
            timer->fireHere();
        QCoreApplication::sendPostedEvents();
        if (m_listener) // what the timer started starts now
            m_listener();
    }
    const qint64 was = monotonicMs();
    m_elapsedMs = target;
    if (m_listener && monotonicMs() != was)
        m_listener();
    QCoreApplication::sendPostedEvents();
}

ScopedManualAnimations::ScopedManualAnimations(ManualClock& clock)
    : m_clock(clock)
    , m_driver(std::make_unique<ManualAnimationDriver>(clock))
{
    m_driver->install();
    m_clock.setTimeListener(
        [driver = static_cast<ManualAnimationDriver*>(m_driver.get())] { driver->step(); });
}

ScopedManualAnimations::~ScopedManualAnimations()
{
    m_clock.setTimeListener({});
    m_driver->uninstall();
}

#include "ManualClock.moc"
