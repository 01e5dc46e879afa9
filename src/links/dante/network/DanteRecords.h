#pragma once

#include "platform/ServiceBrowser.h"

#include <QDateTime>
#include <QHashFunctions>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

/// One Dante device as discovery found it: what its DNS-SD services and TXT
/// records told, and where it answers. A plain value; equal only when every
/// field is, `lastSeen` included, so a refreshed `lastSeen` counts as a
/// change.
struct DanteDevice
{
    /// The device name, fixed at creation: an ARC, CMC or DBC instance name,
    /// or what follows the last "@" of a channel instance name.
    QString id;
    QString manufacturer; ///< TXT "mf"
    QString model;        ///< TXT "model"
    QString routerInfo;   ///< TXT "router_info"
    /// Resolved addresses, each once, dotted IPv4 by value first; the first
    /// one is read over ARC.
    QStringList ips;
    /// The resolved port of the ARC service (> 0), nothing without one.
    std::optional<int> arcPort;
    std::optional<qint64> sampleRate; ///< Hz, TXT "rate"
    std::optional<qint64> latencyNs;  ///< TXT "latency_ns"
    QString arcVersion;               ///< TXT "arcp_vers"
    QString routerVersion;            ///< TXT "router_vers"
    QString serverVersion;            ///< TXT "server_vers", CMC service only
    QString deviceId;                 ///< TXT "id", CMC service only
    /// The service types that list the device in their latest results;
    /// empty: no longer seen (the device stays listed).
    QSet<QString> services;
    /// Transmit channel number → name, from the channel service.
    QMap<int, QString> txChannels;
    QDateTime lastSeen;

    /// The router info without surrounding quotes and blanks, with the
    /// model behind it in brackets when the two differ ("Y (X)"), else
    /// whichever is there.
    [[nodiscard]] QString modelText() const;
    /// "48 kHz", "44.1 kHz"; "–" without a rate.
    [[nodiscard]] QString sampleRateText() const;
    /// A rate in Hz as sampleRateText() writes it; "–" for nothing or below 1.
    [[nodiscard]] static QString rateText(std::optional<qint64> rate);
    /// "1.0 ms", "0.25 ms"; "–" without a latency.
    [[nodiscard]] QString latencyText() const;

    friend bool operator==(const DanteDevice&, const DanteDevice&) = default;
};

/// One transmit channel of a device, read over ARC.
struct DanteTxChannel
{
    int number = 0; ///< from 1
    QString name;   ///< from the transmit channel pages
    /// From the separate names reply; nothing when it did not list the channel.
    std::optional<QString> label;

    friend bool operator==(const DanteTxChannel&, const DanteTxChannel&) = default;
};

/// One receive channel of a device and its subscription, read over ARC.
struct DanteRxChannel
{
    /// The summary of a subscription.
    enum class State : quint8 {
        none,     ///< no subscription
        ok,       ///< subscribed and working
        progress, ///< being set up
        error,    ///< a subscription that does not work
    };

    int number = 0; ///< from 1
    QString name;
    /// The transmit channel it is subscribed to; nothing or empty: none.
    std::optional<QString> txChannel;
    std::optional<QString> txDevice;
    int rxStatus = 0;           ///< raw, 16 bits
    int subscriptionStatus = 0; ///< raw, 16 bits

    [[nodiscard]] State state() const;
    /// The subscription status for display, in the interface language.
    [[nodiscard]] QString statusText() const;

    friend bool operator==(const DanteRxChannel&, const DanteRxChannel&) = default;
};

/// The channels and subscriptions read from one device at one time.
struct DanteRouting
{
    QList<DanteTxChannel> tx; ///< in the order read
    QList<DanteRxChannel> rx; ///< in the order read
    int txCount = 0;          ///< as the device reported
    int rxCount = 0;
    std::optional<qint64> sampleRate; ///< Hz, read over ARC
    /// Why the read failed or stayed partial, in the interface language.
    std::optional<QString> error;
    QDateTime date;

    friend bool operator==(const DanteRouting&, const DanteRouting&) = default;
};

/// One result of a service browser as discovery takes it in.
struct DanteServiceSeen
{
    QString type;     ///< the browsed service type
    QString instance; ///< the service instance name
    ServiceEndpoint endpoint;
    ServiceTxt txt;
};

size_t qHash(const DanteDevice& device, size_t seed = 0) noexcept;
size_t qHash(const DanteTxChannel& channel, size_t seed = 0) noexcept;
size_t qHash(const DanteRxChannel& channel, size_t seed = 0) noexcept;
size_t qHash(const DanteRouting& routing, size_t seed = 0) noexcept;
