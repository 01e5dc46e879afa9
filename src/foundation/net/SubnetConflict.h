#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

/// An IPv4 network present on several interfaces of this computer (Wi-Fi
/// and a cable adapter on the same subnet, typically): a connection by
/// address may then leave through the wrong one.
///
///     for (const SubnetConflict& c : SubnetConflict::current())
///         qInfo() << SubnetConflict::format(c.net, c.mask) << c.ifaces; // "192.168.1.0/24" ("en0", "wlan0")
///
/// Only up, non-loopback IPv4 interfaces of cable, Wi-Fi and bridge kinds
/// count (names starting "en", "eth", "wl", "br" or "bridge"; container and
/// virtual machine bridges left out as the adapter choice leaves them), and
/// no link-local address (169.254/16). Every call reads the interface list
/// afresh (NetworkAdapter::interfaceSource()). Any thread.
struct SubnetConflict
{
    quint32 net = 0;    ///< the network address, most significant octet first
    quint32 mask = 0;   ///< the netmask, most significant octet first
    QStringList ifaces; ///< the interface names, sorted ascending

    /// Every network on two or more interfaces, ordered by network and mask.
    [[nodiscard]] static QList<SubnetConflict> current();
    /// "a.b.c.d/prefix", e.g. "192.168.1.0/24".
    [[nodiscard]] static QString format(quint32 net, quint32 mask);
    /// The warning (interface language) when the address lies in a network
    /// present on several interfaces; none for anything else (a host name,
    /// an address of a network only one interface has).
    [[nodiscard]] static std::optional<QString> warning(const QString& ip);

    friend bool operator==(const SubnetConflict&, const SubnetConflict&) = default;
};
