#include "links/shure/common/ShureSimThread.h"

#include "platform/ThreadInbox.h"

#include <QCoreApplication>
#include <QThread>

class ShureSimThread::Loop final : public QThread
{
public:
    explicit Loop(ShureSimThread& owner)
        : m_owner(owner)
    {
    }

protected:
    void run() override
    {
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
    ShureSimThread& m_owner;
};

ShureSimThread::ShureSimThread(const QString& name)
    : m_loop(std::make_unique<Loop>(*this))
{
    m_loop->setObjectName(name);
    m_loop->start();
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return m_inbox != nullptr || m_ended; });
}

ShureSimThread::~ShureSimThread()
{
    finish();
}

bool ShureSimThread::post(std::function<void()> work)
{
    const std::lock_guard lock(m_mutex);
    return !m_closed && m_inbox && m_inbox->post(std::move(work));
}

bool ShureSimThread::run(const std::function<void()>& work)
{
    if (isCurrent()) {
        work();
        return true;
    }
    std::mutex doneMutex;
    std::condition_variable doneChanged;
    bool done = false;
    const bool taken = post([&] {
        work();
        // Told under the lock, so the waiter cannot return (and drop these
        // locals) before the notification is through.
        const std::lock_guard lock(doneMutex);
        done = true;
        doneChanged.notify_one();
    });
    if (!taken)
        return false;
    std::unique_lock lock(doneMutex);
    doneChanged.wait(lock, [&done] { return done; });
    return true;
}

void ShureSimThread::finish(std::function<void()> last)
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

bool ShureSimThread::isCurrent() const
{
    return QThread::currentThread() == m_loop.get();
}
