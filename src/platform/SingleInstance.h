#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class QLocalServer;

/// One running application per profile. The first to start listens on a
/// local socket named after the profile (only its user may connect); a later
/// start hands its file arguments to it and ends, and the running one opens
/// them and comes to the front. Two processes on one profile would each
/// write the whole defaults file over the other's changes.
///
///     SingleInstance instance(SingleInstance::keyFor(configFolder));
///     if (instance.start(files) == SingleInstance::Role::handedOver)
///         return 0;                                  // the running one has them
///     connect(&instance, &SingleInstance::filesReceived, …);
///
/// Thread: the GUI thread.
class SingleInstance final : public QObject
{
    Q_OBJECT
public:
    enum class Role : quint8 {
        primary,    ///< this process listens: the others hand over to it
        handedOver, ///< another process runs the profile and has the files
        alone,      ///< nobody runs it, and listening failed: this one runs unannounced
    };
    /// How long a start waits for the running process to take the files.
    static constexpr int kHandOverTimeoutMs = 3000;

    explicit SingleInstance(QString key, QObject* parent = nullptr);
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
    void filesReceived(const QStringList& files);

private:
    bool handOver(const QStringList& files);
    void accept();

    QString m_key;
    QLocalServer* m_server = nullptr;
};
