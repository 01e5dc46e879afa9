#include "zadezavu/shell/overview/DanteAddressChecks.h"

#include "foundation/net/IPv4Check.h"
#include "foundation/settings/AppLanguage.h"

namespace DanteAddressChecks {

namespace {

bool isFixed(const Entry& entry)
{
    return entry.method == QLatin1String("Fixed");
}

bool isAddress(const QString& text)
{
    return IPv4Check::octets(text).has_value();
}

/// A Zeroconf address the station chose itself: the same /16 on every
/// unconfigured port, so sharing it with the entry says nothing.
bool isLinkLocalAuto(const NetworkInterfaceInfo& port)
{
    return port.method() != QLatin1String("Fixed") && port.address().startsWith(QLatin1String("169.254"));
}

} // namespace

QString otherPort(const QString& portName)
{
    return portName == NetworkPorts::kDantePrimary ? NetworkPorts::kDanteSecondary
                                                   : NetworkPorts::kDantePrimary;
}

QStringList addressProblems(const Entry& entry, const Neighbours& ports)
{
    if (!isFixed(entry))
        return {};
    const QString address = IPv4Check::trimmed(entry.address);
    const std::optional<QList<int>> parts = IPv4Check::octets(address);
    if (!parts)
        return {L("IP-aadress pole korrektne (nt 192.168.10.20)",
                  "The IP address is not valid (e.g. 192.168.10.20)")};
    QStringList problems;
    const QString mask = IPv4Check::trimmed(entry.netmask);
    if (IPv4Check::isValidMask(mask) && IPv4Check::isNetworkOrBroadcast(address, mask))
        problems << L("Aadress on alamvõrgu võrgu- või leviaadress",
                      "The address is the subnet's network or broadcast address");
    const int first = parts->first();
    if (first == 0 || first == 127 || first >= 224)
        problems << L("Seda aadressivahemikku ei saa seadmel kasutada",
                      "This address range cannot be used on a device");
    if (ports.control && ports.control->address() == address)
        problems << L("Aadress on juba Control võrgu oma",
                      "The address is already used by the Control network");
    if (ports.otherDante && ports.otherDante->address() == address)
        problems << L("Aadress on juba teise Dante pordi oma",
                      "The address is already used by the other Dante port");
    return problems;
}

QStringList maskProblems(const Entry& entry)
{
    if (!isFixed(entry) || IPv4Check::isValidMask(IPv4Check::trimmed(entry.netmask)))
        return {};
    return {
        L("Võrgumask pole korrektne (nt 255.255.255.0)", "The netmask is not valid (e.g. 255.255.255.0)")};
}

QStringList gatewayProblems(const Entry& entry)
{
    const QString gateway = IPv4Check::trimmed(entry.gateway);
    if (!isFixed(entry) || gateway.isEmpty() || gateway == QLatin1String("0.0.0.0"))
        return {};
    if (!isAddress(gateway))
        return {L("Gateway pole korrektne", "The gateway is not valid")};
    const QString address = IPv4Check::trimmed(entry.address);
    const QString mask = IPv4Check::trimmed(entry.netmask);
    // With a bad address or mask their own fields say so.
    if (isAddress(address) && IPv4Check::isValidMask(mask) && !IPv4Check::sameSubnet(gateway, address, mask))
        return {L("Gateway peab olema samas alamvõrgus", "The gateway must be in the same subnet")};
    if (gateway == address)
        return {L("Gateway ei saa olla sama mis aadress", "The gateway cannot equal the address")};
    return {};
}

QStringList warnings(const Entry& entry, const Neighbours& ports)
{
    const QString address = IPv4Check::trimmed(entry.address);
    const QString mask = IPv4Check::trimmed(entry.netmask);
    if (!isFixed(entry) || !isAddress(address) || !IPv4Check::isValidMask(mask))
        return {};
    QStringList hints;
    if (const auto& other = ports.otherDante; other && isAddress(other->address()) &&
                                              !isLinkLocalAuto(*other) &&
                                              IPv4Check::sameSubnet(address, other->address(), mask))
        hints << L("Dante Primary ja Secondary peaksid olema eri alamvõrkudes",
                   "Dante Primary and Secondary should be in different subnets");
    if (const auto& control = ports.control;
        control && isAddress(control->address()) && IPv4Check::sameSubnet(address, control->address(), mask))
        hints << L("Aadress on Control võrguga samas alamvõrgus – kontrolli, et see on nii mõeldud",
                   "The address is in the same subnet as the Control network – check that this is intended");
    return hints;
}

} // namespace DanteAddressChecks
