#include "coordination/analysers/SerialLink.h"

#include "platform/Clock.h"

#include <QCoreApplication>

SerialLink::SerialLink(QString path, QObject* parent)
    : QObject(parent)
    , m_path(std::move(path))
    , m_device(SerialPorts::shared().create())
{
    connect(m_device.get(), &SerialDevice::readyRead, this, &SerialLink::wakeInput);
    connect(m_device.get(), &SerialDevice::lost, this, &SerialLink::wakeInput);
}

SerialLink::~SerialLink()
{
    m_device->close();
    // Only a queued close can still be waiting (every other job keeps its port,
    // and with it this link, alive): it resumes, finds the link gone and ends.
    for (const std::coroutine_handle<> waiter : std::exchange(m_waiters, {}))
        resumeLater(waiter);
}

bool SerialLink::TurnAwaiter::await_ready() const noexcept
{
    if (link->m_busy || !link->m_waiters.empty())
        return false;
    link->m_busy = true;
    return true;
}

void SerialLink::TurnAwaiter::await_suspend(std::coroutine_handle<> waiter)
{
    link->m_waiters.push_back(waiter);
}

void SerialLink::leave()
{
    if (m_waiters.empty()) {
        m_busy = false;
        return;
    }
    // The turn passes straight to the next job (still busy), which runs on a later turn of the loop.
    resumeLater(m_waiters.front());
    m_waiters.pop_front();
}

void SerialLink::resumeLater(std::coroutine_handle<> handle)
{
    // Posted to the application, not to this link: a job handed the turn must
    // run even when the link is destroyed before the event arrives.
    QObject* context = QCoreApplication::instance();
    QMetaObject::invokeMethod(
        context ? context : this, [handle] { handle.resume(); }, Qt::QueuedConnection);
}

void SerialLink::wakeInput()
{
    if (const std::coroutine_handle<> waiter = std::exchange(m_inputWaiter, nullptr))
        resumeLater(waiter);
}

bool SerialLink::openDevice(qint32 baudRate)
{
    m_buffer.clear();
    return m_device->open(m_path, baudRate);
}

bool SerialLink::isOpen() const
{
    return m_device->isOpen();
}

bool SerialLink::write(const QByteArray& bytes)
{
    return m_device->isOpen() && m_device->write(bytes);
}

void SerialLink::pull()
{
    if (m_device->isOpen())
        m_buffer += m_device->readAll();
}

QCoro::Task<bool> SerialLink::waitForInput(qint64 deadlineMs)
{
    const qsizetype before = m_buffer.size();
    while (true) {
        pull();
        if (m_buffer.size() > before)
            co_return true;
        const qint64 remaining = deadlineMs - Clock::shared().monotonicMs();
        if (!m_device->isOpen() || remaining <= 0)
            co_return false;
        std::unique_ptr<ClockTimer> timer(Clock::shared().createTimer(nullptr));
        timer->setSingleShot(true);
        connect(timer.get(), &ClockTimer::timeout, this, &SerialLink::wakeInput);
        timer->start(remaining);
        struct InputAwaiter
        {
            SerialLink* link;
            bool await_ready() const noexcept { return false; }
            void await_suspend(std::coroutine_handle<> waiter) { link->m_inputWaiter = waiter; }
            void await_resume() const noexcept {}
        };
        co_await InputAwaiter{this};
        if (std::exchange(m_inputInterrupted, false))
            co_return false;
    }
}

void SerialLink::interruptInput()
{
    if (!m_inputWaiter)
        return;
    m_inputInterrupted = true;
    wakeInput();
}

void SerialLink::closeDevice()
{
    m_device->close();
}

void SerialLink::closeLater()
{
    // The job holds no reference: a link destroyed first closes its device itself.
    [](QPointer<SerialLink> link) -> QCoro::Task<> {
        co_await link->enter();
        if (link) {
            link->closeDevice();
            link->leave();
        }
    }(this);
}
