#include "platform/InboxThread.h"

#include "platform/ThreadInbox.h"

#include <QCoreApplication>
#include <QThread>
#include <algorithm>

namespace {

/// The InboxThread the calling thread is, if any.
thread_local InboxThread* t_inboxThread = nullptr;

} // namespace

class InboxThread::Loop final : public QThread
{
public:
    explicit Loop(InboxThread& owner)
        : m_owner(owner)
    {
    }

protected:
    void run() override
    {
        t_inboxThread = &m_owner;
        {
            ThreadInbox inbox;
            {
                const std::lock_guard lock(m_owner.m_mutex);
                m_owner.m_inbox = &inbox;
                m_owner.m_changed.notify_all();
            }
            exec();
            const std::lock_guard lock(m_owner.m_mutex);
            m_owner.m_inbox = nullptr;
        }
        // What the work deleted later goes here, on its own thread, before the
        // owner learns that the thread is over and may free what it used.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Told under the lock: the owner may free all of this once it has it.
        const std::lock_guard lock(m_owner.m_mutex);
        m_owner.m_ended = true;
        m_owner.m_changed.notify_all();
    }

private:
    InboxThread& m_owner;
};

InboxThread::InboxThread(const QString& name)
    : m_loop(std::make_unique<Loop>(*this))
{
    m_loop->setObjectName(name);
    m_loop->start();
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return m_inbox != nullptr || m_ended; });
}

InboxThread::~InboxThread()
{
    finish();
}

bool InboxThread::post(std::function<void()> work)
{
    return post(std::move(work), nullptr);
}

bool InboxThread::post(std::function<void()> work, qint64* postedAtTurn)
{
    const std::lock_guard lock(m_mutex);
    if (postedAtTurn)
        *postedAtTurn = m_turns;
    return !m_closed && m_inbox && m_inbox->post(std::move(work));
}

bool InboxThread::run(const std::function<void()>& work)
{
    if (isCurrent()) {
        work();
        return true;
    }
    std::mutex doneMutex;
    std::condition_variable doneChanged;
    bool done = false;
    qint64 postedAt = 0;
    const bool taken = post(
        [&] {
            {
                const std::lock_guard lock(m_mutex);
                m_longestRunWait = std::max(m_longestRunWait, m_turns - postedAt);
            }
            work();
            // Told under the lock, so the waiter cannot return (and drop these
            // locals) before the notification is through.
            const std::lock_guard lock(doneMutex);
            done = true;
            doneChanged.notify_one();
        },
        &postedAt);
    if (!taken)
        return false;
    std::unique_lock lock(doneMutex);
    doneChanged.wait(lock, [&done] { return done; });
    return true;
}

void InboxThread::finish(std::function<void()> last)
{
    {
        const std::lock_guard lock(m_mutex);
        if (m_closed)
            return;
        if (m_inbox) {
            m_inbox->post([last = std::move(last)] {
                if (last)
                    last();
                QThread::currentThread()->quit();
            });
        }
        m_closed = true;
    }
    m_loop->wait();
    // QThread ends without a join the sanitizer would see; this lock, taken
    // after the thread's last one, orders all it did before what follows.
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return m_ended; });
}

bool InboxThread::isCurrent() const
{
    return QThread::currentThread() == m_loop.get();
}

void InboxThread::betweenTurns()
{
    if (t_inboxThread)
        t_inboxThread->takeTurn();
}

void InboxThread::takeTurn()
{
    ThreadInbox* inbox = nullptr;
    {
        const std::lock_guard lock(m_mutex);
        ++m_turns;
        inbox = m_inbox;
    }
    // The inbox is this thread's own while its loop runs.
    if (inbox)
        inbox->runWaiting();
}

qint64 InboxThread::turns()
{
    const std::lock_guard lock(m_mutex);
    return m_turns;
}

qint64 InboxThread::longestRunWait()
{
    const std::lock_guard lock(m_mutex);
    return m_longestRunWait;
}
