#pragma once

#include <QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <memory>

/// A timer created by a Clock. With the system clock it is a QTimer; with a
/// test clock it fires when the test advances time.
class ClockTimer : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    virtual void start(qint64 intervalMs) = 0;
    virtual void stop() = 0;
    [[nodiscard]] virtual bool isActive() const = 0;
    void setSingleShot(bool singleShot) { m_singleShot = singleShot; }
    [[nodiscard]] bool isSingleShot() const { return m_singleShot; }

Q_SIGNALS:
    void timeout();

protected:
    bool m_singleShot = false;
};

/// The one source of time for everything timed (time-outs, watchdogs,
/// polling, debounce, "seen less than 10 s ago"), so tests can advance it.
class Clock
{
public:
    virtual ~Clock();

    /// Wall-clock time, UTC.
    [[nodiscard]] virtual QDateTime now() const = 0;
    /// Monotonic milliseconds for measuring intervals.
    [[nodiscard]] virtual qint64 monotonicMs() const = 0;
    /// A new timer owned by the caller (parent may be null).
    [[nodiscard]] virtual ClockTimer* createTimer(QObject* parent) = 0;

    /// Suspends the calling coroutine for the given time.
    QCoro::Task<> sleep(qint64 ms);

    /// Fires fn once after ms unless context is destroyed first.
    void singleShot(qint64 ms, QObject* context, std::function<void()> fn);

    /// The date that stands for "never".
    [[nodiscard]] static QDateTime distantPast();

    /// The clock every part of the application reads, on any thread.
    static Clock& shared();
    /// Installs another clock (not owned); nullptr restores the system clock.
    /// A test installs it before it starts anything that runs on a thread
    /// of its own (a simulator) and takes it away after that ended.
    static void setShared(Clock* clock);
};

/// Real time: QDateTime and QElapsedTimer, timers are QTimer.
class SystemClock final : public Clock
{
public:
    SystemClock();
    [[nodiscard]] QDateTime now() const override;
    [[nodiscard]] qint64 monotonicMs() const override;
    [[nodiscard]] ClockTimer* createTimer(QObject* parent) override;

private:
    qint64 m_startNs = 0;
};
