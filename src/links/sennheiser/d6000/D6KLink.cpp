#include "links/sennheiser/d6000/D6KLink.h"

D6KLink::D6KLink(SSCEndpoint endpoint, QObject* parent)
    : DeviceTransport(parent)
    , m_link(new SSCLink(std::move(endpoint), kStatsTarget, this))
{
    connect(m_link, &SSCLink::failed, this, &D6KLink::connectionFailed);
    connect(m_link, &SSCLink::datagramReceived, this, &DeviceTransport::received);
}

D6KLink::~D6KLink() = default;

void D6KLink::start()
{
    if (std::exchange(m_started, true))
        return;
    m_link->start();
    if (!m_link->isCancelled())
        Q_EMIT ready();
}

bool D6KLink::send(const QByteArray& bytes)
{
    return m_link->sendDatagram(bytes);
}

void D6KLink::cancel()
{
    m_link->cancel();
}

void D6KLink::intake(QByteArrayView datagram)
{
    m_link->take(datagram);
}
