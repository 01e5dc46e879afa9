#include "platform/SingleInstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLoggingCategory>
#include <QPointer>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

Q_LOGGING_CATEGORY(lcSingleInstance, "cvair.platform.instance")

namespace {

/// What a message may hold at most: a file list, not a stream.
constexpr qint64 kMaxMessageBytes = 1 << 20;

/// The start lock: held while a start looks for a running process and,
/// finding none, begins to listen. An flock() goes with its holder, so a
/// start that died frees it at once, and taking it writes nothing to disk
/// (a lock file's synced write held the first window up by up to several
/// milliseconds).
class StartLock
{
public:
    StartLock(const QString& path, int timeoutMs)
    {
        // Read-only and never through a link: the folder is shared by all users.
        m_fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (m_fd < 0) {
            m_error = errno;
            return;
        }
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (::flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            if ((error != EWOULDBLOCK && error != EINTR) || std::chrono::steady_clock::now() >= until) {
                m_error = error;
                ::close(m_fd);
                m_fd = -1;
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    ~StartLock()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    StartLock(const StartLock&) = delete;
    StartLock& operator=(const StartLock&) = delete;

    [[nodiscard]] bool held() const { return m_fd >= 0; }
    [[nodiscard]] QString error() const { return QString::fromLocal8Bit(std::strerror(m_error)); }

private:
    int m_fd = -1;
    int m_error = 0;
};

} // namespace

SingleInstance::SingleInstance(QString key, QObject* parent)
    : QObject(parent)
    , m_key(std::move(key))
{
}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::keyFor(const QString& configFolder)
{
    const QByteArray folder = QDir(configFolder).absolutePath().toUtf8();
    return QStringLiteral("corvaneth-air-") +
           QString::fromLatin1(QCryptographicHash::hash(folder, QCryptographicHash::Sha256).toHex().left(24));
}

SingleInstance::Role SingleInstance::start(const QStringList& files)
{
    // The lock keeps a second start from taking the name while the first is
    // between finding nobody and listening.
    const StartLock lock(QDir::temp().filePath(m_key + QStringLiteral(".lock")), kHandOverTimeoutMs);
    if (!lock.held())
        qCInfo(lcSingleInstance) << "start lock not taken:" << lock.error();
    if (handOver(files))
        return Role::handedOver;
    // Nobody answers: a socket left by a process that ended is removed.
    QLocalServer::removeServer(m_key);
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(m_key)) {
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
    socket.connectToServer(m_key);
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
        const QPointer<QLocalSocket> guard(socket);
        connect(socket, &QLocalSocket::readyRead, this, [this, guard] {
            if (!guard)
                return;
            if (!guard->canReadLine()) {
                if (guard->bytesAvailable() > kMaxMessageBytes)
                    guard->abort();
                return;
            }
            const QByteArray line = guard->readLine(kMaxMessageBytes);
            const QJsonDocument document = QJsonDocument::fromJson(line);
            if (!document.isArray()) {
                guard->abort();
                return;
            }
            QStringList files;
            for (const QJsonValue& value : document.array()) {
                if (value.isString())
                    files.append(value.toString());
            }
            guard->write("ok\n");
            guard->flush();
            Q_EMIT filesReceived(files);
        });
    }
}
