#include "support/RawLineClient.h"

#include "links/shure/common/PSMParse.h"
#include "support/NonBlockingSend.h"

#include <QDeadlineTimer>
#include <QTest>

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

RawLineClient::RawLineClient(quint16 port)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Blocking until the handshake is done: on loopback the kernel
    // completes it for a listener that has not accepted yet.
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd >= 0 && ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0)
        m_fd = fd;
    else if (fd >= 0)
        ::close(fd);
}

RawLineClient::~RawLineClient()
{
    stopDraining();
    if (m_fd >= 0)
        ::close(m_fd);
}

qsizetype RawLineClient::sendWhatFits(const QByteArray& bytes, qsizetype from)
{
    if (m_fd < 0)
        return -1;
    return ::sendWhatFits(m_fd, bytes, from).value_or(-1);
}

bool RawLineClient::send(const QByteArray& bytes, int timeoutMs)
{
    qsizetype sent = 0;
    bool failed = false;
    const bool done = QTest::qWaitFor(
        [&] {
            const qsizetype more = sendWhatFits(bytes, sent);
            failed = more < 0;
            sent += std::max<qsizetype>(more, 0);
            return failed || sent == bytes.size();
        },
        timeoutMs);
    return done && !failed;
}

void RawLineClient::halfClose()
{
    if (m_fd >= 0)
        ::shutdown(m_fd, SHUT_WR);
}

qint64 RawLineClient::holdReceiveBuffer(int bytes)
{
    ::setsockopt(m_fd, SOL_SOCKET, SO_RCVBUF, &bytes, sizeof bytes);
    int held = 0;
    socklen_t size = sizeof held;
    ::getsockopt(m_fd, SOL_SOCKET, SO_RCVBUF, &held, &size);
    return held;
}

qint64 RawLineClient::readAvailable(qint64 max)
{
    qint64 read = 0;
    char buffer[65536];
    while (m_fd >= 0 && m_ending == Ending::open && read < max) {
        const ssize_t n =
            ::recv(m_fd, buffer, size_t(std::min<qint64>(sizeof buffer, max - read)), MSG_DONTWAIT);
        if (n > 0) {
            m_received.append(buffer, n);
            read += n;
        } else if (n == 0) {
            m_ending = Ending::closed;
        } else if (errno == EINTR) {
            continue;
        } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
            break;
        } else {
            m_ending = Ending::reset;
        }
    }
    return read;
}

bool RawLineClient::readToEnd(int timeoutMs)
{
    return QTest::qWaitFor(
        [this] {
            readAvailable();
            return m_ending != Ending::open;
        },
        timeoutMs);
}

bool RawLineClient::waitForMessage(int timeoutMs)
{
    const qsizetype had = messageCount();
    QDeadlineTimer deadline(timeoutMs);
    while (m_fd >= 0 && m_ending == Ending::open && messageCount() == had && !deadline.hasExpired()) {
        pollfd watched{m_fd, POLLIN, 0};
        if (::poll(&watched, 1, int(std::max<qint64>(1, deadline.remainingTime()))) > 0)
            readAvailable();
    }
    return messageCount() > had;
}

QStringList RawLineClient::messages() const
{
    QString buffer = QString::fromUtf8(m_received);
    QStringList out;
    for (const QString& message : PSMParse::extract(buffer))
        out.append(message.trimmed());
    return out;
}

void RawLineClient::drainOnThread()
{
    if (m_fd < 0 || m_drainer.joinable())
        return;
    m_drainer = std::thread([fd = m_fd, &drained = m_drained, &messages = m_drainedMessages] {
        char buffer[65536];
        for (;;) {
            const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            if (n > 0) {
                drained += n;
                messages += std::count(buffer, buffer + n, '>');
            } else if (n < 0 && errno == EINTR) {
                continue;
            } else {
                return; // the end, or the socket shut down below
            }
        }
    });
}

void RawLineClient::stopDraining()
{
    if (!m_drainer.joinable())
        return;
    ::shutdown(m_fd, SHUT_RDWR);
    m_drainer.join();
}
