#pragma once

#include "foundation/families/SystemAccess.h"
#include "links/shure/common/ShureLineEngine.h"
#include "support/FamilyTestBase.h"

#include <QObject>
#include <QStringList>
#include <QTcpSocket>

class AxientManager;

/// What a test of the Axient Digital manager needs: FamilyTestBase (profile,
/// manual clock, the real session and its plan writes) with fresh shared
/// manager and simulator, the simulator's receivers on ports the system
/// picks (so parallel tests never collide). Made in init(), dropped in
/// cleanup().
class AxientTestKit : public FamilyTestBase
{
public:
    static inline const QString kSim1 = QStringLiteral("sim-ad4q-1");

    AxientTestKit();
    ~AxientTestKit();

    /// The family on and in the given mode, the hosts saved, the engine
    /// started (over `transports` when one is given).
    static AxientManager& start(const QStringList& hosts, SystemAccess access = SystemAccess::online,
                                ShureLineEngine::TransportFactory transports = {});
    /// The host is connected and the whole "GET 0 ALL" arrived (its last
    /// channel's sample included).
    [[nodiscard]] static bool settled(const AxientManager& manager, const QString& host);
    /// start() and waits until every host settled and was published.
    AxientManager& connect(const QStringList& hosts, SystemAccess access = SystemAccess::online);
    /// The log lines holding the text.
    [[nodiscard]] static QStringList logWith(const AxientManager& manager, const QString& text);
};

/// A client of a simulated Shure device on 127.0.0.1: sends framed
/// commands and keeps every message it receives (trimmed), in order.
class ShureLineClient : public QObject
{
    Q_OBJECT
public:
    explicit ShureLineClient(quint16 port);
    /// Connected within a few seconds.
    [[nodiscard]] bool waitConnected();
    /// "< " + command + " >\r\n".
    void send(const QString& command);
    /// Bytes as they are.
    void sendRaw(const QByteArray& bytes);
    /// Waits until at least `count` messages arrived.
    [[nodiscard]] bool waitFor(qsizetype count);
    [[nodiscard]] const QStringList& messages() const { return m_messages; }
    /// The messages from `from` on.
    [[nodiscard]] QStringList since(qsizetype from) const { return m_messages.mid(from); }
    void close() { m_socket.abort(); }

private:
    QTcpSocket m_socket;
    QString m_buffer;
    QStringList m_messages;
};
