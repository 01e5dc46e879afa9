#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTcpSocket>

/// A client of a simulated Shure device on 127.0.0.1: sends framed
/// commands and keeps every message it receives (trimmed), in order.
class ShureLineClient : public QObject
{
    Q_OBJECT
public:
    explicit ShureLineClient(quint16 port);
    /// Connected before the guard of a wait runs out.
    [[nodiscard]] bool waitConnected();
    /// "< " + command + " >\r\n".
    void send(const QString& command);
    /// Bytes as they are.
    void sendRaw(const QByteArray& bytes);
    /// What was sent so far is on its way (false when the socket cannot write).
    bool flush() { return m_socket.flush(); }
    /// Waits until at least `count` messages arrived, the event loop
    /// running; false when they did not before the guard of a wait ran out
    /// (only against a hang: what came is the verdict).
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
