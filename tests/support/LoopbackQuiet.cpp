#include "support/LoopbackQuiet.h"

#include "support/TestRegistry.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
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

/// Whether an IP socket of the process holds something either way: bytes
/// for it to read, or bytes it sent that the peer's side has not taken
/// (TCP) or that wait to go (UDP). Asked of each descriptor itself, as
/// the socket tables of /proc walk every socket of the machine.
bool queued(int fd)
{
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
        (address.ss_family != AF_INET && address.ss_family != AF_INET6))
        return false;
    int unread = 0;
    int unsent = 0;
    return (ioctl(fd, SIOCINQ, &unread) == 0 && unread > 0) ||
           (ioctl(fd, SIOCOUTQ, &unsent) == 0 && unsent > 0);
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
    DIR* fds = opendir("/proc/self/fd");
    if (!fds)
        return true;
    const int own = dirfd(fds);
    bool drained = true;
    while (const dirent* entry = readdir(fds)) {
        if (entry->d_name[0] == '.')
            continue;
        const int fd = int(std::strtol(entry->d_name, nullptr, 10));
        struct stat info
        {};
        if (fd == own || fstat(fd, &info) != 0 || !S_ISSOCK(info.st_mode))
            continue;
        if (queued(fd)) {
            drained = false;
            break;
        }
    }
    closedir(fds);
    return drained;
}

bool LoopbackQuiet::settle(const std::function<bool()>& quiet, int guardMs)
{
    const int guard = guardMs < 0 ? TestRegistry::kTryGuardMs : guardMs;
    const EventTally tally;
    QElapsedTimer elapsed;
    elapsed.start();
    // Two idle passes in a row: what the first one's posted events started
    // (a write the next pass flushes) shows in the second.
    int idlePasses = 0;
    while (elapsed.elapsed() < guard) {
        const quint64 before = tally.events;
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const bool idle = tally.events == before && socketsDrained() && othersAsleep() && (!quiet || quiet());
        idlePasses = idle ? idlePasses + 1 : 0;
        if (idlePasses >= 2)
            return true;
        // Nothing to do here yet: what is under way is another thread's or
        // the kernel's, so give them the processor rather than spin.
        if (tally.events == before)
            QThread::usleep(200);
    }
    return false;
}
