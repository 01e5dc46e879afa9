/*
 * Arranges the manager's channels by the stored order and derives the rack's view from the result,
 * so a receiver stands where its topmost strip stands. The channels are read from the manager on
 * each call; only the order is kept here, and its changes are announced through the manager's
 * channelOrderChanged().
 */
#include "links/sennheiser/ewdx/EWDXStrips.h"

#include "links/sennheiser/ewdx/EWDXManager.h"

#include <QSet>
#include <algorithm>

// An id the stored order holds twice takes its first place.
EWDXStrips::EWDXStrips(EWDXManager& manager)
    : OrderedStrips(EWDXManager::kOrderKey, ChannelOrder::Repeats::atFirst)
    , m_manager(manager)
{
}

void EWDXStrips::load()
{
    order().load();
}

QList<EWDXChannel> EWDXStrips::orderedChannels() const
{
    return order().arranged(m_manager.channels().values(), &EWDXChannel::id); // by id, then ordered
}

QStringList EWDXStrips::channelIds() const
{
    return ChannelOrder::idsOf(orderedChannels(), &EWDXChannel::id);
}

void EWDXStrips::rememberChannel(const QString& id)
{
    // Announced only when the order really grew, so a channel reported again causes no signal.
    if (order().remember({id}))
        Q_EMIT m_manager.channelOrderChanged();
}

void EWDXStrips::orderStored(bool differs)
{
    Q_UNUSED(differs);
    Q_EMIT m_manager.channelOrderChanged();
}

QList<FamilyDevice> EWDXStrips::rackReceivers() const
{
    QList<FamilyDevice> out;
    QSet<QString> taken;
    for (const EWDXChannel& c : orderedChannels()) {
        // Strips A/0, B/0, A/1 thus give the receivers A, B.
        if (taken.contains(c.deviceId))
            continue;
        const std::optional<EWDXDevice> d = m_manager.device(c.deviceId);
        // A channel whose receiver the manager does not hold adds no row.
        if (!d)
            continue;
        taken.insert(d->host);
        out.append(FamilyDevice{d->host,
                                d->host,
                                d->name.isEmpty() ? d->host : d->name,
                                d->model(),
                                d->online,
                                std::nullopt,
                                {},
                                {}});
    }
    return out;
}

void EWDXStrips::identifyReceiver(const QString& id)
{
    m_manager.writes().identifyDevice(id);
}

QStringList EWDXStrips::rackChannelIds(const QString& id) const
{
    QList<EWDXChannel> own;
    for (const EWDXChannel& c : m_manager.channels()) {
        if (c.deviceId == id)
            own.append(c);
    }
    // By index and not by the user's order: dragging strips does not change this list.
    std::ranges::stable_sort(own, {}, &EWDXChannel::index);
    QStringList ids;
    for (const EWDXChannel& c : own)
        ids.append(c.id);
    return ids;
}
