#pragma once

#include "foundation/net/SSC.h"
#include "links/family/kit/DeviceTarget.h"
#include "links/family/kit/DeviceTransport.h"

#include <optional>

/// A typed address as the SSC families read it: "host" or "host:port"
/// (TypedAddress), else SSC's port; nothing for a text naming port 0.
[[nodiscard]] std::optional<DeviceTarget> readTypedSSCTarget(const QString& text);

/// The transport of the SSC families: one UDP socket connected to the
/// device's endpoint (SSCLink), so only that address and port can answer.
/// Every datagram that comes is one received(); every send() is one
/// datagram:
///
///     → {"device":{"name":null}}
///     ← {"device":{"name":"EM 1"}}
///
/// Ready once the socket is connected (a host name is looked up first);
/// failed when it cannot be connected. An ICMP refusal is no failure: the
/// device may come back on the same port, and the link's silence limit is
/// what ends a link to a device that went. Both directions count in
/// NetworkStats under the target (payload + 28 bytes). GUI thread.
class SSCTransport final : public DeviceTransport
{
    Q_OBJECT
public:
    SSCTransport(SSCEndpoint endpoint, QString statsTarget, QObject* parent = nullptr);
    ~SSCTransport() override;

    [[nodiscard]] const SSCEndpoint& endpoint() const { return m_link->endpoint(); }

    void start() override;
    /// Bytes sent before ready go out once the socket is connected.
    bool send(const QByteArray& bytes) override;
    void cancel() override;

private:
    SSCLink* m_link = nullptr;
};
