#include "support/ForkedCases.h"

#include "platform/UserDefaults.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThreadPool>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

/// The threads of this process that never touch what a child uses: Qt
/// Test's watchdog, and the settings writer once it has written what it was
/// handed (it then only waits for more).
constexpr const char* kIdleThreads[] = {"QtTest Watchdog", "cvair.settings"};

/// What a verdict quotes of a sanitizer's report: its first frames, then the project's own, up to a head.
constexpr int kFirstFrames = 6;
constexpr qsizetype kHeadLines = 24;

/// How long a thread that was joined may still be ending (a guard only).
constexpr qint64 kExitingMs = 2000;

/// How often the parent looks at its children: each look costs a system call per child.
constexpr useconds_t kLookUs = 5000;

struct Running
{
    qsizetype index = 0;
    pid_t pid = 0;
    QElapsedTimer since;
};

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

double secondsOf(const rusage& used)
{
    return double(used.ru_utime.tv_sec + used.ru_stime.tv_sec) +
           double(used.ru_utime.tv_usec + used.ru_stime.tv_usec) / 1e6;
}

/// In the child: its output to `log`, its report to `lines`, then the case; never returns.
[[noreturn]] void runChild(const ForkedCases::Case& one, const QByteArray& log, const QByteArray& lines,
                           qint64 guardMs)
{
    const int out = ::open(log.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (out >= 0) {
        ::dup2(out, STDOUT_FILENO);
        ::dup2(out, STDERR_FILENO);
        ::close(out);
    }
    const int said = ::open(lines.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    // The parent's guard kills it; this one ends it should the parent be gone.
    ::alarm(unsigned(guardMs / 1000 + 10));
    const int code = one.run(ForkedCases::Report(said));
    std::fflush(stdout);
    std::fflush(stderr);
    ::_exit(code);
}

/// The threads besides this one, but for the idle ones, by name.
QStringList runningThreads()
{
    QStringList stray;
    const QString own = QString::number(::getpid());
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (task == own)
            continue;
        const QString name =
            QString::fromUtf8(readAll(tasks.filePath(task) + QStringLiteral("/comm")).trimmed());
        if (std::none_of(std::begin(kIdleThreads), std::end(kIdleThreads),
                         [&name](const char* idle) { return name == QLatin1String(idle); }))
            stray.append(name.isEmpty() ? task : name);
    }
    return stray;
}

} // namespace

namespace ForkedCases {

void Report::say(const QString& line) const
{
    if (m_fd < 0)
        return;
    const QByteArray bytes = line.toUtf8() + '\n';
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t n = ::write(m_fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n <= 0)
            return;
        done += n;
    }
}

QString Outcome::verdict() const
{
    QString what;
    if (hung)
        what = QStringLiteral("hung");
    else if (signal != 0)
        what = QStringLiteral("signal %1 (%2)").arg(signal).arg(QString::fromLatin1(::sigabbrev_np(signal)));
    else
        what = QStringLiteral("exit %1").arg(exitCode);
    const QStringList text = QString::fromUtf8(output).split(u'\n');
    // A sanitizer's report: its first line, the frames it starts with and those in the project's own
    // sources below them (Qt's frames between say little).
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!text.at(i).contains(QLatin1String("ERROR: AddressSanitizer")) &&
            !text.at(i).contains(QLatin1String("runtime error:")) &&
            !text.at(i).contains(QLatin1String("ERROR: LeakSanitizer")))
            continue;
        QStringList head{text.at(i)};
        int frames = 0;
        for (qsizetype j = i + 1; j < text.size() && head.size() < kHeadLines; ++j) {
            const QString line = text.at(j).trimmed();
            if (line.endsWith(QLatin1String(" here:"))) // "freed by thread T0 here:"
                head.append(line);
            else if (line.startsWith(u'#') &&
                     (++frames <= kFirstFrames || line.contains(QLatin1String("/src/"))))
                head.append(line);
        }
        return what + u'\n' + head.join(u'\n');
    }
    QStringList tail = text.mid(std::max<qsizetype>(0, text.size() - 12));
    return what + u'\n' + tail.join(u'\n');
}

QStringList strayThreads()
{
    QThreadPool::globalInstance()->waitForDone();
    if (QCoreApplication* app = QCoreApplication::instance())
        for (QThreadPool* pool : app->findChildren<QThreadPool*>())
            pool->waitForDone();
    (void)UserDefaults::standard().flush();
    // A pool's thread that was told to end is still on its way out for a moment.
    QStringList stray = runningThreads();
    QElapsedTimer waited;
    waited.start();
    while (!stray.isEmpty() && waited.elapsed() < kExitingMs) {
        ::usleep(1000);
        stray = runningThreads();
    }
    return stray;
}

QList<Outcome> run(const QList<Case>& cases, int parallel, qint64 guardMs)
{
    QList<Outcome> done(cases.size());
    QTemporaryDir dir;
    const auto logOf = [&dir](qsizetype i) { return dir.filePath(QStringLiteral("%1.log").arg(i)); };
    const auto linesOf = [&dir](qsizetype i) { return dir.filePath(QStringLiteral("%1.lines").arg(i)); };
    QList<Running> running;
    qsizetype next = 0;
    while (next < cases.size() || !running.isEmpty()) {
        while (next < cases.size() && running.size() < std::max(1, parallel)) {
            Outcome& outcome = done[next];
            outcome.name = cases.at(next).name;
            if (const QStringList stray = strayThreads(); !stray.isEmpty()) {
                outcome.exitCode = -2;
                outcome.output = "not forked: threads running: " + stray.join(u',').toUtf8();

                ++next;
                continue;
            }
            std::fflush(stdout);
            std::fflush(stderr);
            const QByteArray log = QFile::encodeName(logOf(next));
            const QByteArray lines = QFile::encodeName(linesOf(next));
            const pid_t pid = ::fork();
            if (pid == 0)
                runChild(cases.at(next), log, lines, guardMs);
            if (pid < 0) {
                outcome.exitCode = -2;
                outcome.output = QByteArray("fork failed: ") + std::strerror(errno);
                ++next;
                continue;
            }
            Running child{next, pid, {}};
            child.since.start();
            running.append(child);
            ++next;
        }
        ::usleep(kLookUs);
        for (qsizetype r = running.size() - 1; r >= 0; --r) {
            Running& child = running[r];
            int status = 0;
            rusage used{};
            pid_t ended = ::wait4(child.pid, &status, WNOHANG, &used);
            Outcome& outcome = done[child.index];
            if (ended == 0) {
                if (child.since.elapsed() < guardMs)
                    continue;
                ::kill(child.pid, SIGKILL);
                ended = ::wait4(child.pid, &status, 0, &used);
                outcome.hung = true;
            }
            if (ended == child.pid) {
                outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
                outcome.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
                outcome.cpuSeconds = secondsOf(used);
            }
            outcome.output = readAll(logOf(child.index));
            const QString said = QString::fromUtf8(readAll(linesOf(child.index)));
            outcome.lines = said.split(u'\n', Qt::SkipEmptyParts);
            running.removeAt(r);
        }
    }
    return done;
}

} // namespace ForkedCases
