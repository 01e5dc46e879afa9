/*
 * Turns the raw interface list and the stored choice into the adapters the program may use.
 * available() filters, merges and sorts what the current interface source reports;
 * manualSelection(), scanSources() and preferred() start from that result and differ in how they
 * apply the choice and fall back. The source sits in one process-wide slot behind a mutex, which
 * is held while the slot is read, filled or replaced but not during the enumeration. Adapter lists
 * are not cached, so two calls in a row can see different adapters.
 */
#include "foundation/net/NetworkAdapter.h"

#include "foundation/net/IPv4Check.h"
#include "platform/UserDefaults.h"

#include <QMutex>
#include <QSet>
#include <algorithm>
#include <bit>

namespace {

// A function-local static is constructed on first use and thread-safely, so the lock works even
// for a caller that runs during static initialisation.
QMutex& sourceMutex()
{
    static QMutex mutex;
    return mutex;
}

std::shared_ptr<const NetworkInterfaceSource>& sourceSlot()
{
    static std::shared_ptr<const NetworkInterfaceSource> source;
    return source;
}

/// The host's IPv4 text; nothing for names and IPv6 literals.
std::optional<QString> ipv4Only(const QString& host)
{
    const QStringList pieces = host.split(u':', Qt::SkipEmptyParts);
    const QString first = pieces.isEmpty() ? host : pieces.first();
    if (!IPv4Check::octets(first))
        return std::nullopt;
    return first;
}

} // namespace

std::optional<int> NetworkAdapterInfo::prefixLength() const
{
    const auto mask = IPv4Check::value(netmask);
    if (!mask || *mask == 0)
        return std::nullopt;
    return std::popcount(*mask);
}

QString NetworkAdapterInfo::addressText() const
{
    if (ipv4.isEmpty())
        return QStringLiteral("–");
    const auto prefix = prefixLength();
    if (!prefix)
        return ipv4;
    return ipv4 + u'/' + QString::number(*prefix);
}

namespace NetworkAdapter {

void setInterfaceSource(std::shared_ptr<const NetworkInterfaceSource> source)
{
    QMutexLocker lock(&sourceMutex());
    sourceSlot() = std::move(source);
}

std::shared_ptr<const NetworkInterfaceSource> interfaceSource()
{
    QMutexLocker lock(&sourceMutex());
    if (!sourceSlot())
        sourceSlot() = std::make_shared<SystemNetworkInterfaceSource>();
    // The returned copy shares ownership, so a caller still enumerating keeps its source alive
    // when another thread replaces the slot.
    return sourceSlot();
}

QString chosenId()
{
    return UserDefaults::standard().string(QString::fromLatin1(kSettingKey)).value_or(QString());
}

bool isIgnoredName(const QString& name)
{
    static const QStringList prefixes = {
        // Loopback, tunnels and the system's private links.
        QStringLiteral("lo"),
        QStringLiteral("utun"),
        QStringLiteral("ipsec"),
        QStringLiteral("awdl"),
        QStringLiteral("llw"),
        QStringLiteral("gif"),
        QStringLiteral("stf"),
        QStringLiteral("anpi"),
        QStringLiteral("ap"),
        // Linux: containers, virtual machine bridges, VPN tunnels.
        QStringLiteral("docker"),
        QStringLiteral("veth"),
        QStringLiteral("br-"),
        QStringLiteral("virbr"),
        QStringLiteral("tun"),
        QStringLiteral("wg"),
    };
    // A case-sensitive prefix match: "docker0" and "br-1a2b" are ignored, while "br0" is not
    // because the entry includes the hyphen.
    return std::any_of(prefixes.cbegin(), prefixes.cend(),
                       [&name](const QString& p) { return name.startsWith(p); });
}

int naturalCompare(const QString& a, const QString& b)
{
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < a.size() && j < b.size()) {
        const QChar ca = a.at(i);
        const QChar cb = b.at(j);
        const bool da = ca >= u'0' && ca <= u'9';
        const bool db = cb >= u'0' && cb <= u'9';
        // Digit runs are compared as text and not converted, so a run of any length cannot
        // overflow. For "en2" and "en10" the runs have 1 and 2 digits, which puts en2 first.
        // Leading zeros are skipped, so "en02" and "en2" compare equal.
        if (da && db) {
            qsizetype ei = i;
            qsizetype ej = j;
            while (ei < a.size() && a.at(ei) == u'0')
                ++ei;
            while (ej < b.size() && b.at(ej) == u'0')
                ++ej;
            qsizetype ni = ei;
            qsizetype nj = ej;
            while (ni < a.size() && a.at(ni) >= u'0' && a.at(ni) <= u'9')
                ++ni;
            while (nj < b.size() && b.at(nj) >= u'0' && b.at(nj) <= u'9')
                ++nj;
            // Without leading zeros the longer run is the larger number.
            if (ni - ei != nj - ej)
                return ni - ei < nj - ej ? -1 : 1;
            // Both runs have the same length here, so character order equals numeric order.
            const int c = QStringView(a).mid(ei, ni - ei).compare(QStringView(b).mid(ej, nj - ej));
            if (c != 0)
                return c < 0 ? -1 : 1;
            i = ni;
            j = nj;
            continue;
        }
        const QChar la = ca.toCaseFolded();
        const QChar lb = cb.toCaseFolded();
        if (la != lb)
            return la < lb ? -1 : 1;
        ++i;
        ++j;
    }
    // One text is used up and everything before matched, so the one with characters left sorts
    // later: "en" comes before "en0".
    if (i < a.size())
        return 1;
    if (j < b.size())
        return -1;
    return 0;
}

