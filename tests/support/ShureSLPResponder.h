#pragma once

#include "links/shure/common/PSMSLPSearch.h"

#include <QByteArray>
#include <QObject>
#include <QUdpSocket>

/// A loopback stand-in for the Shure devices that answer the SLP search:
/// every request it hears is answered with one service reply naming
/// `url`, so the search reports 127.0.0.1 (the reply's sender) every round.
/// Point the search at destination().
class ShureSLPResponder : public QObject
{
    Q_OBJECT
public:
    /// `url` of 29 bytes, such as "service:shure.sbrc://127.0.0.1".
    explicit ShureSLPResponder(const QByteArray& url = QByteArrayLiteral("service:shure.sbrc://127.0.0.1"));
    [[nodiscard]] bool listening() const { return m_socket.state() == QAbstractSocket::BoundState; }
    /// Unicast to the responder, no group joined, a local port the system picks.
    [[nodiscard]] PSMSLPDestination destination() const;
    /// The port it listens on (127.0.0.1).
    [[nodiscard]] quint16 port() const { return m_socket.localPort(); }

private:
    QUdpSocket m_socket;
    QByteArray m_reply;
};
