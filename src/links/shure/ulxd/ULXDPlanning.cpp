// The ULX-D manager's planned receivers and the channels' display order.

#include "links/shure/ulxd/ULXDManager.h"

#include "links/shure/common/ShureChannelOrder.h"
#include "links/shure/ulxd/ULXReceiver.h"
#include "platform/UserDefaults.h"

void ULXDManager::addOfflineDevice(const QString& id, const QString& name, const QString& product)
{
    if (m_placeholders.holds(id))
        return;
    m_placeholders.add(id);
    keepNameAndModel(id, name, product);
    renewUnit(id);
    publish();
}

void ULXDManager::addOfflineDevice(const SessionDevice& device)
{
    addOfflineDevice(device.id, device.name, device.product);
}

void ULXDManager::publishPlanned(const QList<SessionDevice>& planned)
{
    m_placeholders.publish(planned);
    // Planned receivers the engine never connects still need a record.
    for (const QString& host : hosts())
        unit(host);
    publish();
}

QList<ULXChannel> ULXDManager::orderedChannels() const
{
    QList<ULXChannel> all;
    for (const ULXDevice& device : m_devices)
        all.append(device.channels);
    return ShureChannelOrder::ordered(std::move(all), m_order);
}

std::optional<ULXChannel> ULXDManager::channel(const QString& id) const
{
    for (const ULXDevice& device : m_devices) {
        const auto it = std::ranges::find(device.channels, id, &ULXChannel::id);
        if (it != device.channels.cend())
            return *it;
    }
    return std::nullopt;
}

std::optional<ULXDevice> ULXDManager::device(const QString& id) const
{
    const auto it = std::ranges::find(m_devices, id, &ULXDevice::id);
    return it == m_devices.cend() ? std::nullopt : std::optional(*it);
}

void ULXDManager::storeOrder()
{
    UserDefaults::standard().set(kOrderKey, QVariantList(m_order.cbegin(), m_order.cend()));
}

namespace {

QStringList ulxChannelIds(const QList<ULXChannel>& channels)
{
    QStringList ids;
    ids.reserve(channels.size());
    for (const ULXChannel& c : channels)
        ids.append(c.id);
    return ids;
}

} // namespace

void ULXDManager::move(const QString& id, const QString& onto)
{
    const QStringList shown = ulxChannelIds(orderedChannels());
    if (std::optional<QStringList> ids = ShureChannelOrder::moved(shown, id, onto)) {
        m_order = std::move(*ids);
        storeOrder();
        // The order is published: the views place their strips anew.
        if (m_order != shown)
            Q_EMIT changed();
    }
}

void ULXDManager::setChannelOrder(const QStringList& ids)
{
    m_order = ShureChannelOrder::withFirst(ulxChannelIds(orderedChannels()), ids);
    storeOrder();
}
