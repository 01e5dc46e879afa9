#include "support/SilentClients.h"

#include "support/NonBlockingSend.h"

#include <QTest>

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <optional>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

SilentClients::SilentClients(quint16 port, int count)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    m_connected = true;
    for (int i = 0; i < count; ++i) {
        // Blocking until the handshake is done: on loopback the kernel
        // completes it for a listener that has not accepted yet.
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0 || ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
            if (fd >= 0)
                ::close(fd);
            m_connected = false;
            continue;
        }
        m_fds.append(fd);
    }
}

SilentClients::~SilentClients()
{
    reset();
}

bool SilentClients::send(const QByteArray& bytes, int timeoutMs)
{
    QList<qsizetype> sent(m_fds.size(), 0);
    bool ended = false;
    const bool done = QTest::qWaitFor(
        [&] {
            for (qsizetype i = 0; i < m_fds.size() && !ended; ++i) {
                const std::optional<qsizetype> more = sendWhatFits(m_fds[i], bytes, sent[i]);
                ended = !more;
                sent[i] += more.value_or(0);
            }
            return ended || std::ranges::all_of(sent, [&](qsizetype n) { return n == bytes.size(); });
        },
        timeoutMs);
    return done && !ended;
}

bool SilentClients::waitAnswered(int timeoutMs) const
{
    return QTest::qWaitFor(
        [this] {
            return std::ranges::all_of(m_fds, [](int fd) {
                int unread = 0;
                return ::ioctl(fd, FIONREAD, &unread) == 0 && unread > 0;
            });
        },
        timeoutMs);
}

void SilentClients::reset()
{
    for (const int fd : std::exchange(m_fds, {})) {
        const linger none{1, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &none, sizeof none);
        ::close(fd);
    }
}

bool SilentClients::waitEnded(int timeoutMs) const
{
    return QTest::qWaitFor(
        [this] {
            return std::ranges::all_of(m_fds, [](int fd) {
                pollfd watched{fd, POLLRDHUP, 0};
                return ::poll(&watched, 1, 0) == 1 &&
                       (watched.revents & (POLLRDHUP | POLLHUP | POLLERR)) != 0;
            });
        },
        timeoutMs);
}
