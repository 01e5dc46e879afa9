#pragma once

#include <QString>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

class QThread;
class ThreadInbox;

/// The one thread a family's simulated devices run on, named after the
/// family ("axient.sim"): their listeners, connections, timers and delayed
/// replies live there, so nothing a client makes them do holds the thread
/// that hands them work (the window's). Work runs there one piece at a time,
/// in the order it was handed over:
///
///     ShureSimThread thread(QStringLiteral("axient.sim"));
///     thread.post([] { … });              // later, on the thread; returns at once
///     int n = 0;
///     thread.run([&n] { n = count(); });  // on the thread; returns once it ran
///     thread.finish([] { … });            // the last work, then the thread ends
///
/// The work goes over through the thread's ThreadInbox, which the thread
/// sanitizer sees, so what the work reads of its caller's is ordered for
/// it too. Made, used and ended from one other thread.
class ShureSimThread final
{
public:
    /// Starts the thread, named `name` (its QThread's objectName too).
    explicit ShureSimThread(const QString& name);
    /// finish() unless it ran.
    ~ShureSimThread();
    ShureSimThread(const ShureSimThread&) = delete;
    ShureSimThread& operator=(const ShureSimThread&) = delete;

    /// Runs `work` on the thread after everything handed over before; false,
    /// and nothing runs, once the thread ended.
    bool post(std::function<void()> work);
    /// post(), then waits until the work ran; false when it never will. On
    /// the thread itself the work runs at once (waiting there would wait forever).
    bool run(const std::function<void()>& work);
    /// Runs `last` on the thread after everything handed over, then ends its
    /// event loop (deleting what was deleted later there) and waits until the
    /// thread ended; nothing is taken after it. A second call does nothing.
    void finish(std::function<void()> last = {});

    /// The calling thread is this one.
    [[nodiscard]] bool isCurrent() const;

private:
    class Loop;

    std::mutex m_mutex;
    std::condition_variable m_changed;
    ThreadInbox* m_inbox = nullptr; ///< under m_mutex; on the thread while it runs
    bool m_closed = false;          ///< under m_mutex: nothing more is taken
    bool m_ended = false;           ///< under m_mutex: the thread's loop is over
    std::unique_ptr<Loop> m_loop;
};
