#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <memory>

class QThread;
class FloodPeerWorker;

/// A web peer on 127.0.0.1 whose answers take memory: every request is
/// answered 200 with a body without end or of a given size, chunked or
/// without a length (the close ends it), sent from a thread of its own as
/// fast as the client takes it, so it goes on sending while the client's
/// GUI thread is busy. The answers wait until that thread is made busy;
/// a path that starts with "/redirect" is sent on with 307 to "/flood" at
/// once. Plain HTTP, or HTTPS with the loopback station's certificate A
/// (FakeStation):
///
///     FloodPeer peer(FloodPeer::Scheme::http, FloodPeer::kEndless);
///     post(peer.baseUrl() + "/api/live");
///     QTRY_COMPARE(peer.waiting(), 1);
///     const FloodPeer::Busy busy = peer.keepBusyUntilHeldBack();
///     QVERIFY(busy.heldBack); // the client stopped reading while busy
///
/// The peer keeps at most one piece of a body queued on a socket, so what
/// it has sent is what the client's side of the connection took.
class FloodPeer
{
public:
    enum class Scheme : quint8 { http, https };
    enum class Framing : quint8 { chunked, unannounced };
    static constexpr qint64 kEndless = -1;
    /// What the client's process may grow by at most while it is busy and
    /// this peer floods it, when the client reads only a little ahead (as
    /// BoundedReply holds Qt to): that read-ahead, this peer's own socket
    /// and TLS buffers for what the sockets hold, and what the allocator
    /// keeps of what passed: the address sanitizer holds freed memory back,
    /// up to 256 MB, before it is used again, so a sanitized build allows
    /// 32 MB; without it, 4 MB beside the answer's own margin. A client
    /// that reads on while busy takes what is sent meanwhile: 64 MB or all
    /// 20 MB of a body.
#if defined(__SANITIZE_ADDRESS__)
    static constexpr qint64 kBusyGrowthBytes = 32 << 20;
#else
    static constexpr qint64 kBusyGrowthBytes = 4 << 20;
#endif

    FloodPeer(Scheme scheme, qint64 bodyBytes, Framing framing = Framing::chunked);
    ~FloodPeer();
    FloodPeer(const FloodPeer&) = delete;
    FloodPeer& operator=(const FloodPeer&) = delete;

    [[nodiscard]] bool listening() const
    {
        return m_port != 0;
    }
    /// "127.0.0.1:<port>"
    [[nodiscard]] QString host() const;
    /// "http://127.0.0.1:<port>" or "https://…"
    [[nodiscard]] QString baseUrl() const;

    /// The requests so far, as "<method> <path>".
    [[nodiscard]] QList<QByteArray> requests() const;
    /// Body bytes handed to the connections so far.
    [[nodiscard]] qint64 sentBytes() const;
    /// Requests whose answers wait for keepBusyUntilHeldBack().
    [[nodiscard]] int waiting() const;

    struct Busy
    {
        bool heldBack = false; ///< the client took no more: the rest waits in the sockets
        qint64 sentBytes = 0;  ///< body bytes sent meanwhile
    };
    /// Sends the answers that wait, and every later one at once, and keeps
    /// the calling thread busy meanwhile, taking none of its events, until
    /// the peer can send no more for a while (held back), has sent `cap`
    /// bytes or has sent every body whole.
    [[nodiscard]] Busy keepBusyUntilHeldBack(qint64 cap = qint64(64) << 20) const;

private:
    std::unique_ptr<QThread> m_thread;
    FloodPeerWorker* m_worker = nullptr; // lives in m_thread
    Scheme m_scheme;
    quint16 m_port = 0;
};
