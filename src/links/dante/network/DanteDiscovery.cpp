#include "links/dante/network/DanteDiscovery.h"

#include "foundation/data/NaturalOrder.h"
#include "foundation/data/PeerText.h"
#include "foundation/net/IPv4Check.h"

#include <QHash>
#include <algorithm>
#include <limits>

namespace DanteDiscovery {

namespace {

/// The trimmed TXT value; nothing when missing or blank.
std::optional<QString> txtText(const ServiceTxt& txt, const QString& key)
{
    const auto it = txt.constFind(key);
    if (it == txt.cend())
        return std::nullopt;
    QString value = PeerText::clean(*it).trimmed();
    if (value.isEmpty())
        return std::nullopt;
    return value;
}

void mergeText(const ServiceTxt& txt, const QString& key, QString& field)
{
    if (std::optional<QString> value = txtText(txt, key))
        field = std::move(*value);
}

void mergeNumber(const ServiceTxt& txt, const QString& key, std::optional<qint64>& field)
{
    if (const std::optional<QString> value = txtText(txt, key)) {
        const std::optional<qint64> number = decimal(*value);
        if (number && *number > 0)
            field = number;
    }
}

QString resolutionKey(const QString& type, const QString& instance)
{
    return type + u'|' + instance;
}

} // namespace

const QStringList& serviceTypes()
{
    static const QStringList types{kArcType, kCmcType, kDbcType, kChannelType};
    return types;
}

std::optional<ChannelInstance> channelInstance(const QString& instance)
{
    const qsizetype at = instance.lastIndexOf(u'@');
    if (at < 0 || at + 1 >= instance.size())
        return std::nullopt;
    return ChannelInstance{instance.left(at), instance.mid(at + 1)};
}

std::optional<qint64> decimal(const QString& text)
{
    qsizetype i = 0;
    const bool negative = text.startsWith(u'-');
    if (negative || text.startsWith(u'+'))
        i = 1;
    if (i >= text.size())
        return std::nullopt;
    quint64 value = 0;
    // One beyond the largest magnitude so that the smallest value reads too.
    const quint64 limit = quint64(std::numeric_limits<qint64>::max()) + (negative ? 1 : 0);
    for (; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c < u'0' || c > u'9')
            return std::nullopt;
        const quint64 digit = quint64(c.unicode() - u'0');
        if (value > (limit - digit) / 10)
            return std::nullopt;
        value = value * 10 + digit;
    }
    if (negative)
        return value == 0 ? 0 : -qint64(value - 1) - 1;
    return qint64(value);
}

void merge(const ServiceTxt& txt, const QString& type, DanteDevice& device)
{
    mergeText(txt, QStringLiteral("mf"), device.manufacturer);
    mergeText(txt, QStringLiteral("model"), device.model);
    mergeText(txt, QStringLiteral("router_info"), device.routerInfo);
    mergeNumber(txt, QStringLiteral("rate"), device.sampleRate);
    mergeNumber(txt, QStringLiteral("latency_ns"), device.latencyNs);
    mergeText(txt, QStringLiteral("arcp_vers"), device.arcVersion);
    mergeText(txt, QStringLiteral("router_vers"), device.routerVersion);
    // Only the CMC service names the server version and the device id; the
    // other services use these keys for their own ends.
    if (type == kCmcType) {
        mergeText(txt, QStringLiteral("server_vers"), device.serverVersion);
        mergeText(txt, QStringLiteral("id"), device.deviceId);
    }
}

Taken take(const QList<DanteDevice>& devices, QSet<QString>& resolved, const QString& type,
           const QList<DanteServiceSeen>& found, const QDateTime& now)
{
    const bool channelType = type == kChannelType;
    QHash<QString, DanteDevice> byName;
    for (const DanteDevice& device : devices)
        byName.insert(device.id, device);
    QSet<QString> seen;
    QHash<QString, QMap<int, QString>> channels;
    Taken taken;

    for (const DanteServiceSeen& result : found) {
        // What the device calls itself is shown and logged; DNS-SD still
        // resolves the instance as it came.
        QString name = PeerText::clean(result.instance);
        if (channelType) {
            const std::optional<ChannelInstance> split = channelInstance(name);
            if (!split)
                continue;
            name = split->device;
            QMap<int, QString>& collected = channels[name];
            // The TXT "id" is read as it stands (no trimming).
            const std::optional<qint64> id = decimal(result.txt.value(QStringLiteral("id")));
            const bool fits =
                id && *id >= std::numeric_limits<int>::min() && *id <= std::numeric_limits<int>::max();
            const int number = fits ? int(*id) : int(collected.size()) + 1;
            collected.insert(number, split->channel);
        }
        seen.insert(name);
        auto it = byName.find(name);
        if (it == byName.end()) {
            DanteDevice created;
            created.id = name;
            created.lastSeen = now;
            it = byName.insert(name, created);
        }
        it->services.insert(type);
        it->lastSeen = now;
        merge(result.txt, type, *it);
        if (!channelType) {
            const QString key = resolutionKey(type, name);
            if (!resolved.contains(key)) {
                resolved.insert(key);
                taken.resolutions.append({result.endpoint, key, name, type == kArcType});
            }
        }
    }

    for (auto it = byName.begin(); it != byName.end(); ++it) {
        if (!it->services.contains(type) || seen.contains(it.key()))
            continue;
        it->services.remove(type);
        if (channelType)
            it->txChannels.clear();
        else
            resolved.remove(resolutionKey(type, it.key())); // resolved again once it is back
    }
    if (channelType) {
        for (auto it = channels.cbegin(); it != channels.cend(); ++it) {
            const auto device = byName.find(it.key());
            if (device != byName.end())
                device->txChannels = it.value();
        }
    }

    taken.devices = byName.values();
    sortDevices(taken.devices);
    return taken;
}

void sortDevices(QList<DanteDevice>& devices)
{
    std::ranges::sort(devices, [](const DanteDevice& a, const DanteDevice& b) {
        const int order = NaturalOrder::compare(a.id, b.id);
        // Names alike but for case still keep one order.
        return order != 0 ? order < 0 : a.id < b.id;
    });
}

bool applyResolved(DanteDevice& device, const QString& ip, int port, bool isARC)
{
    bool changed = false;
    if (!ip.isEmpty() && !device.ips.contains(ip)) {
        device.ips.append(ip);
        std::ranges::stable_sort(device.ips, {}, &IPv4Check::sortKey);
        changed = true;
    }
    if (isARC && port > 0 && device.arcPort != port) {
        device.arcPort = port;
        changed = true;
    }
    return changed;
}

std::optional<std::pair<QString, int>> hostPort(const ResolvedService& resolved)
{
    const QStringList pieces = resolved.address.split(u'%', Qt::SkipEmptyParts);
    if (pieces.isEmpty())
        return std::nullopt;
    return std::pair{pieces.first(), int(resolved.port)};
}

} // namespace DanteDiscovery
