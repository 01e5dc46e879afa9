#include "platform/SingleInstance.h"
#include "support/LoopbackQuiet.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <cstring>
#include <future>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

using FileStatus = struct stat;

/// A later start, as another process makes it: on a thread of its own, so
/// that this thread's event loop lets the running one take the files.
std::future<SingleInstance::Role> laterStart(const QString& key, const QStringList& files)
{
    return std::async(std::launch::async, [key, files] { return SingleInstance(key).start(files); });
}

SingleInstance::Role waitFor(std::future<SingleInstance::Role>& started)
{
    while (started.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready)
        QCoreApplication::processEvents();
    return started.get();
}

/// A folder only this user may enter, as the session's runtime folder is.
bool makePrivate(const QString& path)
{
    return QDir().mkpath(path) && ::chmod(QFile::encodeName(path).constData(), 0700) == 0;
}

/// What a process that was killed leaves: a socket file nobody listens on.
bool leaveSocket(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (size_t(name.size()) >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    const int left = ::socket(AF_UNIX, SOCK_STREAM, 0);
    const bool bound = ::bind(left, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(left);
    return bound;
}

/// Gives the file to a user other than this one (only root may).
bool giveAway(const QString& path)
{
    return ::lchown(QFile::encodeName(path).constData(), 65534, 65534) == 0;
}

QStringList entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

/// One start of the program's single-instance part in a process of its own
/// (tests/helpers/single_instance_child.cpp): it says how its start ended,
/// what it was handed, and ends at "quit".
class Instance
{
public:
    Instance(const QProcessEnvironment& environment, const QString& profile, const QStringList& files = {})
    {
        m_process.setProcessEnvironment(environment);
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(QStringLiteral(CVAIR_INSTANCE_CHILD), QStringList{profile} + files);
    }
    ~Instance()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(10000);
        }
    }
    Instance(const Instance&) = delete;
    Instance& operator=(const Instance&) = delete;

    /// Waits until the process has printed the line.
    [[nodiscard]] bool says(const QString& line, int timeoutMs = 30000)
    {
        const QDeadlineTimer deadline(timeoutMs);
        for (;;) {
            m_output += QString::fromUtf8(m_process.readAllStandardOutput());
            if (m_output.split(u'\n').contains(line))
                return true;
            if (deadline.hasExpired() ||
                (m_process.state() == QProcess::NotRunning && !m_process.bytesAvailable()))
                return false;
            m_process.waitForReadyRead(50);
        }
    }
    void tell(const char* line)
    {
        m_process.write(line);
        m_process.write("\n");
        m_process.waitForBytesWritten(TestRegistry::kTryGuardMs);
    }
    /// Ends it with "quit"; true when it ended by itself, with 0.
    [[nodiscard]] bool quits()
    {
        tell("quit");
        return m_process.waitForFinished(30000) && m_process.exitStatus() == QProcess::NormalExit &&
               m_process.exitCode() == 0;
    }
    void kill()
    {
        ::kill(pid_t(m_process.processId()), SIGKILL);
        m_process.waitForFinished(10000);
    }
    [[nodiscard]] const QString& output() const { return m_output; }

private:
    QProcess m_process;
    QString m_output;
};

} // namespace

// One process per profile: a later start hands its files to the running one.
class TestSingleInstance : public QObject
{
    Q_OBJECT

    QTemporaryDir m_profile;
    /// The runtime folder this test's starts see, its own.
    QTemporaryDir m_runtime;
    QString key() const { return SingleInstance::keyFor(m_profile.path()); }
    QString socketPath() const { return QDir(m_runtime.path()).filePath(key()); }

