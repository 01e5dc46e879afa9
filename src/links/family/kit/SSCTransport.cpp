#include "links/family/kit/SSCTransport.h"

SSCTransport::SSCTransport(SSCEndpoint endpoint, QString statsTarget, QObject* parent)
    : DeviceTransport(parent)
    , m_link(new SSCLink(std::move(endpoint), std::move(statsTarget), this))
{
    connect(m_link, &SSCLink::connected, this, &DeviceTransport::ready);
    connect(m_link, &SSCLink::failed, this, &DeviceTransport::failed);
    connect(m_link, &SSCLink::datagramReceived, this, &DeviceTransport::received);
}

SSCTransport::~SSCTransport() = default;

void SSCTransport::start()
{
    m_link->start();
}

bool SSCTransport::send(const QByteArray& bytes)
{
    return m_link->sendDatagram(bytes);
}

void SSCTransport::cancel()
{
    m_link->cancel();
}
