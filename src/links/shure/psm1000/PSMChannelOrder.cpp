/*
 * Arranges the channels of the manager's devices by the stored id order and turns drags into a new
 * stored order. The moves start from the ids as shown now, let ChannelOrder work out the new list
 * and pass it to store().
 */
#include "links/shure/psm1000/PSMChannelOrder.h"

#include "links/shure/psm1000/PSM1000Manager.h"

PSMChannelOrder::PSMChannelOrder(PSM1000Manager& psm)
    : m_psm(psm)
    , m_order(PSM1000Manager::kOrderKey)
{
}

void PSMChannelOrder::reload()
{
    m_order.load();
}

QList<PSMChannel> PSMChannelOrder::ordered() const
{
    QList<PSMChannel> all;
    for (const PSMDevice& device : m_psm.devices())
        all.append(device.channels);
    return m_order.arranged(all, &PSMChannel::id);
}

QStringList PSMChannelOrder::shownIds() const
{
    return ChannelOrder::idsOf(ordered(), &PSMChannel::id);
}

void PSMChannelOrder::store(const QStringList& order)
{
    // Listeners are told only when the stored order reports a difference.
    if (m_order.store(order))
        Q_EMIT m_psm.changed();
}

bool PSMChannelOrder::moveBefore(const QString& channelId, const QString& beforeId)
{
    const std::optional<QStringList> order = ChannelOrder::placedBefore(shownIds(), channelId, beforeId);
    if (order)
        store(*order);
    // Tells whether a placement was found, not whether store() saw a difference;
    // PSMChannelGroups::move() relies on it before touching groups.
    return order.has_value();
}

bool PSMChannelOrder::moveLast(const QString& channelId)
{
    const std::optional<QStringList> order = ChannelOrder::placedLast(shownIds(), channelId);
    if (order)
        store(*order);
    return order.has_value();
}

void PSMChannelOrder::forgetHost(const QString& host)
{
    const QString prefix = host + u'/';
    m_order.forget([&prefix](const QString& id) { return id.startsWith(prefix); });
}
