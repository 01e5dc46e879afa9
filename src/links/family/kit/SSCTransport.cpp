/*
 * Fits an SSCLink to the DeviceTransport interface: the link's signals are passed on as the
 * transport's own, and starting, sending and cancelling go straight to the link.
 */
#include "links/family/kit/SSCTransport.h"

#include "foundation/net/TypedAddress.h"

std::optional<DeviceTarget> readTypedSSCTarget(const QString& text)
{
    const std::optional<TypedAddress> address = TypedAddress::read(text);
    if (!address)
        return std::nullopt;
    // Only host and port are filled in; the other fields stay as DeviceTarget makes them.
    DeviceTarget target;
    target.host = address->host;
    target.port = address->port.value_or(SSCEndpoint::kDefaultPort);
    return target;
}

// The link is a child of this object and is deleted with it.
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
