// The Axient manager's planned receivers and the channels' display order.

#include "links/shure/axient/AxientManager.h"

#include "links/shure/axient/AXReceiver.h"
#include "platform/UserDefaults.h"
#include "session/records/PlanWrites.h"

#include <QHash>
#include <algorithm>

// ---- planned receivers -----------------------------------------------------------------------

void AxientManager::addOfflineDevice(const QString& id, const QString& name, const QString& product)
{
    if (m_placeholders.holds(id))
        return;
    m_placeholders.add(id);
    keepNameAndModel(id, name, product);
    renewUnit(id);
    publish();
}

void AxientManager::addOfflineDevice(const SessionDevice& device)
{
    addOfflineDevice(device.id, device.name, device.product);
}

void AxientManager::publishPlanned(const QList<SessionDevice>& planned)
{
    m_placeholders.publish(planned);
    // Planned receivers the engine never connects still need a record.
    for (const QString& host : hosts())
        unit(host);
    publish();
}

bool AxientManager::plannedOnly(const QString& host) const
{
    if (const AXReceiver* rx = findUnit(host); rx && rx->record().connected)
        return false;
    return m_placeholders.planned(host).has_value();
}

bool AxientManager::setPlanned(const AXChannel& channel, const std::optional<QString>& name,
                               std::optional<int> kHz)
{
    if (!plannedOnly(channel.deviceId))
        return false;
    const std::optional<SessionDevice> planned = m_placeholders.planned(channel.deviceId);
    PlanWrites::setPlanned(OtherSystemKind::axient, channel.deviceId, channel.deviceId,
                           planned ? planned->product : QString(), channel.id, channel.index, name,
                           kHz ? std::optional<qint64>(*kHz) : std::nullopt);
    return true;
}

// ---- channel order ---------------------------------------------------------------------------

QList<AXChannel> AxientManager::orderedChannels() const
{
    QList<AXChannel> all;
    for (const AXDevice& device : m_devices)
        all.append(device.channels);
    QHash<QString, qsizetype> position;
    // Filled from the back, so a repeated id keeps its first place.
    for (qsizetype i = m_order.size() - 1; i >= 0; --i)
        position.insert(m_order[i], i);
    std::ranges::stable_sort(all, [&position](const AXChannel& a, const AXChannel& b) {
        const auto pa = position.constFind(a.id);
        const auto pb = position.constFind(b.id);
        if (pa == position.cend() || pb == position.cend())
            return pa != position.cend() && pb == position.cend();
        return *pa < *pb;
    });
    return all;
}

std::optional<AXChannel> AxientManager::channel(const QString& id) const
{
    for (const AXDevice& device : m_devices) {
        for (const AXChannel& c : device.channels) {
            if (c.id == id)
                return c;
        }
    }
    return std::nullopt;
}

std::optional<AXDevice> AxientManager::device(const QString& id) const
{
    const auto it = std::ranges::find(m_devices, id, &AXDevice::id);
    return it == m_devices.cend() ? std::nullopt : std::optional(*it);
}

void AxientManager::storeOrder()
{
    UserDefaults::standard().set(kOrderKey, QVariantList(m_order.cbegin(), m_order.cend()));
}

void AxientManager::move(const QString& id, const QString& onto)
{
    QStringList ids;
    for (const AXChannel& c : orderedChannels())
        ids.append(c.id);
    const qsizetype from = ids.indexOf(id);
    const qsizetype to = ids.indexOf(onto);
    if (id == onto || from < 0 || to < 0)
        return;
    ids.removeAt(from);
    // Moving down lands after the target, moving up before it.
    const qsizetype target = ids.indexOf(onto);
    ids.insert(to > from ? target + 1 : target, id);
    m_order = ids;
    storeOrder();
}

void AxientManager::setChannelOrder(const QStringList& ids)
{
    QStringList order = ids;
    for (const AXChannel& c : orderedChannels()) {
        if (!ids.contains(c.id))
            order.append(c.id);
    }
    m_order = order;
    storeOrder();
}
