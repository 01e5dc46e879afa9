#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class QLocalServer;
class QLocalSocket;

/// One running application per profile. The first to start listens on a
/// local socket named after the profile, in the user's runtime folder
/// ($XDG_RUNTIME_DIR, or where the session sets none a private folder in the
/// user's cache folder); a later start hands its file arguments to it and
/// ends, and the running one opens them and comes to the front. Two
/// processes on one profile would each write the whole defaults file over
/// the other's changes.
///
///     SingleInstance instance(SingleInstance::keyFor(configFolder));
///     if (instance.start(files) == SingleInstance::Role::handedOver)
///         return 0;                                  // the running one has them
///     connect(&instance, &SingleInstance::filesReceived, …);
///
/// A folder, socket or lock file that is not this user's alone (another
/// owner, writable by others) is never used: the process then runs
/// unannounced. The running one removes its socket and lock as it ends; a
/// socket left by one that died is replaced by the next start.
///
/// Thread: the GUI thread.
class SingleInstance final : public QObject
{
    Q_OBJECT
public:
    enum class Role : quint8 {
        primary,    ///< this process listens: the others hand over to it
        handedOver, ///< another process runs the profile and has the files
        alone,      ///< nobody runs it, and listening failed or was refused: this one runs unannounced
    };
    /// How long a start waits for the running process to take the files.
    static constexpr int kHandOverTimeoutMs = 3000;
    /// How long the running one's end waits for a start under way before it
    /// leaves the lock file to the next start.
    static constexpr int kEndLockTimeoutMs = 1000;
    /// The private folder's name in the user's cache folder.
    static constexpr auto kFallbackFolder = "corvaneth-air";

    explicit SingleInstance(QString key, QObject* parent = nullptr);
    /// The primary's socket and lock file go with it.
    ~SingleInstance() override;

    /// The socket's name for the profile whose settings live in the folder.
    [[nodiscard]] static QString keyFor(const QString& configFolder);

    /// Hands the files (absolute paths) to the process running the profile,
    /// or becomes that process. Blocks up to twice kHandOverTimeoutMs while
    /// the running one takes them. Starts that race are told apart by a lock
    /// file beside the socket.
    Role start(const QStringList& files);

Q_SIGNALS:
    /// A later start handed these over (none: it asks for the window only).
    /// Emitted from the event loop once that start has its answer, never
    /// inside a socket's signal: a slot may run an event loop of its own.
    void filesReceived(const QStringList& files);

private:
    bool handOver(const QStringList& files);
    void accept();
    void read(QLocalSocket* socket);

    QString m_key;
    QString m_socketPath;
    QString m_lockPath;
    QLocalServer* m_server = nullptr;
};