QList<NetworkAdapterInfo> available()
{
    const QList<SystemInterface> interfaces = interfaceSource()->interfaces();
    const QString chosen = chosenId();

    QList<NetworkAdapterInfo> result;
    // Names already listed. The set is shared by both passes, so an interface appears once even if
    // the source reports its name twice, and id can serve as a key.
    QSet<QString> taken;
    for (const SystemInterface& iface : interfaces) {
        if (iface.isLoopback || isIgnoredName(iface.name) || taken.contains(iface.name))
            continue;
        // The first IPv4 address of an interface wins.
        const auto address =
            std::find_if(iface.ipv4Addresses.cbegin(), iface.ipv4Addresses.cend(),
                         [](const SystemInterface::Address& a) { return !a.ipv4.isEmpty(); });
        // Not entered in taken, so the second pass can still list this interface without an
        // address.
        if (address == iface.ipv4Addresses.cend())
            continue;
        taken.insert(iface.name);
        // Positional initialisation: the values must follow the field order of NetworkAdapterInfo.
        // An interface with an address that is not running is listed too, but as down.
        result.append({iface.name, iface.displayName.isEmpty() ? iface.name : iface.displayName,
                       address->ipv4, address->netmask, iface.isUp && iface.isRunning,
                       iface.type == SystemInterface::Type::wired, iface.index});
    }
    // Wired and Wi-Fi adapters without an address stay selectable (down);
    // a Thunderbolt bridge only when it is the chosen one.
    for (const SystemInterface& iface : interfaces) {
        if (taken.contains(iface.name) || iface.isLoopback || isIgnoredName(iface.name))
            continue;
        if (iface.type != SystemInterface::Type::wired && iface.type != SystemInterface::Type::wifi)
            continue;
        const QString name = iface.displayName.isEmpty() ? iface.name : iface.displayName;
        if (name.startsWith(QLatin1String("Thunderbolt")) && iface.name != chosen)
            continue;
        taken.insert(iface.name);
        result.append({iface.name, name, QString(), QString(), false,
                       iface.type == SystemInterface::Type::wired, iface.index});
    }
    // The comparator must stay a strict ordering. Names that compare equal, such as "en02" and
    // "en2", keep the order the source gave them.
    std::stable_sort(result.begin(), result.end(),
                     [](const NetworkAdapterInfo& a, const NetworkAdapterInfo& b) {
                         if (a.isUp != b.isUp)
                             return a.isUp;
                         if (a.isWired != b.isWired)
                             return a.isWired;
                         return naturalCompare(a.id, b.id) < 0;
                     });
    return result;
}

std::optional<NetworkAdapterInfo> manualSelection()
{
    const QString chosen = chosenId();
    if (chosen.isEmpty())
        return std::nullopt;
    for (const NetworkAdapterInfo& a : available()) {
        // Ids are unique in available(), so the first match decides; a chosen adapter that is down
        // or has no address counts as no selection.
        if (a.id == chosen)
            return a.isUsable() ? std::optional(a) : std::nullopt;
    }
    return std::nullopt;
}

QList<ScanSource> scanSources()
{
    // A usable choice limits the search to one address. When the choice is unusable, control falls
    // through and every usable adapter is searched.
    if (const auto chosen = manualSelection())
        return {{chosen->ipv4, chosen->id}};
    QList<ScanSource> result;
    for (const NetworkAdapterInfo& a : available()) {
        if (a.isUsable())
            result.append({a.ipv4, a.id});
    }
    return result;
}

std::optional<NetworkAdapterInfo> preferred(const std::optional<QString>& host)
{
    QList<NetworkAdapterInfo> usable;
    for (const NetworkAdapterInfo& a : available()) {
        if (a.isUsable())
            usable.append(a);
    }
    // The choice outranks the host: a usable chosen adapter is returned even when another one lies
    // in the host's subnet.
    const QString chosen = chosenId();
    if (!chosen.isEmpty()) {
        for (const NetworkAdapterInfo& a : usable) {
            if (a.id == chosen)
                return a;
        }
    }
    if (host) {
        if (const auto h = ipv4Only(*host); h) {
            // Dereferencing is allowed because ipv4Only() returns only text that octets() accepts,
            // and value() fails on nothing else.
            const quint32 hostValue = *IPv4Check::value(*h);
            for (const NetworkAdapterInfo& a : usable) {
                const auto address = IPv4Check::value(a.ipv4);
                const auto mask = IPv4Check::value(a.netmask);
                if (address && mask && ((*address ^ hostValue) & *mask) == 0)
                    return a;
            }
        }
    }
    if (usable.isEmpty())
        return std::nullopt;
    const auto wired =
        std::find_if(usable.cbegin(), usable.cend(), [](const NetworkAdapterInfo& a) { return a.isWired; });
    return wired != usable.cend() ? *wired : usable.first();
}

} // namespace NetworkAdapter
