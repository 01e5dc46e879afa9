/*
 * Works out which of this computer's adapters are usable and whether a transmitter's address
 * shares a subnet with one of them. usable() filters the system's list into a short-lived cache;
 * localIPs() and subnetWarning() both read through it, so either call may refresh it.
 * subnetWarning() gives no text when there is nothing to compare, and otherwise names the given
 * address and one of the computer's own.
 */
#include "links/shure/psm1000/PSMAdapters.h"

#include "foundation/net/IPv4Check.h"
#include "foundation/settings/AppLanguage.h"
#include "platform/Clock.h"

QList<NetworkAdapterInfo> PSMAdapters::usable()
{
    const qint64 now = Clock::shared().monotonicMs();
    // Rebuilt on the first call and once more than 5000 ms have passed; at exactly 5000 ms the old
    // list still serves.
    if (!m_cacheAt || now - *m_cacheAt > kCacheMs) {
        m_cache.clear();
        for (const NetworkAdapterInfo& adapter : NetworkAdapter::available()) {
            if (adapter.isUsable())
                m_cache.append(adapter);
        }
        // Set even when no adapter qualified, so an empty list is kept just as long.
        m_cacheAt = now;
    }
    return m_cache;
}

QStringList PSMAdapters::localIPs()
{
    QStringList ips;
    for (const NetworkAdapterInfo& adapter : usable())
        ips.append(adapter.ipv4);
    return ips;
}

std::optional<QString> PSMAdapters::subnetWarning(const QString& host)
{
    const std::optional<quint32> target = IPv4Check::value(host);
    if (!target)
        return std::nullopt;
    const QList<NetworkAdapterInfo> adapters = usable();
    if (adapters.isEmpty())
        return std::nullopt;
    for (const NetworkAdapterInfo& adapter : adapters) {
        const std::optional<quint32> own = IPv4Check::value(adapter.ipv4);
        const std::optional<quint32> mask = IPv4Check::value(adapter.netmask);
        // XOR leaves the bits that differ and the mask keeps those of the network part. Under a
        // 24-bit mask, third octets 1 and 1 give 0 (same subnet), while 1 and 2 leave 3 there. An
        // adapter whose address or mask does not parse counts as no match.
        if (own && mask && (*mask & (*own ^ *target)) == 0)
            return std::nullopt;
    }
    const std::optional<NetworkAdapterInfo> preferred = NetworkAdapter::preferred(host);
    // first() needs a non-empty list, which the early return above ensures.
    const QString own = preferred ? preferred->ipv4 : adapters.first().ipv4;
    const QString start = QStringLiteral("P10T ") + host;
    if (host.startsWith(QLatin1String("169.254.")))
        return start +
               L(QStringLiteral(" on link-local võrgus, arvuti on ") + own +
                     QStringLiteral(" – ühendus ei pruugi töötada. Pane P10T-le fikseeritud IP arvuti "
                                    "võrgus (Menu → Network → Manual) või arvuti liides link-local "
                                    "(Auto IP) peale."),
                 QStringLiteral(" is on a link-local network, the computer is on ") + own +
                     QStringLiteral(" – the connection may not work. Give the P10T a fixed IP in the "
                                    "computer’s network (Menu → Network → Manual) or set the "
                                    "computer’s interface to link-local (Auto IP)."));
    return start +
           L(QStringLiteral(" on teises alamvõrgus, arvuti on ") + own +
                 QStringLiteral(" – ühendus ei pruugi töötada. Pane P10T-le fikseeritud IP arvuti võrgus "
                                "(Menu → Network → Manual)."),
             QStringLiteral(" is in a different subnet, the computer is on ") + own +
                 QStringLiteral(" – the connection may not work. Give the P10T a fixed IP in the "
                                "computer’s network (Menu → Network → Manual)."));
}
