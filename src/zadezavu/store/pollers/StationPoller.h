#pragma once

#include <QCoroTask>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <memory>
#include <optional>

class ClockTimer;
class StationPoller;
class StoreLoop;

/// One viewer's interest in a StationPoller: the poller reads while at least
/// one watch is held, and releasing the last one (reset(), destruction, or
/// assigning another watch over it) stops it. Move-only; a watch that outlives
/// its poller (the store went away) is an empty one. GUI thread.
///
///     m_watch = ScanResultsPoller::of(store, connection, id)->watch(); // while shown
///     m_watch.reset();                                      // hidden
class PollWatch
{
public:
    PollWatch() = default;
    PollWatch(PollWatch&& other) noexcept;
    PollWatch& operator=(PollWatch&& other) noexcept;
    PollWatch(const PollWatch&) = delete;
    PollWatch& operator=(const PollWatch&) = delete;
    ~PollWatch();

    /// Ends this viewer's interest now; nothing for an empty watch.
    void reset();
    /// Whether the watch still holds a poller.
    [[nodiscard]] explicit operator bool() const { return m_poller && m_id != 0; }

private:
    friend class StationPoller;
    PollWatch(StationPoller* poller, quint64 id);

    QPointer<StationPoller> m_poller;
    quint64 m_id = 0;
};

/// One resource of a station read again and again while any viewer watches
/// it, so every view that shows the resource shares one poll: the first watch
/// reads at once, each read is followed by a pause on the shared clock (the
/// shortest any current viewer asks for, measured from the read's end, so a
/// viewer that joins or leaves during a pause shortens or lengthens it), and
/// releasing the last watch ends the polling; a read still under way then
/// changes nothing. Subclasses say what one read is and where its value lies;
/// the change signal tells every viewer, watching or not. Owned by the store
/// it reads (see the subclasses' of()); destroying it ends its polling. GUI
/// thread.
class StationPoller : public QObject
{
    Q_OBJECT
public:
    ~StationPoller() override;

    /// Adds a viewer. intervalMs: the longest pause this viewer wants
    /// between two reads, in milliseconds (nothing: the poller's own).
    [[nodiscard]] PollWatch watch(std::optional<qint64> intervalMs = std::nullopt);
    /// The watches held now.
    [[nodiscard]] int viewers() const { return int(m_watches.size()); }
    /// Whether polling runs (some viewer watches).
    [[nodiscard]] bool running() const { return m_loop != nullptr; }
    /// Whether polling pauses before its next read.
    [[nodiscard]] bool waiting() const { return m_waiting; }
    /// The pause after a read, in milliseconds: the shortest of the viewers'.
    [[nodiscard]] qint64 intervalMs() const;
    /// The pause of a viewer that names none.
    [[nodiscard]] qint64 defaultIntervalMs() const { return m_defaultIntervalMs; }

Q_SIGNALS:
    /// The value the subclass holds changed.
    void changed();

protected:
    StationPoller(qint64 defaultIntervalMs, QObject* parent);
    /// One read of the resource; the pause starts when it ends. The poller
    /// may be gone when it resumes: implementations re-check it. Called only
    /// while `loop` runs; a read that finds it cancelled when its answer
    /// comes drops the answer.
    virtual QCoro::Task<> readOnce(std::shared_ptr<StoreLoop> loop) = 0;
    /// Polling stopped (the last viewer left).
    virtual void stopped() {}

private:
    friend class PollWatch;
    void release(quint64 id);
    QCoro::Task<> readPass(std::shared_ptr<StoreLoop> loop);
    /// (Re)starts the pause for what remains of intervalMs() since the last read ended.
    void armPause();

    qint64 m_defaultIntervalMs;
    /// Each watch's id and the pause it asked for.
    QMap<quint64, qint64> m_watches;
    quint64 m_nextId = 1;
    /// Cancelled when polling stops, so a read under way drops its answer.
    std::shared_ptr<StoreLoop> m_loop;
    ClockTimer* m_pause = nullptr;
    qint64 m_readEndedMs = 0;
    bool m_waiting = false;
};
