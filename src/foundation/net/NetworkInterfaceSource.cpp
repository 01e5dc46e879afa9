/*
 * Translates what QNetworkInterface reports into plain SystemInterface values, so the adapter
 * choice can work on a list that need not come from Qt. interfaces() copies names, flags and IPv4
 * addresses one interface at a time and lets typeOf() decide between wired, Wi-Fi and other.
 */
#include "foundation/net/NetworkInterfaceSource.h"

#include <QFileInfo>
#include <QNetworkInterface>

NetworkInterfaceSource::~NetworkInterfaceSource() = default;

namespace {

// The type affects more than sorting: NetworkAdapter::available() lists an interface without an
// address only if it is wired or wifi, so "other" hides it until it has one.
SystemInterface::Type typeOf(const QNetworkInterface& iface)
{
    const QString name = iface.name();
    switch (iface.type()) {
    case QNetworkInterface::Wifi: return SystemInterface::Type::wifi;
    case QNetworkInterface::Ethernet:
        // Linux reports Wi-Fi adapters as Ethernet; sysfs tells them apart.
        if (QFileInfo::exists(QStringLiteral("/sys/class/net/%1/wireless").arg(name)) ||
            QFileInfo::exists(QStringLiteral("/sys/class/net/%1/phy80211").arg(name)))
            return SystemInterface::Type::wifi;
        return SystemInterface::Type::wired;
    case QNetworkInterface::Unknown:
        // The usual names of wired adapters when the system cannot say.
        if ((name.startsWith(QLatin1String("en")) && name != QLatin1String("en0")) ||
            name.startsWith(QLatin1String("eth")))
            return SystemInterface::Type::wired;
        return SystemInterface::Type::other;
    default: return SystemInterface::Type::other;
    }
}

} // namespace

QList<SystemInterface> SystemNetworkInterfaceSource::interfaces() const
{
    QList<SystemInterface> result;
    const auto all = QNetworkInterface::allInterfaces();
    result.reserve(all.size());
    for (const QNetworkInterface& iface : all) {
        SystemInterface s;
        s.name = iface.name();
        s.displayName = iface.humanReadableName().isEmpty() ? s.name : iface.humanReadableName();
        s.index = iface.index();
        const auto flags = iface.flags();
        s.isUp = flags.testFlag(QNetworkInterface::IsUp);
        s.isRunning = flags.testFlag(QNetworkInterface::IsRunning);
        s.isLoopback = flags.testFlag(QNetworkInterface::IsLoopBack);
        s.type = typeOf(iface);
        for (const QNetworkAddressEntry& entry : iface.addressEntries()) {
            if (entry.ip().protocol() != QAbstractSocket::IPv4Protocol)
                continue;
            // A missing netmask becomes an empty text, which fails to parse later and so yields no
            // prefix length and no subnet match.
            const QString mask = entry.netmask().isNull() ? QString() : entry.netmask().toString();
            s.ipv4Addresses.append({entry.ip().toString(), mask});
        }
        result.append(std::move(s));
    }
    return result;
}
