#pragma once

#include "links/dante/network/DanteRecords.h"
#include "platform/ServiceBrowser.h"

#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>
#include <optional>
#include <utility>

/// How the Dante devices are read from what DNS-SD reports: four service
/// types, each browser's complete current result set taken in whole, the
/// TXT records merged into the devices, the services to resolve and the
/// addresses they give. Pure functions over plain values; anything a
/// device announces is read defensively, and nothing here fails.
///
///     QSet<QString> resolved;  // the resolution keys started so far
///     auto taken = DanteDiscovery::take(devices, resolved, DanteDiscovery::kArcType, found, now);
///     devices = taken.devices; // sorted by name
///     for (const auto& r : taken.resolutions) … resolve r.endpoint …
namespace DanteDiscovery {

inline const QString kArcType = QStringLiteral("_netaudio-arc._udp");
inline const QString kCmcType = QStringLiteral("_netaudio-cmc._udp");
inline const QString kDbcType = QStringLiteral("_netaudio-dbc._udp");
/// One transmit channel per instance, named "channel@device"; never resolved.
inline const QString kChannelType = QStringLiteral("_netaudio-chan._udp");

/// The browsed types in the order their browsers start.
[[nodiscard]] const QStringList& serviceTypes();

/// A channel instance name split at its last "@".
struct ChannelInstance
{
    QString channel;
    QString device;
};
/// Nothing for a name without "@" or with nothing after the last one.
[[nodiscard]] std::optional<ChannelInstance> channelInstance(const QString& instance);

/// An optional "+" or "-" and then decimal digits only, nothing else (no
/// blanks); nothing for any other text or a number beyond 64 bits.
[[nodiscard]] std::optional<qint64> decimal(const QString& text);

/// The TXT record into the device, key by key: "mf", "model",
/// "router_info", "rate", "latency_ns", "arcp_vers", "router_vers", and
/// for the CMC service only "server_vers" and "id". Values are trimmed;
/// an empty value, or a number that is not a decimal above 0, leaves the
/// field as it was. Nothing is ever cleared.
void merge(const ServiceTxt& txt, const QString& type, DanteDevice& device);

/// A service to resolve for a device's addresses (and its ARC port).
struct Resolution
{
    ServiceEndpoint endpoint;
    /// type "|" instance: started once until it fails or the service goes.
    QString key;
    QString deviceName;
    bool isARC = false;
};

struct Taken
{
    /// Every device, sorted by deviceOrder().
    QList<DanteDevice> devices;
    /// Resolutions to start, their keys added to `resolved` already.
    QList<Resolution> resolutions;
};

/// One browser's complete current result set of `type` taken into the
/// devices: a named device is created or updated (service, `lastSeen`,
/// TXT), a channel instance fills its device's channels (its TXT "id" as
/// the number, else the count so far plus 1), and a device no longer
/// listed loses the type (and, for the channel type, its channels) while
/// it stays listed itself. A service not yet in `resolved` is to be
/// resolved; a device that left the type gives up its key, so it is
/// resolved again when it comes back.
[[nodiscard]] Taken take(const QList<DanteDevice>& devices, QSet<QString>& resolved, const QString& type,
                         const QList<DanteServiceSeen>& found, const QDateTime& now);

/// The device list order: by id, ignoring case, digit runs by value.
void sortDevices(QList<DanteDevice>& devices);

/// A resolved address and port into the device: the address added once
/// (the list sorted again, dotted IPv4 by value first), the port taken as
/// `arcPort` only from the ARC service and when above 0. False when the
/// device did not change.
bool applyResolved(DanteDevice& device, const QString& ip, int port, bool isARC);

/// The host and port of a resolution: the host without a zone suffix
/// ("fe80::1%en0" gives "fe80::1"); nothing without a host.
[[nodiscard]] std::optional<std::pair<QString, int>> hostPort(const ResolvedService& resolved);

} // namespace DanteDiscovery
