#pragma once

#include <QObject>
#include <functional>
#include <memory>
#include <utility>

/// How soon a family's published records follow a change.
struct PublishPace
{
    enum class Mode : quint8 {
        atOnce,   ///< every request publishes before it returns
        nextTurn, ///< once per event-loop turn, however many requests came in it
        window,   ///< once at the end of a window that the first request opens
    };
    Mode mode = Mode::nextTurn;
    qint64 windowMs = 0;

    [[nodiscard]] static PublishPace atOnce() { return {Mode::atOnce, 0}; }
    [[nodiscard]] static PublishPace nextTurn() { return {Mode::nextTurn, 0}; }
    /// At most once per `ms` on the Clock (80 ms, 120 ms, …).
    [[nodiscard]] static PublishPace window(qint64 ms) { return {Mode::window, ms}; }
};

/// The untyped part of Publisher: runs `flush` at the pace asked. A flush
/// still pending when it goes never runs. GUI thread.
class PublishPacer final : public QObject
{
    Q_OBJECT
public:
    PublishPacer(PublishPace pace, std::function<void()> flush, QObject* parent = nullptr);
    ~PublishPacer() override;

    [[nodiscard]] const PublishPace& pace() const { return m_pace; }
    /// A change: flush at the pace (at once, this turn's end, or the window's end).
    void request();
    /// Flushes now; a pending flush is dropped.
    void flushNow();
    /// Drops a pending flush.
    void cancel();
    [[nodiscard]] bool isPending() const { return m_pending; }

private:
    PublishPace m_pace;
    std::function<void()> m_flush;
    bool m_pending = false;
    /// Tells a scheduled flush from one a cancel() or flushNow() replaced.
    quint64 m_round = 0;
};

/// What a family's manager publishes for its views (its device list), built
/// from its devices at the family's pace and announced only when it
/// differs from what was published before:
///
///     Publisher<QList<ChargerInfo>> m_published{PublishPace::window(80),
///         [this] { return buildList(); }, [this] { Q_EMIT chargersChanged(); }};
///     m_published.request();          // after any change; a burst costs one build
///     const auto& list = m_published.current();
///
/// `Records` needs ==. The callbacks run only while the publisher lives
/// (a member of the object they call back). GUI thread.
template<class Records> class Publisher
{
public:
    Publisher(PublishPace pace, std::function<Records()> build, std::function<void()> changed)
        : m_build(std::move(build))
        , m_changed(std::move(changed))
        , m_pacer(std::make_unique<PublishPacer>(pace, [this] { publish(); }))
    {
    }
    Publisher(const Publisher&) = delete;
    Publisher& operator=(const Publisher&) = delete;

    /// What was published last.
    [[nodiscard]] const Records& current() const { return m_current; }
    /// Something the records are built from changed.
    void request() { m_pacer->request(); }
    /// Builds and publishes now, whatever the pace (a pending round is dropped).
    void publishNow() { m_pacer->flushNow(); }
    /// Drops a pending round.
    void cancel() { m_pacer->cancel(); }
    [[nodiscard]] bool isPending() const { return m_pacer->isPending(); }
    /// Puts `records` in place without announcing them (a reset).
    void reset(Records records = {}) { m_current = std::move(records); }

private:
    void publish()
    {
        Records next = m_build();
        if (next == m_current)
            return;
        m_current = std::move(next);
        m_changed();
    }

    Records m_current{};
    std::function<Records()> m_build;
    std::function<void()> m_changed;
    std::unique_ptr<PublishPacer> m_pacer;
};
