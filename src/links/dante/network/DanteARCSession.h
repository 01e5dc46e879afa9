#pragma once

#include "foundation/net/NetworkAdapterWatcher.h"
#include "links/dante/network/DanteRecords.h"

#include <QByteArray>
#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <coroutine>
#include <memory>
#include <optional>
#include <stop_token>

class ClockTimer;
class QUdpSocket;

/// The reply one ARC request waits for, delivered once: by the reply, the
/// time-out, a newer request or the session's end, whichever comes first.
/// The waiting coroutine is resumed from the event loop, never inside
/// finish(), so a finish from a socket handler or from cancel() never runs
/// the request's caller on that stack. GUI thread.
class DanteReplyBox final : public QObject
{
    Q_OBJECT
public:
    [[nodiscard]] static std::shared_ptr<DanteReplyBox> create();

    /// The first call sets the result; later ones do nothing.
    void finish(std::optional<QByteArray> reply);
    [[nodiscard]] bool done() const { return m_done; }
    /// Finishes the box with nothing after `ms` on the shared clock.
    void expireAfter(qint64 ms);

    struct Awaiter
    {
        DanteReplyBox* box;
        [[nodiscard]] bool await_ready() const noexcept { return box->m_resumed; }
        void await_suspend(std::coroutine_handle<> handle) noexcept { box->m_waiter = handle; }
        std::optional<QByteArray> await_resume() const { return box->m_reply; }
    };
    Awaiter operator co_await() { return Awaiter{this}; }

private:
    DanteReplyBox() = default;
    void resumeWaiter();

    bool m_done = false;
    bool m_resumed = false;
    std::optional<QByteArray> m_reply;
    std::coroutine_handle<> m_waiter;
    QPointer<ClockTimer> m_timer;
};

/// One ARC conversation with one Dante device: a UDP socket connected to
/// the device's ARC port (bound to the chosen adapter when there is one),
/// so no other host's datagram is read. One request waits at a time; a
/// reply is the first datagram of at least 10 bytes carrying the waiting
/// request's message id, and every datagram of that size counts in the
/// "Dante" traffic statistics whatever its id. Message ids start at a
/// random value from 256 to 32767 and never take 0.
///
///     DanteARCSession session(host, port, iface);
///     const auto reply = co_await session.request(DanteARC::kOpChannelCount, QByteArray(2, 0), 1000);
///     if (const auto counts = reply ? DanteARC::parseChannelCount(*reply) : std::nullopt) …
///
/// Lives for one device read. GUI thread.
class DanteARCSession final : public QObject
{
    Q_OBJECT
public:
    /// Where a device answers ARC when discovery found no port for it.
    static constexpr quint16 kDefaultPort = 4440;
    static inline const QString kStatsTarget = QStringLiteral("Dante");

    /// Opens the socket at once. A port above 65535 is taken as 65535; port
    /// 0 (and below), which no socket connects to, as 4440.
    DanteARCSession(const QString& host, qint64 port, const std::optional<NetworkBindTarget>& iface,
                    QObject* parent = nullptr);
    ~DanteARCSession() override;

    [[nodiscard]] const QString& host() const { return m_host; }
    /// The port used.
    [[nodiscard]] quint16 port() const { return m_port; }
    /// The message id of the latest request (before the first: the random start).
    [[nodiscard]] quint16 lastMessageId() const { return m_nextId; }
    /// The id after `id`: one more, 65535 followed by 1.
    [[nodiscard]] static quint16 followingId(quint16 id);

    /// Sends one request and waits for its reply; nothing after the
    /// time-out, once a newer request replaced it, or after cancel(). The
    /// reply is not validated here. May outlive the session: nothing of it
    /// is touched after the wait.
    [[nodiscard]] QCoro::Task<std::optional<QByteArray>> request(quint16 opcode, QByteArray payload,
                                                                 qint64 timeoutMs);
    /// Ends the session: the waiting request gets nothing, the socket closes.
    void cancel();

private:
    void send(const QByteArray& datagram);
    void readPending();
    void take(const QByteArray& datagram);

    QString m_host;
    quint16 m_port = kDefaultPort;
    QUdpSocket* m_socket = nullptr;
    QList<QByteArray> m_unsent;
    quint16 m_nextId = 0;
    quint16 m_waitingId = 0;
    std::shared_ptr<DanteReplyBox> m_waiter;
    bool m_cancelled = false;
};

namespace DanteARC {

/// Reads one device's channels and subscriptions over ARC, request after
/// request: the counts (tried twice, 1.0 s then 1.5 s), the transmit
/// names, the transmit pages of 32 and the receive pages of 16 (1.0 s
/// each). Never fails: a device that does not answer, or answers only in
/// part, gives a record whose `error` says so (in the interface language,
/// with the host and the port used). A stop request ends the paging before
/// the next page.
[[nodiscard]] QCoro::Task<DanteRouting>
readRouting(QString host, qint64 port, std::optional<NetworkBindTarget> iface, std::stop_token stop = {});

} // namespace DanteARC
