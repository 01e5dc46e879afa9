#pragma once

#include "coordination/analysers/SerialDevice.h"

#include <QCoroTask>
#include <QObject>
#include <coroutine>
#include <deque>
#include <memory>

/// The command queue of one analyser port: the device, its receive buffer
/// and the turn every operation waits for, so operations of one port run
/// strictly one at a time in call order while their callers are suspended,
/// never blocked. Deadlines read the shared Clock.
///
/// A job is `co_await link.enter()`, work through the members below, and
/// SerialLink::Turn (or leave()) when done. Thread: the GUI thread.
class SerialLink : public QObject
{
    Q_OBJECT
public:
    explicit SerialLink(QString path, QObject* parent = nullptr);
    ~SerialLink() override;

    [[nodiscard]] const QString& path() const { return m_path; }

    /// Suspends until every job queued before has left.
    struct TurnAwaiter
    {
        SerialLink* link;
        bool await_ready() const noexcept;
        void await_suspend(std::coroutine_handle<> waiter);
        void await_resume() const noexcept {}
    };
    [[nodiscard]] TurnAwaiter enter() { return TurnAwaiter{this}; }
    void leave();
    /// Leaves the queue when the job's scope ends.
    class Turn
    {
    public:
        explicit Turn(SerialLink& link)
            : m_link(link)
        {
        }
        ~Turn() { m_link.leave(); }
        Turn(const Turn&) = delete;
        Turn& operator=(const Turn&) = delete;

    private:
        SerialLink& m_link;
    };

    // ---- inside a job ----
    /// Opens the device at the rate; a refused rate leaves it closed.
    bool openDevice(qint32 baudRate);
    [[nodiscard]] bool isOpen() const;
    bool write(const QByteArray& bytes);
    /// Received bytes no parser has consumed; pull() appends what arrived.
    [[nodiscard]] QByteArray& buffer() { return m_buffer; }
    void pull();
    /// Waits for more bytes until the deadline (Clock::monotonicMs()); false
    /// at the deadline or when the device is closed or gone.
    QCoro::Task<bool> waitForInput(qint64 deadlineMs);
    void closeDevice();

    /// Queues closing behind every job already waiting and returns at once.
    void closeLater();
    /// Ends the wait of a job waiting for input now, as at its deadline, so a
    /// cancelled job gives up its turn without waiting out its time-out.
    void interruptInput();

private:
    /// Resumes the job waiting for input, once, on a later turn.
    void wakeInput();
    /// Resumes a waiting coroutine from the event loop, also after the link is gone.
    void resumeLater(std::coroutine_handle<> handle);

    QString m_path;
    std::unique_ptr<SerialDevice> m_device;
    QByteArray m_buffer;
    std::deque<std::coroutine_handle<>> m_waiters;
    std::coroutine_handle<> m_inputWaiter;
    bool m_inputInterrupted = false;
    bool m_busy = false;
};
