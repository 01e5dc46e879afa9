// The Axient manager's planned receivers and the channels' display order.

#include "links/shure/axient/AxientManager.h"

#include "links/shure/axient/AXReceiver.h"
#include "links/shure/common/ShureChannelOrder.h"
#include "platform/UserDefaults.h"
#include "session/records/PlanWrites.h"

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
    return ShureChannelOrder::ordered(std::move(all), m_order);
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

namespace {

QStringList axChannelIds(const QList<AXChannel>& channels)
{
    QStringList ids;
    ids.reserve(channels.size());
    for (const AXChannel& c : channels)
        ids.append(c.id);
    return ids;
}

} // namespace

void AxientManager::move(const QString& id, const QString& onto)
{
    const QStringList shown = axChannelIds(orderedChannels());
    if (std::optional<QStringList> ids = ShureChannelOrder::moved(shown, id, onto)) {
        m_order = std::move(*ids);
        storeOrder();
        // The order is published: the views place their strips anew.
        if (m_order != shown)
            Q_EMIT changed();
    }
}

void AxientManager::setChannelOrder(const QStringList& ids)
{
    const QStringList shown = axChannelIds(orderedChannels());
    m_order = ShureChannelOrder::withFirst(shown, ids);
    storeOrder();
    if (axChannelIds(orderedChannels()) != shown)
        Q_EMIT changed();
}
