// The PSM 1000 manager's transmitter list: adding and removing hosts, the
// removed list, this computer's adapters and the other-subnet warning.

#include "links/shure/psm1000/PSM1000Manager.h"

#include "foundation/data/JSONValue.h"
#include "foundation/net/IPv4Check.h"
#include "foundation/settings/AppLanguage.h"
#include "links/shure/psm1000/PSMTransmitter.h"
#include "platform/Clock.h"
#include "platform/UserDefaults.h"

#include <algorithm>

// Returns the usable adapters only. The age is measured on the monotonic clock, so setting the
// computer's time neither freezes the cache nor empties it early.
QList<NetworkAdapterInfo> PSM1000Manager::localAdapters()
{
    // Read while views redraw: the system is asked at most once per kAdapterCacheMs.
    const qint64 now = Clock::shared().monotonicMs();
    if (!m_adapterCacheAt || now - *m_adapterCacheAt > kAdapterCacheMs) {
        m_adapterCache.clear();
        for (const NetworkAdapterInfo& adapter : NetworkAdapter::available()) {
            if (adapter.isUsable())
                m_adapterCache.append(adapter);
        }
        m_adapterCacheAt = now;
    }
    return m_adapterCache;
}

QStringList PSM1000Manager::localIPs()
{
    QStringList ips;
    for (const NetworkAdapterInfo& adapter : localAdapters())
        ips.append(adapter.ipv4);
    return ips;
}

// Returns a text only if the host is an IPv4 address and no usable adapter shares its subnet. A
// host name, or a computer without adapters, gives no warning, since nothing can be compared.
std::optional<QString> PSM1000Manager::subnetWarning(const QString& host)
{
    const std::optional<quint32> target = IPv4Check::value(host);
    if (!target)
        return std::nullopt;
    const QList<NetworkAdapterInfo> adapters = localAdapters();
    if (adapters.isEmpty())
        return std::nullopt;
    for (const NetworkAdapterInfo& adapter : adapters) {
        const std::optional<quint32> own = IPv4Check::value(adapter.ipv4);
        const std::optional<quint32> mask = IPv4Check::value(adapter.netmask);
        // XOR leaves the bits in which the addresses differ and the mask keeps those of the
        // network part. Last bytes 20 and 57 under mask byte 0 give 45 & 0 = 0, the same subnet;
        // third bytes 1 and 2 under 255 give 3, another one.
        if (own && mask && (*mask & (*own ^ *target)) == 0)
            return std::nullopt;
    }
    const std::optional<NetworkAdapterInfo> preferred = NetworkAdapter::preferred(host);
    // first() is valid because an empty adapter list has already returned.
    const QString own = preferred ? preferred->ipv4 : adapters.first().ipv4;
    const QString start = QStringLiteral("P10T ") + host;
    // Link-local has its own text because there is a second remedy: moving the computer's
    // interface to link-local as well.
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

// Returns false only for text that cannot be a host; adding one already listed is fine and retries
// it. Host names pass too. A slash must stay out, because channel ids are the host, a slash and
// more, and removeHost() finds them by that beginning.
bool PSM1000Manager::addHost(const QString& host)
{
    const QString trimmed = host.trimmed();
    if (trimmed.isEmpty() || trimmed.contains(u' ') || trimmed.contains(u'/'))
        return false;
    // remove() is true only if the host was there, so the settings are written only on a change.
    if (m_removedHosts.remove(trimmed))
        saveRemoved();
    m_placeholders.add(trimmed);
    // Tried again at once, with no failures counted.
    m_engine.retryNow(unit(trimmed));
    clearScanMiss();
    publish();
    tick();
    return true;
}

// Clears what is kept under this host but does not bar its return; recording it as removed is up
// to removeDevices().
void PSM1000Manager::removeHost(const QString& host)
{
    m_placeholders.remove(host);
    // Its link goes with it: nothing it still sends is heard.
    m_units.remove(host);

    // The slash ends the host part: without it, removing a host ending in .1 would also take the
    // ids of one ending in .10.
    const QString prefix = host + u'/';
    m_order.removeIf([&prefix](const QString& id) { return id.startsWith(prefix); });
    UserDefaults::standard().set(kOrderKey, QVariantList(m_order.cbegin(), m_order.cend()));
    // Edited as a copy, because saveGroups() compares it with m_groups to decide whether to signal
    // a change. A group that loses its last member stays.
    QList<PSMGroup> groups = m_groups;
    for (PSMGroup& group : groups)
        group.members.removeIf([&prefix](const QString& id) { return id.startsWith(prefix); });
    saveGroups(groups);

    // A transmitter added later at this address gets its own chance at RF power writes.
    if (m_rfPowerFixedHosts.remove(host)) {
        QStringList sorted(m_rfPowerFixedHosts.cbegin(), m_rfPowerFixedHosts.cend());
        std::ranges::sort(sorted);
        UserDefaults::standard().set(kRFPowerFixedKey, QVariantList(sorted.cbegin(), sorted.cend()));
    }
    publish();
}

void PSM1000Manager::removeDevices(const QStringList& list)
{
    if (list.isEmpty())
        return;
    for (const QString& host : list) {
        removeHost(host);
        // Recorded after removeHost(), and saved once after the loop for the whole list.
        m_removedHosts.insert(host);
    }
    saveRemoved();
    Q_EMIT changed();
}

void PSM1000Manager::saveRemoved() const
{
    QStringList sorted(m_removedHosts.cbegin(), m_removedHosts.cend());
    // A set has no fixed order; sorting makes the same hosts give the same stored list.
    std::ranges::sort(sorted);
    UserDefaults::standard().set(kRemovedKey, QVariantList(sorted.cbegin(), sorted.cend()));
}

// Withdraws the "nothing found" message only if it is still the one shown; a newer message stays,
// and the remembered text is dropped in both cases.
void PSM1000Manager::clearScanMiss()
{
    if (!m_scanMissMessage)
        return;
    if (m_lastMessage == m_scanMissMessage) {
        m_lastMessage.reset();
        Q_EMIT changed();
    }
    m_scanMissMessage.reset();
}

void PSM1000Manager::saveGroups(const QList<PSMGroup>& groups)
{
    // Compared before m_groups is overwritten. The groups are stored even when equal; only the
    // signal depends on the difference.
    const bool differ = groups != m_groups;
    m_groups = groups;
    JSONValue::Array items;
    for (const PSMGroup& group : groups)
        items.append(group.toJSON());
    if (const std::optional<QByteArray> data = JSONValue(items).encodedBytes())
        UserDefaults::standard().set(kGroupsKey, *data);
    if (differ)
        Q_EMIT changed();
}

// A connected transmitter gets its poll made due, while one without a link is tried again at once.
// The tick() at the end lets the engine act on the due polls without waiting.
void PSM1000Manager::refresh()
{
    if (!familyActive())
        return;
    for (const QString& host : hosts()) {
        PSMTransmitter* tx = findUnit(host);
        if (!tx)
            continue;
        if (hasLink(host))
            tx->schedule().makeDue(ShureLineStep::poll);
        else
            m_engine.retryNow(*tx);
    }
    tick();
}
