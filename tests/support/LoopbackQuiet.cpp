#include "support/LoopbackQuiet.h"

#include "support/TestRegistry.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>
#include <QThread>
#include <algorithm>
#include <arpa/inet.h>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <linux/sockios.h>
#include <netinet/in.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

/// The whole of a small /proc file.
QByteArray readProc(const char* path)
{
    QByteArray out;
    const int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return out;
    char buffer[4096];
    ssize_t got = 0;
    while ((got = read(fd, buffer, sizeof buffer)) > 0)
        out.append(buffer, got);
    close(fd);
    return out;
}

/// The port of an IPv4 or IPv6 address; 0 for another kind.
int portOf(const sockaddr_storage& address)
{
    if (address.ss_family == AF_INET)
        return ntohs(reinterpret_cast<const sockaddr_in&>(address).sin_port);
    if (address.ss_family == AF_INET6)
        return ntohs(reinterpret_cast<const sockaddr_in6&>(address).sin6_port);
    return 0;
}

/// What an IP socket of the process holds either way, as "port → peer's
/// port: unread, unsent": bytes for it to read, or bytes it sent that the
/// peer's side has not taken (TCP) or that wait to go (UDP); empty when it
/// holds nothing or is no IP socket. Asked of each descriptor itself, as
/// the socket tables of /proc walk every socket of the machine.
QString queued(int fd)
{
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
        (address.ss_family != AF_INET && address.ss_family != AF_INET6))
        return {};
    int unread = 0;
    int unsent = 0;
    if ((ioctl(fd, SIOCINQ, &unread) != 0 || unread <= 0) &&
        (ioctl(fd, SIOCOUTQ, &unsent) != 0 || unsent <= 0))
        return {};
    sockaddr_storage peer{};
    length = sizeof peer;
    const bool connected = getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &length) == 0;
    // A stream that is not connected (one still connecting, or one left
    // after a failed attempt) may count what it meant to send as unsent,
    // but nothing of it is under way to a peer.
    int type = 0;
    socklen_t typeLength = sizeof type;
    if (!connected && unread <= 0 && getsockopt(fd, SOL_SOCKET, SO_TYPE, &type, &typeLength) == 0 &&
        type == SOCK_STREAM)
        return {};
    const int peerPort = connected ? portOf(peer) : 0;
    return QStringLiteral("port %1 → %2: %3 unread, %4 unsent")
        .arg(portOf(address))
        .arg(peerPort)
        .arg(std::max(unread, 0))
        .arg(std::max(unsent, 0));
}

/// Counts the events the thread's objects get (posted ones, timers, socket
/// notifiers, paints): a pass of the loop that adds none had nothing to do.
class EventTally final : public QObject
{
public:
    EventTally() { QCoreApplication::instance()->installEventFilter(this); }
    ~EventTally() override { QCoreApplication::instance()->removeEventFilter(this); }
    EventTally(const EventTally&) = delete;
    EventTally& operator=(const EventTally&) = delete;
    quint64 events = 0;

protected:
    bool eventFilter(QObject*, QEvent*) override
    {
        ++events;
        return false;
    }
};

} // namespace

bool LoopbackQuiet::othersAsleep()
{
    const pid_t self = gettid();
    DIR* tasks = opendir("/proc/self/task");
    if (!tasks)
        return true;
    bool asleep = true;
    while (const dirent* entry = readdir(tasks)) {
        if (entry->d_name[0] == '.' || std::strtol(entry->d_name, nullptr, 10) == self)
            continue;
        const QByteArray path =
            QByteArrayLiteral("/proc/self/task/") + entry->d_name + QByteArrayLiteral("/stat");
        // "tid (name) S …": the state follows the name, which may hold blanks.
        // A thread that ended meanwhile has no file any more.
        const QByteArray text = readProc(path.constData());
        const qsizetype close = text.lastIndexOf(')');
        if (close >= 0 && close + 2 < text.size() && text.at(close + 2) == 'R') {
            asleep = false;
            break;
        }
    }
    closedir(tasks);
    return asleep;
}

bool LoopbackQuiet::socketsDrained()
{
    return heldBytes().isEmpty();
}

QString LoopbackQuiet::heldBytes()
{
    DIR* fds = opendir("/proc/self/fd");
    if (!fds)
        return {};
    const int own = dirfd(fds);
    QString held;
    while (const dirent* entry = readdir(fds)) {
        if (entry->d_name[0] == '.')
            continue;
        const int fd = int(std::strtol(entry->d_name, nullptr, 10));
        struct stat info
        {};
        if (fd == own || fstat(fd, &info) != 0 || !S_ISSOCK(info.st_mode))
            continue;
        held = queued(fd);
        if (!held.isEmpty())
            break;
    }
    closedir(fds);
    return held;
}

bool LoopbackQuiet::settle(const std::function<bool()>& quiet, int guardMs)
{
    const int guard = guardMs < 0 ? TestRegistry::kTryGuardMs : guardMs;
    const EventTally tally;
    QElapsedTimer elapsed;
    elapsed.start();
    // Two idle passes in a row: what the first one's posted events started
    // (a write the next pass flushes) shows in the second. They lie a couple
    // of milliseconds apart, so a timer of a millisecond that the work of
    // the moment started (a page built in steps) fires between them.
    int idlePasses = 0;
    // What kept the last passes from being quiet, told when the guard ran out.
    QStringList busy;
    while (elapsed.elapsed() < guard) {
        const quint64 before = tally.events;
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        busy.clear();
        if (tally.events != before)
            busy << QStringLiteral("the event loop had work");
        if (const QString held = heldBytes(); !held.isEmpty())
            busy << QStringLiteral("a socket held bytes (") + held + u')';
        if (!othersAsleep())
            busy << QStringLiteral("another thread ran");
        if (quiet && !quiet())
            busy << QStringLiteral("the test's own condition did not hold");
        idlePasses = busy.isEmpty() ? idlePasses + 1 : 0;
        if (idlePasses >= 2)
            return true;
        if (idlePasses == 1)
            QThread::usleep(2000);
        // Nothing to do here yet: what is under way is another thread's or
        // the kernel's, so give them the processor rather than spin.
        else if (tally.events == before)
            QThread::usleep(200);
    }
    qWarning("LoopbackQuiet: not quiet within %d ms: %s", guard, qPrintable(busy.join(QStringLiteral(", "))));
    return false;
}
