#include "platform/ThreadInbox.h"

#include <QObject>

/// Lives on the inbox's thread. Its one connection is made there before
/// anyone can wake it, and wake() carries nothing.
class ThreadInbox::Waker final : public QObject
{
    Q_OBJECT
public:
    explicit Waker(ThreadInbox& inbox)
    {
        connect(
            this, &Waker::wake, this, [&inbox] { inbox.drain(); }, Qt::QueuedConnection);
    }

Q_SIGNALS:
    void wake();
};

ThreadInbox::ThreadInbox()
    : m_waker(std::make_unique<Waker>(*this))
{
}

ThreadInbox::~ThreadInbox()
{
    close();
    // Its wake-up still queued goes with it.
    m_waker.reset();
}

bool ThreadInbox::post(std::function<void()> work)
{
    const std::lock_guard lock(m_mutex);
    if (m_closed)
        return false;
    m_work.push_back(std::move(work));
    if (!m_wakePending) {
        m_wakePending = true;
        Q_EMIT m_waker->wake();
    }
    return true;
}

void ThreadInbox::close()
{
    const std::lock_guard lock(m_mutex);
    m_closed = true;
}

void ThreadInbox::runWaiting()
{
    drain();
}

void ThreadInbox::drain()
{
    // Inside a piece the rest of this round waits behind it.
    if (m_draining)
        return;
    m_draining = true;
    for (;;) {
        std::deque<std::function<void()>> work;
        {
            const std::lock_guard lock(m_mutex);
            if (m_work.empty()) {
                m_wakePending = false;
                break;
            }
            work.swap(m_work);
        }
        for (std::function<void()>& piece : work)
            piece();
    }
    m_draining = false;
}

#include "ThreadInbox.moc"
