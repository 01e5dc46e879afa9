#include "platform/SingleInstance.h"

#include "platform/Environment.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLoggingCategory>
#include <QStandardPaths>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <expected>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

Q_LOGGING_CATEGORY(lcSingleInstance, "cvair.platform.instance")

namespace {

/// What a message may hold at most: a file list, not a stream.
constexpr qint64 kMaxMessageBytes = 1 << 20;

using FileStatus = struct stat;

QString errnoText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

/// Why the folder is not this user's alone; nothing when it is. A folder
/// others may write to lets them put a socket of theirs where a later start
/// hands its files, or take the name from the running one.
std::optional<QString> foreignFolder(const QString& path, mode_t refused)
{
    FileStatus info{};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return path + u": " + errnoText(errno);
    if (!S_ISDIR(info.st_mode))
        return path + u": not a folder";
    if (info.st_uid != ::geteuid())
        return path + u": owned by another user";
    if ((info.st_mode & refused) != 0)
        return path + u": open to other users";
    return std::nullopt;
}

/// The folder of the socket and its lock: the session's runtime folder,
/// or, only where the session sets none, a private one (0700) in the user's
/// cache folder, never a name anyone could work out in the shared /tmp.
std::expected<QString, QString> instanceFolder()
{
    const std::optional<QString> runtime = Environment::value(QStringLiteral("XDG_RUNTIME_DIR"));
    if (runtime && !runtime->isEmpty()) {
        if (const std::optional<QString> why = foreignFolder(*runtime, S_IWGRP | S_IWOTH))
            return std::unexpected(*why);
        return *runtime;
    }
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (cache.isEmpty() || !QDir().mkpath(cache))
        return std::unexpected(QStringLiteral("no runtime folder, and no cache folder to make one in"));
    const QString folder = QDir(cache).filePath(QString::fromLatin1(SingleInstance::kFallbackFolder));
    if (::mkdir(QFile::encodeName(folder).constData(), 0700) != 0 && errno != EEXIST)
        return std::unexpected(folder + u": " + errnoText(errno));
    if (const std::optional<QString> why = foreignFolder(folder, S_IRWXG | S_IRWXO))
        return std::unexpected(*why);
    return folder;
}

/// What is at the socket's path.
enum class SocketFile : quint8 { none, ours, foreign };

SocketFile socketFile(const QString& path)
{
    FileStatus info{};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return errno == ENOENT ? SocketFile::none : SocketFile::foreign;
    return S_ISSOCK(info.st_mode) && info.st_uid == ::geteuid() ? SocketFile::ours : SocketFile::foreign;
}

/// The start lock: held while a start looks for a running process and,
/// finding none, begins to listen, and while the running one ends. An
/// flock() goes with its holder, so a start that died frees it at once, and
/// taking it writes nothing to disk (a lock file's synced write held the
/// first window up by up to several milliseconds).
class StartLock
{
public:
    StartLock(const QString& path, int timeoutMs)
        : m_path(QFile::encodeName(path))
    {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        for (;;) {
            // Read-only and never through a link.
            m_fd = ::open(m_path.constData(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
            if (m_fd < 0) {
                m_error = errnoText(errno);
                return;
            }
            FileStatus opened{};
            if (::fstat(m_fd, &opened) != 0 || !S_ISREG(opened.st_mode) || opened.st_uid != ::geteuid()) {
                m_error = QStringLiteral("the lock file is not this user's");
                m_refused = true;
                release();
                return;
            }
            while (::flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
                const int error = errno;
                if ((error != EWOULDBLOCK && error != EINTR) || std::chrono::steady_clock::now() >= until) {
                    m_error = errnoText(error);
                    release();
                    return;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
            // The running one removes the file as it ends: a start that
            // waited on the removed file holds nothing the next one takes.
            FileStatus named{};
            if (::stat(m_path.constData(), &named) == 0 && named.st_dev == opened.st_dev &&
                named.st_ino == opened.st_ino)
                return;
            release();
            if (std::chrono::steady_clock::now() >= until) {
                m_error = QStringLiteral("the lock file kept changing");
                return;
            }
        }
    }
    ~StartLock() { release(); }
    StartLock(const StartLock&) = delete;
    StartLock& operator=(const StartLock&) = delete;

    [[nodiscard]] bool held() const { return m_fd >= 0; }
    /// The file is not this user's (another owner, not a plain file).
    [[nodiscard]] bool refused() const { return m_refused; }
    [[nodiscard]] const QString& error() const { return m_error; }
    /// Removes the lock file while it is held, so no start waits on it after.
    void removeFile()
    {
        if (held())
            ::unlink(m_path.constData());
    }

private:
    void release()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }

    QByteArray m_path;
    int m_fd = -1;
    bool m_refused = false;
    QString m_error;
};

} // namespace

SingleInstance::SingleInstance(QString key, QObject* parent)
    : QObject(parent)
    , m_key(std::move(key))
{
}

SingleInstance::~SingleInstance()
{
    if (!m_server)
        return;
    // Under the lock, so no start is between finding this one and listening.
    StartLock lock(m_lockPath, kEndLockTimeoutMs);
    m_server->close(); // removes the socket file
    lock.removeFile();
}

QString SingleInstance::keyFor(const QString& configFolder)
{
    const QByteArray folder = QDir(configFolder).absolutePath().toUtf8();
    return QStringLiteral("corvaneth-air-") +
           QString::fromLatin1(QCryptographicHash::hash(folder, QCryptographicHash::Sha256).toHex().left(24));
}

SingleInstance::Role SingleInstance::start(const QStringList& files)
{
    const std::expected<QString, QString> folder = instanceFolder();
    if (!folder) {
        qCWarning(lcSingleInstance).noquote()
            << "runs unannounced, no private folder for its socket:" << folder.error();
        return Role::alone;
    }
    m_socketPath = QDir(*folder).filePath(m_key);
    m_lockPath = m_socketPath + QStringLiteral(".lock");
    // The lock keeps a second start from taking the name while the first is
    // between finding nobody and listening.
    const StartLock lock(m_lockPath, kHandOverTimeoutMs);
    if (lock.refused()) {
        qCWarning(lcSingleInstance).noquote() << "runs unannounced:" << m_lockPath << lock.error();
        return Role::alone;
    }
    if (!lock.held())
        qCInfo(lcSingleInstance) << "start lock not taken:" << lock.error();
    switch (socketFile(m_socketPath)) {
    case SocketFile::foreign:
        // Neither handed the files nor replaced: it is not this user's.
        qCWarning(lcSingleInstance).noquote()
            << "runs unannounced:" << m_socketPath << "is not this user's socket";
        return Role::alone;
    case SocketFile::ours:
        if (handOver(files))
            return Role::handedOver;
        // Nobody answers: the socket of a process that died.
        ::unlink(QFile::encodeName(m_socketPath).constData());
        break;
    case SocketFile::none: break;
    }
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(m_socketPath)) {
        qCInfo(lcSingleInstance) << "cannot listen as the profile's instance:" << m_server->errorString();
        delete m_server;
        m_server = nullptr;
        return Role::alone;
    }
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::accept);
    return Role::primary;
}

bool SingleInstance::handOver(const QStringList& files)
{
    QLocalSocket socket;
    socket.connectToServer(m_socketPath);
    if (!socket.waitForConnected(kHandOverTimeoutMs))
        return false;
    QByteArray message = QJsonDocument(QJsonArray::fromStringList(files)).toJson(QJsonDocument::Compact);
    message.append('\n');
    socket.write(message);
    // A process that listens runs the profile, even when it is too busy to
    // answer in time: it reads the list once its event loop turns. The
    // answer only lets this one end after the list was taken.
    socket.waitForBytesWritten(kHandOverTimeoutMs);
    if (!socket.waitForReadyRead(kHandOverTimeoutMs))
        qCInfo(lcSingleInstance) << "the running instance did not answer in time";
    return true;
}

void SingleInstance::accept()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { read(socket); });
    }
}

void SingleInstance::read(QLocalSocket* socket)
{
    if (!socket->canReadLine()) {
        if (socket->bytesAvailable() > kMaxMessageBytes)
            socket->abort();
        return;
    }
    // One message a connection: the socket is done with once it is answered.
    disconnect(socket, &QLocalSocket::readyRead, this, nullptr);
    const QJsonDocument document = QJsonDocument::fromJson(socket->readLine(kMaxMessageBytes));
    if (!document.isArray()) {
        socket->abort();
        return;
    }
    QStringList files;
    for (const QJsonValue& value : document.array()) {
        if (value.isString())
            files.append(value.toString());
    }
    socket->write("ok\n");
    socket->disconnectFromServer();
    // Opening the files may ask a question whose event loop runs while the
    // later start ends: inside this socket's signal, that would delete the
    // socket under it.
    QMetaObject::invokeMethod(
        this, [this, files] { Q_EMIT filesReceived(files); }, Qt::QueuedConnection);
}
