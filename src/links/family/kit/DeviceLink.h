#pragma once

#include "links/family/kit/DeviceTransport.h"
#include "platform/DeleteLater.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>

class ClockTimer;

/// How a family's links connect, go silent and come back; set once per
/// family, so each family keeps its own schedule.
struct LinkTimings
{
    /// Where the silence limit counts from.
    enum class SilenceFrom : quint8 {
        attempt, ///< the attempt's start: an attempt that never gets ready is dropped too
        ready,   ///< the moment the link got ready: only a ready link is dropped for silence
    };
    /// When the count of failures in a row starts again.
    enum class FailureReset : quint8 {
        onReady, ///< whenever a link gets ready
        never,   ///< never while the link object lives (only start() begins a new count)
    };
    /// What starts the next attempt once its wait is over.
    enum class Retry : quint8 {
        onTick,  ///< the family's engine tick at or after the due time
        onTimer, ///< the link's own timer, at the due time
    };

    /// Drop a link when nothing was heard for more than this and the link
    /// is older than this (both in ms, counted from `silenceFrom`); 0: never.
    qint64 silenceMs = 0;
    SilenceFrom silenceFrom = SilenceFrom::attempt;
    /// The waits after failures in a row, in ms: the n-th failure waits
    /// backoffMs[min(n, size) - 1]. Empty: the next attempt is due at once
    /// (with Retry::onTick, a fresh link at the next tick).
    QList<qint64> backoffMs;
    FailureReset reset = FailureReset::onReady;
    Retry retry = Retry::onTick;

    /// The wait after the `failures`-th failure in a row (0 for none).
    [[nodiscard]] qint64 waitAfter(int failures) const;
};

/// The link to one device: it owns connecting, silence, dropping and
/// coming back, on the shared Clock, and hands on the bytes the device
/// sends. Each attempt is a new transport from the factory (the seam tests
/// and simulators use) and carries a generation number; whatever an older
/// attempt's transport still emits is ignored.
///
///     DeviceLink link(timings, [endpoint] { return std::make_unique<SSCTransport>(endpoint, stats); });
///     connect(&link, &DeviceLink::received, this, [](const QByteArray& bytes) { … codec … });
///     link.start();                 // the first attempt, at once
///     link.tick(Clock::shared().now()); // from the family's engine tick: silence, retries
///     if (!link.send(bytes)) …      // refused while not ready: the family says so its own way
///
/// States: idle (made, not started) → connecting → ready; a failed
/// transport, the silence limit or the family's drop() lead to waiting (the
/// back-off) and from there to the next attempt; stop() to stopped, and
/// start() from idle or stopped begins again with no failures counted.
/// Every received message notes the heard time; the family may note it too.
/// GUI thread.
class DeviceLink final : public QObject
{
    Q_OBJECT
public:
    enum class State : quint8 { idle, connecting, ready, waiting, stopped };
    Q_ENUM(State)
    enum class DropReason : quint8 {
        failed,  ///< the transport failed (its text given)
        silence, ///< nothing was heard within the silence limit
        family,  ///< the family called drop() (its text given)
    };
    Q_ENUM(DropReason)

    /// Makes the transport of one attempt; nothing counts as a failed attempt.
    using TransportFactory = std::function<std::unique_ptr<DeviceTransport>()>;

    DeviceLink(LinkTimings timings, TransportFactory factory, QObject* parent = nullptr);
    ~DeviceLink() override;

    [[nodiscard]] State state() const { return m_state; }
    [[nodiscard]] bool isReady() const { return m_state == State::ready; }
    [[nodiscard]] const LinkTimings& timings() const { return m_timings; }
    /// The number of the current (or last) attempt; 0 before the first.
    [[nodiscard]] quint64 generation() const { return m_generation; }
    /// Failures in a row, as the back-off counts them.
    [[nodiscard]] int failures() const { return m_failures; }
    /// When the next attempt is due; only while waiting.
    [[nodiscard]] std::optional<QDateTime> nextAttemptAt() const;
    /// When the current (or last) attempt began.
    [[nodiscard]] const std::optional<QDateTime>& attemptStartedAt() const { return m_attemptAt; }
    /// When the current attempt got ready; nothing while it is not.
    [[nodiscard]] const std::optional<QDateTime>& readyAt() const { return m_readyAt; }
    /// When the device was last heard (kept across attempts).
    [[nodiscard]] const std::optional<QDateTime>& heardAt() const { return m_heardAt; }

    /// Begins the first attempt now, with no failures counted; does
    /// nothing unless idle or stopped.
    void start();
    /// The family's engine tick: a due attempt begins (Retry::onTick), or
    /// a silent link is dropped.
    void tick(const QDateTime& now);
    /// Sends one message; false (nothing sent) unless ready.
    bool send(const QByteArray& bytes);
    /// The device was heard now (a message the family took as a sign of life).
    void noteHeard();
    /// Ends the current attempt as a failure with the family's reason (a
    /// protocol error); does nothing unless connecting or ready.
    void drop(const QString& text);
    /// Ends the attempt and schedules nothing: stopped until start().
    void stop();

Q_SIGNALS:
    void stateChanged(DeviceLink::State state);
    /// The current attempt got ready.
    void ready();
    /// One message of the current attempt's transport.
    void received(const QByteArray& bytes);
    /// The current attempt ended; the link waits for the next one.
    void dropped(DeviceLink::DropReason reason, const QString& text);

private:
    void attempt(const QDateTime& now);
    void endAttempt(DropReason reason, const QString& text);
    /// Cancels and lets go of the current transport (deleted later: this
    /// may run inside one of its signals).
    void releaseTransport();
    void setState(State state);
    [[nodiscard]] bool current(quint64 generation) const { return generation == m_generation && m_transport; }

    LinkTimings m_timings;
    TransportFactory m_factory;
    std::unique_ptr<DeviceTransport, DeleteLater> m_transport;
    QPointer<ClockTimer> m_retryTimer;
    State m_state = State::idle;
    quint64 m_generation = 0;
    int m_failures = 0;
    std::optional<QDateTime> m_attemptAt;
    std::optional<QDateTime> m_readyAt;
    std::optional<QDateTime> m_heardAt;
    std::optional<QDateTime> m_nextAttemptAt;
};
