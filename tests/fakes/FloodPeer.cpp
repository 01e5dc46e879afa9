/*
 * Floods a client with a large or endless HTTP body to see whether it stops reading. The server
 * and its sockets live in a worker thread, so the body keeps flowing while the test's thread is
 * blocked. Requests are held until a release, then each body goes out piece by piece, the next one
 * only once the sockets have drained. The test's thread follows progress through atomic counters
 * and a list of requests under a mutex.
 */
#include "fakes/FloodPeer.h"

#include "fakes/FakeStation.h"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QPointer>
#include <QSslConfiguration>
#include <QSslServer>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <atomic>
#include <chrono>
#include <thread>

namespace {

constexpr qint64 kPieceBytes = 64 * 1024;

} // namespace

/// The peer's side in its own thread: the server, its connections and what
/// they sent.
class FloodPeerWorker : public QObject
{
public:
    // The full-size chunk is built once from the piece, so the piece has to stay declared before
    // it. Its size line is hexadecimal: 65536 bytes give "10000".
    FloodPeerWorker(FloodPeer::Scheme scheme, qint64 bodyBytes, FloodPeer::Framing framing)
        : m_scheme(scheme)
        , m_bodyBytes(bodyBytes)
        , m_framing(framing)
        , m_piece(kPieceBytes, '7')
        , m_chunk(QByteArray::number(kPieceBytes, 16) + "\r\n" + m_piece + "\r\n")
    {
    }

    // Has to run in the worker's thread, as the server and its sockets belong to the thread that
    // creates them. Returns 0 when listening fails.
    quint16 listen()
    {
        if (m_scheme == FloodPeer::Scheme::https) {
            auto* tls = new QSslServer(this);
            QSslConfiguration config = QSslConfiguration::defaultConfiguration();
            config.setLocalCertificate(FakeStation::certificate(FakeStation::Certificate::A));
            config.setPrivateKey(FakeStation::privateKey(FakeStation::Certificate::A));
            config.setPeerVerifyMode(QSslSocket::VerifyNone);
            tls->setSslConfiguration(config);
            tls->setHandshakeTimeout(FakeStation::kHandshakeGuardMs);
            m_server = tls;
        } else {
            m_server = new QTcpServer(this);
        }
        connect(m_server, &QTcpServer::pendingConnectionAvailable, this, [this] {
            while (QTcpSocket* socket = m_server->nextPendingConnection())
                adopt(socket);
        });
        return m_server->listen(QHostAddress::LocalHost, 0) ? m_server->serverPort() : 0;
    }

    /// Answers what waits, and every request from now on at once.
    void release()
    {
        // Set before the loop, because topUp() sends nothing while this is false.
        m_released = true;
        held = 0;
        // The list is emptied before anyone is answered, so a second release finds nobody to
        // answer twice. A socket deleted meanwhile has become null and is skipped.
        for (const QPointer<QTcpSocket>& socket : std::exchange(m_held, {})) {
            if (socket)
                answer(socket);
        }
    }

    std::atomic<qint64> sent{0};
    std::atomic<int> begun{0};
    std::atomic<int> unfinished{0};
    std::atomic<int> held{0};
    mutable QMutex mutex;
    QList<QByteArray> requests; // under mutex

private:
    struct Connection
    {
        QByteArray buffer;
        qint64 left = 0; // body bytes still to send; kEndless for ever
        bool streaming = false;
    };

