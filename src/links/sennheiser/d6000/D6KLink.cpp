#include "links/sennheiser/d6000/D6KLink.h"

D6KLink::D6KLink(QString receiverId, SSCEndpoint endpoint)
    : m_receiverId(std::move(receiverId))
    , m_connection(std::make_unique<SSCLink>(std::move(endpoint), kStatsTarget))
{
    QObject::connect(m_connection.get(), &SSCLink::replyReceived, m_connection.get(),
                     [this](const JSONValue& reply) {
                         if (m_onReply)
                             m_onReply(reply, m_receiverId);
                     });
    QObject::connect(m_connection.get(), &SSCLink::failed, m_connection.get(),
                     [this](const QString& description) {
                         if (m_onFailed)
                             m_onFailed(description);
                     });
}

D6KLink::D6KLink(QString receiverId)
    : m_receiverId(std::move(receiverId))
{
}

D6KLink::~D6KLink()
{
    // A link may be dropped while its socket is delivering (a handler that
    // stops the engine): the socket goes once that delivery has returned.
    if (m_connection) {
        m_connection->cancel();
        QObject::disconnect(m_connection.get(), nullptr, nullptr, nullptr);
        m_connection.release()->deleteLater();
    }
}

void D6KLink::setHandlers(ReplyHandler onReply, FailureHandler onFailed)
{
    m_onReply = std::move(onReply);
    m_onFailed = std::move(onFailed);
}

void D6KLink::start()
{
    if (m_connection)
        m_connection->start();
}

void D6KLink::send(const JSONValue& message)
{
    if (m_connection)
        m_connection->send(message);
}

void D6KLink::intake(QByteArrayView datagram)
{
    if (m_connection)
        m_connection->take(datagram);
}

void D6KLink::cancel()
{
    if (m_connection)
        m_connection->cancel();
}
