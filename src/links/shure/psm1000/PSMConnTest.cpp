/*
 * Tests whether a transmitter accepts a TCP connection and reports the outcome once, by callback
 * or as a coroutine. start() creates an attempt owned by the context object, which resolves the
 * host if needed, connects without blocking and runs against two timers. Whatever decides first
 * goes through finish(), which closes the socket and hands over the result from the event loop;
 * later outcomes are dropped. run() wraps the same path, with a waiter object as the context. It
 * all depends on a running event loop.
 */
#include "links/shure/psm1000/PSMConnTest.h"

#include "foundation/settings/AppLanguage.h"
#include "links/shure/common/PSMOnceBox.h"
#include "platform/Clock.h"

#include <QCoroSignal>
#include <QHostAddress>
#include <QHostInfo>
#include <QPointer>
#include <QSocketNotifier>

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <climits>
#include <cstring>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

/// One running test: a non-blocking socket whose connect result is read
/// from SO_ERROR, so the failure keeps its errno (the classification needs
/// it; QTcpSocket folds several errnos into one error kind).
class PSMConnAttempt final : public QObject
{
public:
    PSMConnAttempt(QObject* context, std::function<void(PSMConnResult)> done)
        : QObject(context)
        , m_box(std::move(done))
        , m_startMs(Clock::shared().monotonicMs())
    {
    }
    // Covers a test whose context is deleted before it is decided; after finish() there is nothing
    // left to close.
    ~PSMConnAttempt() override { closeSocket(); }

    void begin(const QString& host, quint16 port)
    {
        m_port = port;
        // Both timers start before the name lookup, so a slow lookup counts against them too. Each
        // leads to a timeout result, and the one that fires second finds the test decided.
        Clock::shared().singleShot(PSMConnTest::kConnectTimeoutMs, this,
                                   [this] { finish(PSMConnTest::classify(ETIMEDOUT, elapsedMs())); });
        Clock::shared().singleShot(PSMConnTest::kDeadlineMs, this, [this] {
            finish(PSMConnResult{PSMConnResult::Kind::timeout, elapsedMs(), {}, Clock::shared().now()});
        });
        const QHostAddress address(host);
        // A numeric address needs no lookup; only text that does not parse as one is resolved as a
        // name.
        if (!address.isNull()) {
            connectTo(address);
            return;
        }
        QHostInfo::lookupHost(host, this, [this](const QHostInfo& info) {
            for (const QHostAddress& found : info.addresses()) {
                if (found.protocol() == QAbstractSocket::IPv4Protocol ||
                    found.protocol() == QAbstractSocket::IPv6Protocol) {
                    // Only the first IPv4 or IPv6 address is tried; if it fails, the others are
                    // not.
                    connectTo(found);
                    return;
                }
            }
            // Reached when the lookup failed or gave no usable address.
            finish(PSMConnResult{PSMConnResult::Kind::error, elapsedMs(), info.errorString(),
                                 Clock::shared().now()});
        });
    }

private:
    [[nodiscard]] int elapsedMs() const
    {
        // The monotonic clock is not moved by changes of the system time. A start at 1000 and a
        // reading of 1012 give 12 ms, and the clamp keeps the value within int.
        return int(std::clamp<qint64>(Clock::shared().monotonicMs() - m_startMs, 0, INT_MAX));
    }

