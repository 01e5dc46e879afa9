// The Digital 6000 channel strips: their order, the rack order sheet's view
// of them, and the receivers locked in this program.

#include "links/sennheiser/d6000/D6KStrips.h"

#include "links/sennheiser/d6000/D6000Manager.h"
#include "platform/UserDefaults.h"

D6KStrips::D6KStrips(D6000Manager& manager)
    : OrderedStrips(D6000Manager::kOrderKey)
    , m_manager(manager)
{
    // Runs last because load() announces changes through m_manager, which has to be bound by then.
    load();
}

void D6KStrips::load()
{
    const QStringList locked = UserDefaults::standard().texts(D6000Manager::kLockedKey);
    // Compared as sets, so another order or a duplicate in the stored list counts as no change.
    // The member is replaced before the signal, so a slot that reads lockedIds() already gets the
    // new set.
    if (QSet<QString> ids(locked.cbegin(), locked.cend()); ids != m_lockedIds) {
        m_lockedIds = std::move(ids);
        Q_EMIT m_manager.lockedIdsChanged();
    }
    if (order().load())
        Q_EMIT m_manager.channelOrderChanged();
}

QList<D6KStripItem> D6KStrips::stripItems() const
{
    QList<D6KStripItem> items;
    for (const D6KReceiver& r : m_manager.receivers()) {
        for (const D6KChannel& c : r.channels)
            items.append({r, c});
    }
    return order().arranged(items, &D6KStripItem::id);
}

QStringList D6KStrips::stripIds() const
{
    return ChannelOrder::idsOf(stripItems(), &D6KStripItem::id);
}

void D6KStrips::orderStored(bool differs)
{
    if (differs)
        Q_EMIT m_manager.channelOrderChanged();
}

QList<FamilyDevice> D6KStrips::rackReceivers() const
{
    QList<FamilyDevice> out;
    QSet<QString> taken;
    for (const D6KStripItem& item : stripItems()) {
        const D6KReceiver& r = item.receiver;
        // The first strip decides a receiver's place: strips B/rx1, A/rx1, B/rx2 give the
        // receivers B, A.
        if (taken.contains(r.id))
            continue;
        taken.insert(r.id);
        out.append(FamilyDevice{
            r.id, r.host, r.name, r.productLabel(), m_manager.hasLink(r.id), r.lastSeen, {}, {}});
    }
    return out;
}

void D6KStrips::identifyReceiver(const QString& id)
{
    // The test for channels comes first because first() on an empty list is not allowed.
    if (const std::optional<D6KReceiver> r = m_manager.receiver(id); r && !r->channels.isEmpty())
        m_manager.writes().identify(r->channels.first());
}

QStringList D6KStrips::rackChannelIds(const QString& id) const
{
    QStringList ids;
    if (const std::optional<D6KReceiver> r = m_manager.receiver(id)) {
        for (const D6KChannel& c : r->channels)
            ids.append(c.id);
    }
    return ids;
}

void D6KStrips::rememberNewChannels(const QList<D6KReceiver>& receivers)
{
    QStringList ids;
    for (const D6KReceiver& r : receivers) {
        for (const D6KChannel& c : r.channels)
            ids.append(c.id);
    }
    // The signal follows only when remember() reports a change, so rebuilding the receivers with
    // known channels stays silent.
    if (order().remember(ids))
        Q_EMIT m_manager.channelOrderChanged();
}

void D6KStrips::setLocked(const QString& receiverId, bool locked)
{
    // Has to be worked out before the set is altered; afterwards the old membership is gone and
    // each call would look like no change.
    const bool changed = locked ? !m_lockedIds.contains(receiverId) : m_lockedIds.contains(receiverId);
    if (locked)
        m_lockedIds.insert(receiverId);
    else
        m_lockedIds.remove(receiverId);
    // A QSet has no fixed iteration order. Sorting makes the stored list the same for the same
    // locks.
    QStringList sorted(m_lockedIds.cbegin(), m_lockedIds.cend());
    sorted.sort();
    UserDefaults::standard().set(D6000Manager::kLockedKey,
                                 QVariant(QVariantList(sorted.cbegin(), sorted.cend())));
    if (changed)
        Q_EMIT m_manager.lockedIdsChanged();
}