    void adopt(QTcpSocket* socket)
    {
        socket->setParent(this);
        m_connections.insert(socket, {});
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
        // Over TLS the next piece waits for the encrypted bytes to leave, as plain bytes count as
        // written once they are encrypted.
        if (auto* tls = qobject_cast<QSslSocket*>(socket))
            connect(tls, &QSslSocket::encryptedBytesWritten, this, [this, socket] { topUp(socket); });
        else
            connect(socket, &QTcpSocket::bytesWritten, this, [this, socket] { topUp(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            // A client that leaves in the middle of a body still counts as unfinished, so it is
            // taken off here. After a complete body streaming is already false, and the count
            // isn't lowered twice.
            const Connection gone = m_connections.take(socket);
            if (gone.streaming)
                --unfinished;
            socket->deleteLater();
        });
        // Bytes that came in before readyRead was connected would otherwise wait for the next
        // signal.
        read(socket);
    }

    void read(QTcpSocket* socket)
    {
        Connection& c = m_connections[socket];
        c.buffer += socket->readAll();
        // One read may bring several requests or only part of one. What is incomplete, or comes
        // while a body is streaming, stays in the buffer.
        while (!c.streaming) {
            const qsizetype headEnd = c.buffer.indexOf("\r\n\r\n");
            if (headEnd < 0)
                return;
            const QByteArray head = c.buffer.left(headEnd);
            const QList<QByteArray> line = head.left(head.indexOf('\r')).split(' ');
            qint64 length = 0;
            for (const QByteArray& field : head.split('\n')) {
                if (field.toLower().startsWith("content-length:"))
                    length = field.mid(15).trimmed().toLongLong();
            }
            // A head of 60 bytes with a Content-Length of 10 needs 74 bytes, the blank line's four
            // included. Without a length the body counts as empty.
            if (c.buffer.size() < headEnd + 4 + length)
                return;
            c.buffer.remove(0, headEnd + 4 + length);
            const QByteArray path = line.value(1);
            {
                const QMutexLocker lock(&mutex);
                requests.append(line.value(0) + ' ' + path);
            }
            // The redirect is answered even before release and leaves the connection open, so the
            // client can follow it on the same one.
            if (path.startsWith("/redirect")) {
                socket->write(
                    "HTTP/1.1 307 Temporary Redirect\r\nLocation: /flood\r\nContent-Length: 0\r\n\r\n");
                continue;
            }
            c.streaming = true;
            c.left = m_bodyBytes;
            ++unfinished;
            if (m_released)
                answer(socket);
            else {
                m_held.append(socket);
                ++held;
            }
        }
    }

    void answer(QTcpSocket* socket)
    {
        socket->write(m_framing == FloodPeer::Framing::chunked
                          ? QByteArray("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n"
                                       "Transfer-Encoding: chunked\r\n\r\n")
                          : QByteArray("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n"
                                       "Connection: close\r\n\r\n"));
        ++begun;
        // Sends the first piece; the sockets' written signals ask for the others.
        topUp(socket);
    }

    /// The next piece of the body once the one before has left.
    void topUp(QTcpSocket* socket)
    {
        const auto it = m_connections.find(socket);
        if (it == m_connections.end() || !it->streaming || it->left == 0 || !m_released)
            return;
        auto* tls = qobject_cast<QSslSocket*>(socket);
        // With at most one piece queued here, a client that stops reading soon stops the sent
        // counter too, which is what keepBusyUntilHeldBack() watches for.
        const qint64 queued = socket->bytesToWrite() + (tls ? tls->encryptedBytesToWrite() : 0);
        if (queued > 0)
            return;
        // A body of 100000 bytes goes out as 65536 and then 34464, the latter with the chunk size
        // "86a0". An endless body always takes the full piece and its remainder is never lowered.
        const qint64 piece = it->left == FloodPeer::kEndless ? kPieceBytes : std::min(it->left, kPieceBytes);
        const bool chunked = m_framing == FloodPeer::Framing::chunked;
        if (piece == kPieceBytes)
            socket->write(chunked ? m_chunk : m_piece);
        else
            socket->write(chunked ? QByteArray::number(piece, 16) + "\r\n" + m_piece.left(piece) + "\r\n"
                                  : m_piece.left(piece));
        // Counts body bytes handed to the socket, without chunk framing.
        sent += piece;
        if (it->left != FloodPeer::kEndless)
            it->left -= piece;
        if (it->left == 0) {
            --unfinished;
            // Cleared before the connection closes, so that the disconnect handler leaves the
            // count alone. A chunked connection stays open and can take another request.
            it->streaming = false;
            if (chunked)
                socket->write("0\r\n\r\n");
            else
                socket->disconnectFromHost();
        }
    }

    FloodPeer::Scheme m_scheme;
    qint64 m_bodyBytes;
    FloodPeer::Framing m_framing;
    QByteArray m_piece;
    QByteArray m_chunk;
    QTcpServer* m_server = nullptr;
    QHash<QTcpSocket*, Connection> m_connections;
    bool m_released = false;
    QList<QPointer<QTcpSocket>> m_held;
};

FloodPeer::FloodPeer(Scheme scheme, qint64 bodyBytes, Framing framing)
    : m_thread(std::make_unique<QThread>())
    , m_scheme(scheme)
{
    m_thread->setObjectName(QStringLiteral("flood peer"));
    // Created without a parent, since an object with one can't be moved to another thread.
    m_worker = new FloodPeerWorker(scheme, bodyBytes, framing);
    m_worker->moveToThread(m_thread.get());
    m_thread->start();
    // Blocks until the worker has listened, so the port is set when the constructor returns; it is
    // 0 on failure.
    QMetaObject::invokeMethod(
        m_worker, [this] { m_port = m_worker->listen(); }, Qt::BlockingQueuedConnection);
}

FloodPeer::~FloodPeer()
{
    // The worker is deleted in its own thread, along with the server and sockets it owns. This
    // needs the thread's event loop, so quitting comes afterwards.
    QMetaObject::invokeMethod(
        m_worker, [this] { delete m_worker; }, Qt::BlockingQueuedConnection);
    m_thread->quit();
    m_thread->wait();
}

QString FloodPeer::host() const
{
    return QStringLiteral("127.0.0.1:") + QString::number(m_port);
}

QString FloodPeer::baseUrl() const
{
    return (m_scheme == Scheme::https ? QStringLiteral("https://") : QStringLiteral("http://")) + host();
}

QList<QByteArray> FloodPeer::requests() const
{
    const QMutexLocker lock(&m_worker->mutex);
    return m_worker->requests;
}

qint64 FloodPeer::sentBytes() const
{
    return m_worker->sent;
}

int FloodPeer::waiting() const
{
    return m_worker->held;
}

// Releases the held requests and returns true once the sent counter has stood still, or false when
// cap bytes have gone out or all begun bodies are finished. The calling thread only sleeps
// meanwhile and handles no events of its own.
FloodPeer::Busy FloodPeer::keepBusyUntilHeldBack(qint64 cap) const
{
    using namespace std::chrono_literals;
    QMetaObject::invokeMethod(m_worker, [worker = m_worker] { worker->release(); });
    // Still for half a second: the sockets between the two ends are full.
    constexpr int kStillChecks = 20;
    const qint64 start = m_worker->sent;
    qint64 last = start;
    int still = 0;
    while (still < kStillChecks) {
        std::this_thread::sleep_for(25ms);
        const qint64 now = m_worker->sent;
        // Before the first answer nothing is unfinished either, so begun tells "not started" from
        // "done".
        if (now - start >= cap || (m_worker->begun > 0 && m_worker->unfinished == 0))
            return Busy{false, now - start};
        // Any progress starts the count again: 20 checks of 25 ms have to pass in a row without a
        // new byte.
        still = now == last ? still + 1 : 0;
        last = now;
    }
    return Busy{true, last - start};
}
