#pragma once

#include "foundation/data/JSONValue.h"

#include <QList>
#include <QString>
#include <optional>

class StationRead;

/// One network port of a base station ("Control", "DantePrimary",
/// "DanteSecondary") as "/api/interfaces/network" reports it. A member counts
/// only when it is a JSON text; the labels are the same in both languages.
///
///     {"name":"Control","ipv4":{"method":"Fixed","address":"10.0.0.5"},"linkStatus":"1000Mbps"}
struct NetworkInterfaceInfo
{
    QString name;
    JSONValue json;

    /// "ipv4" → "address", else the top-level "address", else "".
    [[nodiscard]] QString address() const;
    /// "ipv4" → "method", else the top-level "method", else "".
    [[nodiscard]] QString method() const;
    [[nodiscard]] QString netmask() const;
    [[nodiscard]] QString gateway() const;
    /// "linkStatus" is a text other than "", "LinkDown" and "Down".
    [[nodiscard]] bool isLinkUp() const;
    /// "Auto IP", "Fixed IP", another method unchanged, "–" for none.
    [[nodiscard]] QString methodLabel() const;
    /// "Link Down", the reported text, or "–".
    [[nodiscard]] QString linkLabel() const;

    friend bool operator==(const NetworkInterfaceInfo&, const NetworkInterfaceInfo&) = default;
};

[[nodiscard]] inline size_t qHash(const NetworkInterfaceInfo& info, size_t seed = 0)
{
    return qHash(info.json, qHash(info.name, seed));
}

namespace NetworkPorts {

inline const QString kPath = QStringLiteral("/api/interfaces/network");
inline const QString kControl = QStringLiteral("Control");
inline const QString kDantePrimary = QStringLiteral("DantePrimary");
inline const QString kDanteSecondary = QStringLiteral("DanteSecondary");

/// The ports of a mirrored "/api/interfaces/network": an object's member
/// objects in key order (named by their "name" text, else the key), or an
/// array's objects that carry a "name" text, in order; anything else is none.
[[nodiscard]] QList<NetworkInterfaceInfo> parse(const std::optional<JSONValue>& resource);

/// The ports of the station's mirrored kPath.
[[nodiscard]] QList<NetworkInterfaceInfo> ports(const StationRead& station);
/// The first port of exactly that name.
[[nodiscard]] std::optional<NetworkInterfaceInfo> port(const StationRead& station, const QString& name);
/// Whether an optional audio interface ("aoip", "madi1", "madi2", any
/// case) is fitted; every other name is.
[[nodiscard]] bool interfacePresent(const StationRead& station, const QString& name);
/// "10.0.0.5 · Fixed IP · 1000Mbps" of the Control port; the host when
/// there is no such port ("–" offline).
[[nodiscard]] QString controlSummary(const StationRead& station);

} // namespace NetworkPorts
