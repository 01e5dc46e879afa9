#include "foundation/net/SubnetConflict.h"

#include "foundation/net/IPv4Check.h"
#include "foundation/net/NetworkAdapter.h"
#include "foundation/settings/AppLanguage.h"

#include <QMap>
#include <algorithm>
#include <bit>

namespace {

bool countsForConflicts(const SystemInterface& iface)
{
    static const QStringList kinds = {QStringLiteral("en"), QStringLiteral("eth"), QStringLiteral("wl"),
                                      QStringLiteral("br"), QStringLiteral("bridge")};
    if (!iface.isUp || !iface.isRunning || iface.isLoopback || NetworkAdapter::isIgnoredName(iface.name))
        return false;
    return std::ranges::any_of(kinds, [&iface](const QString& kind) { return iface.name.startsWith(kind); });
}

} // namespace

QList<SubnetConflict> SubnetConflict::current()
{
    QMap<std::pair<quint32, quint32>, QStringList> networks;
    for (const SystemInterface& iface : NetworkAdapter::interfaceSource()->interfaces()) {
        if (!countsForConflicts(iface))
            continue;
        for (const SystemInterface::Address& address : iface.ipv4Addresses) {
            const std::optional<quint32> ip = IPv4Check::value(address.ipv4);
            const std::optional<quint32> mask = IPv4Check::value(address.netmask);
            if (!ip || !mask || *mask == 0 || (*ip >> 16) == 0xA9FE) // 169.254/16
                continue;
            QStringList& names = networks[{*ip & *mask, *mask}];
            if (!names.contains(iface.name))
                names.append(iface.name);
        }
    }
    QList<SubnetConflict> conflicts;
    for (auto it = networks.begin(); it != networks.end(); ++it) {
        if (it->size() < 2)
            continue;
        std::ranges::sort(*it);
        conflicts.append({it.key().first, it.key().second, *it});
    }
    return conflicts;
}

QString SubnetConflict::format(quint32 net, quint32 mask)
{
    return QStringLiteral("%1.%2.%3.%4/%5")
        .arg(net >> 24)
        .arg((net >> 16) & 0xFF)
        .arg((net >> 8) & 0xFF)
        .arg(net & 0xFF)
        .arg(std::popcount(mask));
}

std::optional<QString> SubnetConflict::warning(const QString& ip)
{
    const std::optional<quint32> address = IPv4Check::value(ip);
    if (!address)
        return std::nullopt;
    const QList<SubnetConflict> conflicts = current();
    const auto hit = std::ranges::find_if(
        conflicts, [&address](const SubnetConflict& c) { return (*address & c.mask) == c.net; });
    if (hit == conflicts.cend())
        return std::nullopt;
    const QString network = format(hit->net, hit->mask);
    const QString names = hit->ifaces.join(QStringLiteral(", "));
    // The platform's own advice pointed at its settings pane; here the desktop's network settings.
    return L(QStringLiteral("Sama võrk (") + network + QStringLiteral(") on mitmel liidesel (") + names +
                 QStringLiteral(") – nt WiFi ja kaabel. Ühendus IP-aadressiga võib minna valest liidesest. "
                                "Lisa seade otsingust (võrgunime järgi) või pane kaabli seadmed eraldi võrku "
                                "(töölaua võrguseaded → kaabliühendus → IPv4 → Käsitsi, nt 192.168.100.x)."),
             QStringLiteral("The same network (") + network + QStringLiteral(") is on several interfaces (") +
                 names +
                 QStringLiteral(") – e.g. Wi-Fi and cable. A connection by IP address may use the wrong "
                                "interface. Add the device from discovery (by network name) or put the cable "
                                "devices on a separate network (desktop network settings → the cable "
                                "connection → IPv4 → Manual, e.g. 192.168.100.x)."));
}
