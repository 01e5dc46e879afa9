#include "support/ShureLineClient.h"

#include "links/shure/common/PSMCommand.h"
#include "links/shure/common/PSMParse.h"
#include "support/TestRegistry.h"

#include <QHostAddress>
#include <QTest>

ShureLineClient::ShureLineClient(quint16 port)
{
    QObject::connect(&m_socket, &QTcpSocket::readyRead, this, [this] {
        m_buffer += QString::fromUtf8(m_socket.readAll());
        for (const QString& message : PSMParse::extract(m_buffer))
            m_messages.append(message.trimmed());
    });
    m_socket.connectToHost(QHostAddress::LocalHost, port);
}

bool ShureLineClient::waitConnected()
{
    return m_socket.waitForConnected(TestRegistry::kTryGuardMs);
}

void ShureLineClient::send(const QString& command)
{
    m_socket.write(PSMCommand::request(command).toUtf8());
}

void ShureLineClient::sendRaw(const QByteArray& bytes)
{
    m_socket.write(bytes);
}

bool ShureLineClient::waitFor(qsizetype count)
{
    return QTest::qWaitFor([&] { return m_messages.size() >= count; }, TestRegistry::kTryGuardMs);
}
