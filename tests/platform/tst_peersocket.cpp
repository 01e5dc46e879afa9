#include "platform/PeerSocket.h"

#include <QTest>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

/// A descriptor closed as it goes.
struct PeerFd
{
    int fd = -1;
    explicit PeerFd(int f)
        : fd(f)
    {
    }
    ~PeerFd()
    {
        if (fd >= 0)
            ::close(fd);
    }
    PeerFd(const PeerFd&) = delete;
    PeerFd& operator=(const PeerFd&) = delete;
};

/// A listener on the loopback address of `family`, port chosen by the kernel.
int peerListener(int family, sockaddr_storage& address, socklen_t& size)
{
    const int fd = ::socket(family, SOCK_STREAM | SOCK_CLOEXEC, 0);
    address = {};
    if (family == AF_INET) {
        auto& in = reinterpret_cast<sockaddr_in&>(address);
        in.sin_family = AF_INET;
        in.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        size = sizeof in;
    } else {
        auto& in6 = reinterpret_cast<sockaddr_in6&>(address);
        in6.sin6_family = AF_INET6;
        in6.sin6_addr = in6addr_loopback;
        size = sizeof in6;
    }
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), size) != 0 || ::listen(fd, 1) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) != 0)
        return -1;
    return fd;
}

} // namespace

/// What the far end of a connection on this machine holds unread, as the
/// kernel's socket table tells it.
class TestPeerSocket : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void followsWhatThePeerReads_data()
    {
        QTest::addColumn<int>("family");
        QTest::newRow("IPv4") << int(AF_INET);
        QTest::newRow("IPv6") << int(AF_INET6);
    }

    void followsWhatThePeerReads()
    {
        QFETCH(int, family);
        sockaddr_storage address{};
        socklen_t size = 0;
        const PeerFd listener(peerListener(family, address, size));
        QVERIFY(listener.fd >= 0);
        // A listening socket has no far end.
        QVERIFY(!PeerSocket::unread(listener.fd));
        const PeerFd client(::socket(family, SOCK_STREAM | SOCK_CLOEXEC, 0));
        QCOMPARE(::connect(client.fd, reinterpret_cast<sockaddr*>(&address), size), 0);
        const PeerFd served(::accept4(listener.fd, nullptr, nullptr, SOCK_CLOEXEC));
        QVERIFY(served.fd >= 0);
        QCOMPARE(PeerSocket::unread(served.fd), std::optional<qint64>(0));

        const QByteArray sent(3000, 'x');
        QCOMPARE(::send(served.fd, sent.constData(), size_t(sent.size()), 0), ssize_t(sent.size()));
        QTRY_COMPARE(PeerSocket::unread(served.fd), std::optional<qint64>(3000));
        char taken[1000];
        QCOMPARE(::recv(client.fd, taken, sizeof taken, MSG_WAITALL), ssize_t(sizeof taken));
        QCOMPARE(PeerSocket::unread(served.fd), std::optional<qint64>(2000));
        // Each end is the other's peer.
        QCOMPARE(PeerSocket::unread(client.fd), std::optional<qint64>(0));
        QCOMPARE(::send(client.fd, "ab", 2, 0), ssize_t(2));
        QTRY_COMPARE(PeerSocket::unread(client.fd), std::optional<qint64>(2));
        QCOMPARE(PeerSocket::unread(served.fd), std::optional<qint64>(2000));
    }

    void noSocketNoAnswer()
    {
        int ends[2] = {-1, -1};
        QCOMPARE(::pipe(ends), 0);
        const PeerFd reading(ends[0]);
        const PeerFd writing(ends[1]);
        QVERIFY(!PeerSocket::unread(reading.fd));
        QVERIFY(!PeerSocket::unread(-1));
        const PeerFd unconnected(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
        QVERIFY(!PeerSocket::unread(unconnected.fd));
    }
};

QTEST_GUILESS_MAIN(TestPeerSocket)
#include "tst_peersocket.moc"
