#include "support/ManualClock.h"

#include <QAbstractAnimation>
#include <QCoreApplication>
#include <algorithm>

namespace {

class ManualTimer final : public ClockTimer
{
public:
    ManualTimer(std::shared_ptr<ManualClock*> clock, QObject* parent)
        : ClockTimer(parent)
        , m_clock(std::move(clock))
    {
    }
    // A timer may outlive its clock (an object deleted later, after the test
    // case's clock went away); it then stays idle.
    ~ManualTimer() override
    {
        if (ManualClock* c = *m_clock)
            c->unschedule(this);
    }

    void start(qint64 intervalMs) override
    {
        m_interval = std::max<qint64>(0, intervalMs);
        ManualClock* c = *m_clock;
        m_active = c != nullptr;
        if (c)
            c->schedule(this, c->monotonicMs() + m_interval);
    }
    void stop() override
    {
        m_active = false;
        if (ManualClock* c = *m_clock)
            c->unschedule(this);
    }
    [[nodiscard]] bool isActive() const override { return m_active; }

    void fire()
    {
        ManualClock* c = *m_clock;
        if (m_singleShot || !c)
            m_active = false;
        else
            c->schedule(this, c->monotonicMs() + std::max<qint64>(1, m_interval));
        Q_EMIT timeout();
    }

private:
    std::shared_ptr<ManualClock*> m_clock;
    qint64 m_interval = 0;
    bool m_active = false;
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
    *m_self = nullptr;
}

QDateTime ManualClock::now() const
{
    return m_start.addMSecs(m_elapsedMs);
}

ClockTimer* ManualClock::createTimer(QObject* parent)
{
    return new ManualTimer(m_self, parent);
}

void ManualClock::schedule(ClockTimer* timer, qint64 dueMs)
{
    unschedule(timer);
    m_entries.append({timer, dueMs, m_order++});
}

void ManualClock::unschedule(ClockTimer* timer)
{
    m_entries.removeIf([timer](const Entry& e) { return e.timer == timer || e.timer.isNull(); });
}

int ManualClock::activeTimerCount() const
{
    return static_cast<int>(std::count_if(m_entries.cbegin(), m_entries.cend(),
                                          [](const Entry& e) { return !e.timer.isNull(); }));
}

void ManualClock::advance(qint64 ms)
{
    const qint64 target = m_elapsedMs + std::max<qint64>(0, ms);
    if (m_listener)
        m_listener();
    for (;;) {
        m_entries.removeIf([](const Entry& e) { return e.timer.isNull(); });
        auto next = std::min_element(m_entries.begin(), m_entries.end(), [](const Entry& a, const Entry& b) {
            return a.dueMs != b.dueMs ? a.dueMs < b.dueMs : a.order < b.order;
        });
        if (next == m_entries.end() || next->dueMs > target)
            break;
        const qint64 was = m_elapsedMs;
        m_elapsedMs = std::max(m_elapsedMs, next->dueMs);
        QPointer<ClockTimer> timer = next->timer;
        m_entries.erase(next);
        if (m_listener && m_elapsedMs != was)
            m_listener();
        if (auto* due = static_cast<ManualTimer*>(timer.data())) // a listener may have deleted it
            due->fire();
        QCoreApplication::sendPostedEvents();
        if (m_listener) // what the timer started starts now
            m_listener();
    }
    const qint64 was = m_elapsedMs;
    m_elapsedMs = target;
    if (m_listener && m_elapsedMs != was)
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
