#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <mutex>

/// Work for the event loop of the thread that made the inbox, handed over
/// from any thread and run there one piece at a time, in the order it came.
/// The work itself waits in a queue under a std::mutex and only a wake-up
/// that carries nothing goes through Qt's event queue: the thread sanitizer
/// sees that hand-over (it does not see inside an uninstrumented Qt, whose
/// own queues a lambda posted across threads would cross), so what the work
/// reads of its sender's is ordered for it too.
///
///     ThreadInbox inbox;                      // on the receiving thread
///     inbox.post([this, host] { reply(host); }); // from any thread
///
/// Made and destroyed on the receiving thread; post() and close() on any.
class ThreadInbox final
{
public:
    ThreadInbox();
    /// What still waits is dropped.
    ~ThreadInbox();
    ThreadInbox(const ThreadInbox&) = delete;
    ThreadInbox& operator=(const ThreadInbox&) = delete;

    /// Runs `work` on the inbox's thread after what came before it; false,
    /// and it never runs, once the inbox is closed.
    bool post(std::function<void()> work);
    /// Takes nothing more; what waits still runs.
    void close();
    /// On the inbox's thread, from inside other work of its event loop: runs
    /// what waits now rather than when the loop comes to its wake-up.
    /// Nothing inside work of the inbox's own (its order stays).
    void runWaiting();

private:
    class Waker;
    /// On the inbox's thread: everything that waits, in order.
    void drain();

    std::mutex m_mutex;
    std::deque<std::function<void()>> m_work; ///< under m_mutex
    bool m_wakePending = false;               ///< under m_mutex
    bool m_closed = false;                    ///< under m_mutex
    bool m_draining = false;                  ///< on the inbox's thread
    std::unique_ptr<Waker> m_waker;
};
