#pragma once

#include "foundation/net/SSC.h"
#include "links/family/kit/DeviceTransport.h"

#include <QByteArrayView>
#include <QString>

/// One attempt of the standing SSC conversation with an EM 6000 receiver:
/// one UDP socket connected to its endpoint (SSCLink), so only that address
/// and port can answer. Every request is one JSON document per datagram,
/// and every datagram the receiver sends, answer or subscription
/// notification, is one received(); replies name the paths they answer
/// and are not matched with requests:
///
///     → {"rx1":{"carrier":null}}
///     ← {"rx1":{"carrier":548200}}
///
/// Ready at once: a datagram needs no handshake, and what is sent while a
/// host name is still looked up goes out once the socket is connected. A
/// socket that cannot be connected does not end the attempt: the failure is
/// told (connectionFailed) and the receiver's link stays until its silence
/// limit drops it. An ICMP refusal ends nothing either. Traffic counts
/// under "Digital 6000" (payload + 28 bytes each way). GUI thread.
class D6KLink final : public DeviceTransport
{
    Q_OBJECT
public:
    static inline const QString kStatsTarget = QStringLiteral("Digital 6000");

    explicit D6KLink(SSCEndpoint endpoint, QObject* parent = nullptr);
    ~D6KLink() override;

    [[nodiscard]] const SSCEndpoint& endpoint() const { return m_link->endpoint(); }

    void start() override;
    bool send(const QByteArray& bytes) override;
    void cancel() override;
    /// One datagram taken as if the socket had received it (benchmarks).
    void intake(QByteArrayView datagram);

Q_SIGNALS:
    /// The socket could not be connected, with the system's description.
    void connectionFailed(const QString& description);

private:
    SSCLink* m_link = nullptr;
    bool m_started = false;
};