    void connectTo(const QHostAddress& address)
    {
        // A lookup may answer after a timer has decided the test; a socket opened then would serve
        // no purpose.
        if (m_decided)
            return;
        sockaddr_storage storage{};
        socklen_t length = 0;
        if (address.protocol() == QAbstractSocket::IPv6Protocol) {
            auto* in6 = reinterpret_cast<sockaddr_in6*>(&storage);
            in6->sin6_family = AF_INET6;
            in6->sin6_port = htons(m_port);
            const Q_IPV6ADDR raw = address.toIPv6Address();
            // The address bytes are already in network order, unlike the IPv4 value below, which
            // needs htonl().
            std::memcpy(&in6->sin6_addr, &raw, sizeof raw);
            length = sizeof(sockaddr_in6);
        } else {
            auto* in4 = reinterpret_cast<sockaddr_in*>(&storage);
            in4->sin_family = AF_INET;
            in4->sin_port = htons(m_port);
            in4->sin_addr.s_addr = htonl(address.toIPv4Address());
            length = sizeof(sockaddr_in);
        }
        m_fd = ::socket(storage.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (m_fd < 0) {
            finish(PSMConnTest::classify(errno, elapsedMs()));
            return;
        }
        if (::connect(m_fd, reinterpret_cast<const sockaddr*>(&storage), length) == 0) {
            finishConnected();
            return;
        }
        // EINPROGRESS is the normal answer of a non-blocking connect and means that the outcome
        // comes later; other errors are final.
        if (errno != EINPROGRESS) {
            finish(PSMConnTest::classify(errno, elapsedMs()));
            return;
        }
        // The socket becomes writable when the connect ends, whether it succeeded or failed, so
        // SO_ERROR has to tell which: 0 means connected.
        m_notifier = new QSocketNotifier(qintptr(m_fd), QSocketNotifier::Write, this);
        QObject::connect(m_notifier, &QSocketNotifier::activated, this, [this] {
            int error = 0;
            socklen_t size = sizeof error;
            if (::getsockopt(m_fd, SOL_SOCKET, SO_ERROR, &error, &size) != 0)
                error = errno;
            if (error == 0)
                finishConnected();
            else
                finish(PSMConnTest::classify(error, elapsedMs()));
        });
    }

    void finishConnected()
    {
        finish(PSMConnResult{PSMConnResult::Kind::connected, elapsedMs(), {}, Clock::shared().now()});
    }

    void finish(PSMConnResult result)
    {
        if (m_decided)
            return;
        // Set before anything else, so a timer or notifier that still fires before the deletion
        // changes nothing.
        m_decided = true;
        closeSocket();
        // Delivered from the event loop: the callback may delete the context,
        // and with it this test, which may be inside its notifier's signal.
        QMetaObject::invokeMethod(
            this,
            [this, result = std::move(result)]() mutable {
                // Scheduled before the callback, which may delete this object; no member may be
                // touched after it.
                deleteLater();
                m_box.finish(std::move(result));
            },
            Qt::QueuedConnection);
    }

    void closeSocket()
    {
        // Deleted later: this may run inside the notifier's own signal.
        if (m_notifier) {
            // Switched off before the descriptor is closed, so the notifier does not go on
            // watching a number the system may give to another file.
            m_notifier->setEnabled(false);
            m_notifier->deleteLater();
        }
        if (m_fd >= 0)
            ::close(m_fd);
        // Makes a second call harmless, as when the destructor runs after finish().
        m_fd = -1;
    }

    PSMOnceBox<PSMConnResult> m_box;
    qint64 m_startMs = 0;
    quint16 m_port = PSMConnTest::kPort;
    int m_fd = -1;
    QPointer<QSocketNotifier> m_notifier;
    bool m_decided = false;
};

/// Wakes the coroutine form once the result is in.
class PSMConnWaiter final : public QObject
{
    Q_OBJECT
public:
    void deliver(PSMConnResult result)
    {
        m_result = std::move(result);
        // Result and flag are set before the signal, because the coroutine may resume inside the
        // emit and read them.
        m_done = true;
        Q_EMIT finished();
    }
    [[nodiscard]] bool isDone() const { return m_done; }
    [[nodiscard]] const PSMConnResult& result() const { return m_result; }

Q_SIGNALS:
    void finished();

private:
    PSMConnResult m_result;
    bool m_done = false;
};

} // namespace

namespace PSMConnTest {

// Sorts an errno into the kinds the page tells apart. ECONNREFUSED after 12 ms gives refused
// without a detail, while unreachable networks and hosts become an error whose detail carries the
// system's description. Errors not listed keep that description alone.
PSMConnResult classify(int error, int ms)
{
    const QDateTime at = Clock::shared().now();
    const QString description = qt_error_string(error);
    switch (error) {
    case ENETDOWN:
    case ENETUNREACH:
    case EHOSTDOWN:
    case EHOSTUNREACH:
        return PSMConnResult{PSMConnResult::Kind::error, ms,
                             L("Võrk/host pole kättesaadav (", "Network/host unreachable (") + description +
                                 QLatin1Char(')'),
                             at};
    case ETIMEDOUT: return PSMConnResult{PSMConnResult::Kind::timeout, ms, {}, at};
    case ECONNREFUSED: return PSMConnResult{PSMConnResult::Kind::refused, ms, {}, at};
    default: return PSMConnResult{PSMConnResult::Kind::error, ms, description, at};
    }
}

void start(const QString& host, quint16 port, QObject* context, std::function<void(PSMConnResult)> done)
{
    auto* attempt = new PSMConnAttempt(context, std::move(done));
    attempt->begin(host, port);
}

// The host is taken by value, since the coroutine can outlive the caller's string.
QCoro::Task<PSMConnResult> run(QString host, quint16 port)
{
    auto* waiter = new PSMConnWaiter;
    start(host, port, waiter, [waiter](PSMConnResult result) { waiter->deliver(std::move(result)); });
    // Awaiting a signal that has already been emitted would never end, so the flag is checked
    // first.
    if (!waiter->isDone())
        co_await qCoro(waiter, &PSMConnWaiter::finished);
    // Copied out before the waiter is handed over for deletion.
    PSMConnResult result = waiter->result();
    waiter->deleteLater();
    co_return result;
}

} // namespace PSMConnTest

#include "PSMConnTest.moc"
