#include "platform/Clock.h"

#include <QCoroSignal>
#include <QElapsedTimer>
#include <QTimer>
#include <atomic>

namespace {

class SystemTimer final : public ClockTimer
{
public:
    explicit SystemTimer(QObject* parent)
        : ClockTimer(parent)
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_timer, &QTimer::timeout, this, [this] {
            if (m_singleShot)
                m_timer.stop();
            Q_EMIT timeout();
        });
    }
    void start(qint64 intervalMs) override
    {
        m_timer.setSingleShot(m_singleShot);
        m_timer.start(static_cast<int>(std::clamp<qint64>(intervalMs, 0, std::numeric_limits<int>::max())));
    }
    void stop() override { m_timer.stop(); }
    [[nodiscard]] bool isActive() const override { return m_timer.isActive(); }

private:
    QTimer m_timer;
};

/// Read on every thread that times something (the Shure simulators' own);
/// set by tests before they start any and after they end them.
std::atomic<Clock*>& sharedSlot()
{
    static std::atomic<Clock*> clock = nullptr;
    return clock;
}

} // namespace

Clock::~Clock() = default;

QCoro::Task<> Clock::sleep(qint64 ms)
{
    std::unique_ptr<ClockTimer> timer(createTimer(nullptr));
    timer->setSingleShot(true);
    timer->start(ms);
    co_await qCoro(timer.get(), &ClockTimer::timeout);
}

void Clock::singleShot(qint64 ms, QObject* context, std::function<void()> fn)
{
    ClockTimer* timer = createTimer(context);
    timer->setSingleShot(true);
    QObject::connect(timer, &ClockTimer::timeout, timer, [timer, fn = std::move(fn)] {
        fn();
        timer->deleteLater();
    });
    timer->start(ms);
}

QDateTime Clock::distantPast()
{
    return QDateTime(QDate(1, 1, 1), QTime(0, 0), Qt::UTC);
}

Clock& Clock::shared()
{
    static SystemClock system;
    Clock* c = sharedSlot().load();
    return c ? *c : system;
}

void Clock::setShared(Clock* clock)
{
    sharedSlot().store(clock);
}

SystemClock::SystemClock()
{
    QElapsedTimer t;
    t.start();
    m_startNs = t.msecsSinceReference();
}

QDateTime SystemClock::now() const
{
    return QDateTime::currentDateTimeUtc();
}

qint64 SystemClock::monotonicMs() const
{
    QElapsedTimer t;
    t.start();
    return t.msecsSinceReference() - m_startNs;
}

ClockTimer* SystemClock::createTimer(QObject* parent)
{
    return new SystemTimer(parent);
}
