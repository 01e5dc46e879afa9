#pragma once

#include "zadezavu/store/NetworkPorts.h"

#include <QString>
#include <QStringList>
#include <optional>

/// The live checks of a fixed IPv4 setting typed for one Dante port:
/// errors under the address, netmask and gateway fields (any of them blocks
/// the write) and warnings under the form (they never block), each list in
/// the order the user should read it, in the current language. Entries are
/// checked without their leading and trailing spaces and tabs. Every list is
/// empty unless the method is "Fixed". Pure functions.
namespace DanteAddressChecks {

/// What the user typed.
struct Entry
{
    QString method; ///< "Auto" or "Fixed"
    QString address;
    QString netmask;
    QString gateway;
};

/// What the station reports of its other ports: the Control network and
/// the Dante port that is not being edited (nothing when not reported).
struct Neighbours
{
    std::optional<NetworkInterfaceInfo> control;
    std::optional<NetworkInterfaceInfo> otherDante;
};

/// "DanteSecondary" for "DantePrimary", else "DantePrimary".
[[nodiscard]] QString otherPort(const QString& portName);

[[nodiscard]] QStringList addressProblems(const Entry& entry, const Neighbours& ports);
[[nodiscard]] QStringList maskProblems(const Entry& entry);
/// At most one: the first that applies.
[[nodiscard]] QStringList gatewayProblems(const Entry& entry);
[[nodiscard]] QStringList warnings(const Entry& entry, const Neighbours& ports);

} // namespace DanteAddressChecks