    /// The environment of a start in a process of its own: the runtime
    /// folder given, or (none) unset, and a cache folder of this test's.
    [[nodiscard]] QProcessEnvironment environment(const std::optional<QString>& runtime) const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        if (runtime)
            environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), *runtime);
        else
            environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), m_runtime.filePath(QStringLiteral("cache")));
        return environment;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_profile.isValid() && m_runtime.isValid());
        QVERIFY(makePrivate(m_runtime.path()));
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime.path()));
    }
    void cleanup()
    {
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime.path()));
        ::lchown(QFile::encodeName(m_runtime.path()).constData(), ::geteuid(), ::getegid());
        ::chmod(QFile::encodeName(m_runtime.path()).constData(), 0700);
        for (const QString& name : entries(m_runtime.path())) {
            if (!QDir(m_runtime.filePath(name)).removeRecursively())
                QFile::remove(m_runtime.filePath(name));
        }
    }

    void laterStartHandsItsFilesOver()
    {
        SingleInstance running(key());
        QCOMPARE(running.start({}), SingleInstance::Role::primary);
        QSignalSpy received(&running, &SingleInstance::filesReceived);

        const QStringList files{QStringLiteral("/tmp/Show one.cvair"),
                                QStringLiteral("/tmp/ö/zwei.zadezavu")};
        std::future<SingleInstance::Role> second = laterStart(key(), files);
        QCOMPARE(waitFor(second), SingleInstance::Role::handedOver);
        QTRY_COMPARE(received.count(), 1);
        QCOMPARE(received.first().first().toStringList(), files);

        // Without files it asks for the window.
        std::future<SingleInstance::Role> third = laterStart(key(), {});
        QCOMPARE(waitFor(third), SingleInstance::Role::handedOver);
        QTRY_COMPARE(received.count(), 2);
        QCOMPARE(received.last().first().toStringList(), QStringList());
    }

    void profilesRunApart()
    {
        QTemporaryDir other;
        QVERIFY(SingleInstance::keyFor(other.path()) != key());
        SingleInstance first(key());
        SingleInstance second(SingleInstance::keyFor(other.path()));
        QCOMPARE(first.start({}), SingleInstance::Role::primary);
        QCOMPARE(second.start({}), SingleInstance::Role::primary);
    }

    void socketOfAnEndedProcessIsTakenOver()
    {
        QVERIFY(leaveSocket(socketPath()));
        QVERIFY(QFile::exists(socketPath()));
        SingleInstance running(key());
        QCOMPARE(running.start({QStringLiteral("/tmp/x.cvair")}), SingleInstance::Role::primary);
    }

    void endedInstanceLetsTheNextOneRun()
    {
        {
            SingleInstance first(key());
            QCOMPARE(first.start({}), SingleInstance::Role::primary);
        }
        SingleInstance next(key());
        QCOMPARE(next.start({}), SingleInstance::Role::primary);
    }

    // The question that opening handed files may ask runs an event loop of
    // its own; the later start ends while it is up, and the running one
    // lives on to answer it and to take the next files.
    void handedFilesWaitForTheirQuestionWhileTheSecondProcessEnds()
    {
        const QProcessEnvironment env = environment(m_runtime.path());
        Instance running(env, m_profile.path());
        QVERIFY(running.says(QStringLiteral("primary")));

        const QStringList files{QStringLiteral("/tmp/Show one.cvair"),
                                QStringLiteral("/tmp/ö/zwei.zadezavu")};
        {
            Instance second(env, m_profile.path(), files);
            QVERIFY(second.says(QStringLiteral("handed over")));
            QVERIFY2(running.says(QStringLiteral("files: ") + files.join(u'|')),
                     qPrintable(running.output()));
            QVERIFY(second.quits());
        }
        QTest::qWait(200); // the second one's end reaches the question's loop
        running.tell("answer");
        QVERIFY2(running.says(QStringLiteral("answered")), qPrintable(running.output()));
        QVERIFY2(!running.output().contains(u"inside a socket"), qPrintable(running.output()));

        // The next start finds it as before.
        Instance third(env, m_profile.path());
        QVERIFY(third.says(QStringLiteral("handed over")));
        QVERIFY(third.quits());
        QVERIFY(running.says(QStringLiteral("files: ")));
        running.tell("answer");
        QVERIFY(running.quits());
    }

    // The socket and its lock live in the user's own runtime folder (or,
    // without one, a private folder in the user's cache folder), never in
    // the shared /tmp; an instance that was killed holds nothing, and one
    // that ends leaves nothing behind.
    void socketLivesInAPrivateFolderAndGoesWithItsInstance_data()
    {
        QTest::addColumn<bool>("runtimeFolder");
        QTest::newRow("the session's runtime folder") << true;
        QTest::newRow("no runtime folder: a private one in the cache folder") << false;
    }
    void socketLivesInAPrivateFolderAndGoesWithItsInstance()
    {
        QFETCH(bool, runtimeFolder);
        const QString folder = runtimeFolder
                                   ? m_runtime.path()
                                   : m_runtime.filePath(QStringLiteral("cache/") +
                                                        QLatin1String(SingleInstance::kFallbackFolder));
        const QProcessEnvironment env =
            environment(runtimeFolder ? std::optional(m_runtime.path()) : std::nullopt);
        const QString socket = QDir(folder).filePath(key());
        {
            Instance killed(env, m_profile.path());
            QVERIFY(killed.says(QStringLiteral("primary")));
            FileStatus info{};
            QVERIFY(::lstat(QFile::encodeName(socket).constData(), &info) == 0 && S_ISSOCK(info.st_mode));
            QVERIFY(QFile::exists(socket + QStringLiteral(".lock")));
            if (!runtimeFolder) {
                QVERIFY(::lstat(QFile::encodeName(folder).constData(), &info) == 0);
                QCOMPARE(info.st_mode & 07777, mode_t(0700));
                QCOMPARE(info.st_uid, ::geteuid());
            }
            QVERIFY(!QFile::exists(QDir::temp().filePath(key())));
            QVERIFY(!QFile::exists(QDir::temp().filePath(key() + QStringLiteral(".lock"))));
            killed.kill();
        }
        QVERIFY(QFile::exists(socket)); // left as a crash leaves it

        Instance next(env, m_profile.path());
        QVERIFY2(next.says(QStringLiteral("primary")), qPrintable(next.output()));
        {
            Instance later(env, m_profile.path(), {QStringLiteral("/tmp/Show.cvair")});
            QVERIFY(later.says(QStringLiteral("handed over")));
            QVERIFY(later.quits());
        }
        QVERIFY(next.says(QStringLiteral("files: /tmp/Show.cvair")));
        next.tell("answer");
        QVERIFY(next.quits());
        QCOMPARE(entries(folder), QStringList());
    }

    // A folder, socket or lock file that is not this user's alone is
    // neither used nor replaced: the start runs unannounced and hands
    // nothing to whoever put it there.
    void foreignPlacesAreRefused_data()
    {
        QTest::addColumn<QString>("place");
        QTest::addColumn<bool>("asRoot");
        QTest::newRow("runtime folder others may write to") << QStringLiteral("open runtime") << false;
        QTest::newRow("cache folder others may enter") << QStringLiteral("open cache") << false;
        QTest::newRow("runtime folder of another user") << QStringLiteral("foreign runtime") << true;
        QTest::newRow("cache folder of another user") << QStringLiteral("foreign cache") << true;
        QTest::newRow("socket of another user") << QStringLiteral("foreign socket") << true;
        QTest::newRow("lock file of another user") << QStringLiteral("foreign lock") << true;
    }
    void foreignPlacesAreRefused()
    {
        QFETCH(QString, place);
        QFETCH(bool, asRoot);
        if (asRoot && ::geteuid() != 0)
            QSKIP("gives files to another user, which only root may");
        const QString cache = m_runtime.filePath(QStringLiteral("cache"));
        const QString fallback = QDir(cache).filePath(QLatin1String(SingleInstance::kFallbackFolder));
        const QByteArray cacheHome = qgetenv("XDG_CACHE_HOME");
        const auto restore = qScopeGuard([&cacheHome] {
            if (cacheHome.isNull())
                qunsetenv("XDG_CACHE_HOME");
            else
                qputenv("XDG_CACHE_HOME", cacheHome);
        });
        QLocalServer intruder;
        QString watched; // what must stay as it was
        if (place == u"open runtime") {
            QVERIFY(::chmod(QFile::encodeName(m_runtime.path()).constData(), 0777) == 0);
        } else if (place == u"foreign runtime") {
            QVERIFY(giveAway(m_runtime.path()));
        } else if (place.endsWith(u"cache")) {
            qunsetenv("XDG_RUNTIME_DIR");
            qputenv("XDG_CACHE_HOME", QFile::encodeName(cache));
            QVERIFY(QDir().mkpath(fallback));
            QVERIFY(::chmod(QFile::encodeName(fallback).constData(), place == u"open cache" ? 0750 : 0700) ==
                    0);
            if (place == u"foreign cache")
                QVERIFY(giveAway(fallback));
        } else if (place == u"foreign socket") {
            QVERIFY(intruder.listen(socketPath()));
            QVERIFY(giveAway(socketPath()));
            watched = socketPath();
        } else {
            watched = socketPath() + QStringLiteral(".lock");
            QFile lock(watched);
            QVERIFY(lock.open(QIODevice::WriteOnly));
            lock.close();
            QVERIFY(giveAway(watched));
        }
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^runs unannounced")));
        {
            SingleInstance start(key());
            QCOMPARE(start.start({QStringLiteral("/tmp/x.cvair")}), SingleInstance::Role::alone);
        }
        QVERIFY(LoopbackQuiet::settle());
        QVERIFY(!intruder.hasPendingConnections());
        if (!watched.isEmpty()) {
            FileStatus info{};
            QVERIFY(::lstat(QFile::encodeName(watched).constData(), &info) == 0);
            QCOMPARE(info.st_uid, uid_t(65534));
        }
        if (place.endsWith(u"runtime"))
            QCOMPARE(entries(m_runtime.path()), QStringList());
        if (place.endsWith(u"cache"))
            QCOMPARE(entries(fallback), QStringList());
    }
};

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "tst_singleinstance.moc"
