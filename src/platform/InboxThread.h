#pragma once

#include <QString>
#include <QtGlobal>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

class QThread;
class ThreadInbox;

/// A thread of its own with an event loop, whose work is handed over from
/// one other thread (the window's): what lives there (listeners,
/// connections, timers) holds nothing of the thread that hands it work.
/// Work runs there one piece at a time, in the order it was handed over:
///
///     InboxThread thread(QStringLiteral("axient.sim"));
///     thread.post([] { … });              // later, on the thread; returns at once
///     int n = 0;
///     thread.run([&n] { n = count(); });  // on the thread; returns once it ran
///     thread.finish([] { … });            // the last work, then the thread ends
///
/// What runs there in turns (a server's clients, one after the other) calls
/// betweenTurns() before each: the work handed over meanwhile runs then, so
/// a caller of run() waits for at most one turn, however many wait for
/// theirs. Such work may end what is taking its turn, so what ends there is
/// deleted later.
///
/// The work goes over through the thread's ThreadInbox, which the thread
/// sanitizer sees, so what the work reads of its caller's is ordered for
/// it too. Made, used and ended from one other thread.
class InboxThread final
{
public:
    /// Starts the thread, named `name` (its QThread's objectName too).
    explicit InboxThread(const QString& name);
    /// finish() unless it ran.
    ~InboxThread();
    InboxThread(const InboxThread&) = delete;
    InboxThread& operator=(const InboxThread&) = delete;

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

    /// On an InboxThread, right before one turn of the work it serves in
    /// turns: counts the turn and runs what was handed over meanwhile.
    /// Nothing on any other thread, or inside work handed over.
    static void betweenTurns();
    /// The turns counted so far.
    [[nodiscard]] qint64 turns();
    /// The most turns a run() waited for its work to start, so far.
    [[nodiscard]] qint64 longestRunWait();

private:
    class Loop;

    /// post(), with the turns counted when the work was taken.
    bool post(std::function<void()> work, qint64* postedAtTurn);
    void takeTurn();

    std::mutex m_mutex;
    std::condition_variable m_changed;
    ThreadInbox* m_inbox = nullptr; ///< under m_mutex; on the thread while it runs
    bool m_closed = false;          ///< under m_mutex: nothing more is taken
    bool m_ended = false;           ///< under m_mutex: the thread's loop is over
    qint64 m_turns = 0;             ///< under m_mutex
    qint64 m_longestRunWait = 0;    ///< under m_mutex
    std::unique_ptr<Loop> m_loop;
};
