#include "support/ShureSLPResponder.h"

#include <QNetworkDatagram>

ShureSLPResponder::ShureSLPResponder(const QByteArray& url)
    // A service reply (version 2, function 2) in English: no error, one
    // URL entry with its lifetime, its length, the URL and no signature.
    : m_reply(QByteArray("\x02\x02\x00\x00\x00\x00\x00\x00\x00\x00\x53\x02\x00\x02"
                         "en"
                         "\x00\x00\x00\x01\x00\x00\x3c",
                         23) +
              QByteArray(1, char(url.size() >> 8)) + QByteArray(1, char(url.size() & 0xff)) + url +
              QByteArray(1, '\0'))
{
    m_socket.bind(QHostAddress::LocalHost, 0);
    connect(&m_socket, &QUdpSocket::readyRead, this, [this] {
        while (m_socket.hasPendingDatagrams())
            m_socket.writeDatagram(m_socket.receiveDatagram().makeReply(m_reply));
    });
}

PSMSLPDestination ShureSLPResponder::destination() const
{
    return PSMSLPDestination{QStringLiteral("127.0.0.1"), m_socket.localPort(), 0, false};
}
