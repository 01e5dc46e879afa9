#pragma once

#include "foundation/net/NetworkInterfaceSource.h"

#include <QList>
#include <QString>
#include <memory>
#include <optional>

/// One IPv4 network adapter of this computer.
struct NetworkAdapterInfo
{
    QString id;          ///< the system's interface name, e.g. enp3s0
    QString displayName; ///< readable name, else the interface name
    QString ipv4;        ///< first IPv4 address in dotted form, or empty
    QString netmask;     ///< its netmask in dotted form, or empty
    bool isUp = false;   ///< up and running
    bool isWired = false;
    int interfaceIndex = 0; ///< the system's interface index (0 = unknown)

    /// The number of one bits of the netmask; nothing for an empty,
    /// unparsable or all-zero netmask.
    [[nodiscard]] std::optional<int> prefixLength() const;
    /// "–" without address, the address alone without prefix, else "a.b.c.d/p".
    [[nodiscard]] QString addressText() const;
    /// Up and holding an IPv4 address.
    [[nodiscard]] bool isUsable() const { return isUp && !ipv4.isEmpty(); }

    friend bool operator==(const NetworkAdapterInfo&, const NetworkAdapterInfo&) = default;
};

/// A source address for subnet searches and the adapter it belongs to.
struct ScanSource
{
    QString ipv4;
    QString adapterId;
    friend bool operator==(const ScanSource&, const ScanSource&) = default;
};

/// The adapter choice: lists the adapters, resolves the one chosen in
/// "set.networkAdapter" (empty means automatic), picks the adapter that
/// reaches a host and gives the source addresses for subnet searches.
///
/// Stateless: every call reads the interface list and the setting afresh.
/// Any thread.
namespace NetworkAdapter {

/// The user default holding the chosen interface name.
inline constexpr auto kSettingKey = "set.networkAdapter";

/// The chosen interface name; empty for automatic selection.
[[nodiscard]] QString chosenId();

/// IPv4 adapters, sorted: up first, then wired first, then by name with
/// digit runs compared by value (en2 before en10). Loopback and virtual
/// interfaces are left out; wired and Wi-Fi adapters without an address
/// are listed (down) so that they stay selectable.
[[nodiscard]] QList<NetworkAdapterInfo> available();
/// The chosen adapter when it is usable; nothing otherwise.
[[nodiscard]] std::optional<NetworkAdapterInfo> manualSelection();
/// With a usable choice only its address; else every usable adapter's.
[[nodiscard]] QList<ScanSource> scanSources();
/// The chosen adapter when usable; else the first usable adapter whose
/// subnet holds the host (an IPv4 text, optionally followed by ":port");
/// else the first usable wired adapter, else the first usable one.
[[nodiscard]] std::optional<NetworkAdapterInfo> preferred(const std::optional<QString>& host);

/// Interface names never offered (loopback, tunnels, VPNs, containers,
/// bridges of virtual machines).
[[nodiscard]] bool isIgnoredName(const QString& name);
/// Case-insensitive comparison with digit runs compared by value.
[[nodiscard]] int naturalCompare(const QString& a, const QString& b);

/// Replaces the interface list (tests); nullptr restores the system's.
void setInterfaceSource(std::shared_ptr<const NetworkInterfaceSource> source);
[[nodiscard]] std::shared_ptr<const NetworkInterfaceSource> interfaceSource();

} // namespace NetworkAdapter
