#include "support/ManualClock.h"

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
    for (;;) {
        m_entries.removeIf([](const Entry& e) { return e.timer.isNull(); });
        auto next = std::min_element(m_entries.begin(), m_entries.end(), [](const Entry& a, const Entry& b) {
            return a.dueMs != b.dueMs ? a.dueMs < b.dueMs : a.order < b.order;
        });
        if (next == m_entries.end() || next->dueMs > target)
            break;
        m_elapsedMs = std::max(m_elapsedMs, next->dueMs);
        QPointer<ClockTimer> timer = next->timer;
        m_entries.erase(next);
        static_cast<ManualTimer*>(timer.data())->fire();
        QCoreApplication::sendPostedEvents();
    }
    m_elapsedMs = target;
    QCoreApplication::sendPostedEvents();
}
