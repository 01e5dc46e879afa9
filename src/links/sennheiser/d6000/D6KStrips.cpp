// The Digital 6000 channel strips: their order, the rack order sheet's view
// of them, and the receivers locked in this program.

#include "links/sennheiser/d6000/D6KStrips.h"

#include "links/sennheiser/d6000/D6000Manager.h"
#include "platform/UserDefaults.h"

#include <QHash>
#include <algorithm>

D6KStrips::D6KStrips(D6000Manager& manager)
    : m_manager(manager)
{
    load();
}

void D6KStrips::load()
{
    const QStringList locked = UserDefaults::standard().texts(D6000Manager::kLockedKey);
    if (QSet<QString> ids(locked.cbegin(), locked.cend()); ids != m_lockedIds) {
        m_lockedIds = std::move(ids);
        Q_EMIT m_manager.lockedIdsChanged();
    }
    if (QStringList order = UserDefaults::standard().texts(D6000Manager::kOrderKey);
        order != m_channelOrder) {
        m_channelOrder = std::move(order);
        Q_EMIT m_manager.channelOrderChanged();
    }
}

QList<D6KStripItem> D6KStrips::stripItems() const
{
    QHash<QString, qsizetype> place;
    for (qsizetype i = 0; i < m_channelOrder.size(); ++i)
        place.insert(m_channelOrder.at(i), i); // a repeated id counts at its last place
    struct Ranked
    {
        qsizetype rank;
        qsizetype sequence;
        D6KStripItem item;
    };
    QList<Ranked> ranked;
    for (const D6KReceiver& r : m_manager.receivers()) {
        for (const D6KChannel& c : r.channels)
            ranked.append({place.value(c.id, m_channelOrder.size()), ranked.size(), {r, c}});
    }
    std::sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) {
        return a.rank != b.rank ? a.rank < b.rank : a.sequence < b.sequence;
    });
    QList<D6KStripItem> out;
    out.reserve(ranked.size());
    for (const Ranked& r : ranked)
        out.append(r.item);
    return out;
}

void D6KStrips::saveChannelOrder(const QStringList& order)
{
    UserDefaults::standard().set(D6000Manager::kOrderKey,
                                 QVariant(QVariantList(order.cbegin(), order.cend())));
    if (order == m_channelOrder)
        return;
    m_channelOrder = order;
    Q_EMIT m_manager.channelOrderChanged();
}

void D6KStrips::setChannelOrder(const QStringList& ids)
{
    QStringList order = ids;
    const QSet<QString> given(ids.cbegin(), ids.cend());
    for (const D6KStripItem& item : stripItems()) {
        if (!given.contains(item.id()))
            order.append(item.id());
    }
    saveChannelOrder(order);
}

QList<FamilyDevice> D6KStrips::rackReceivers() const
{
    QList<FamilyDevice> out;
    QSet<QString> taken;
    for (const D6KStripItem& item : stripItems()) {
        const D6KReceiver& r = item.receiver;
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

void D6KStrips::moveChannel(const QString& id, const QString& onto)
{
    if (id == onto)
        return;
    QStringList order;
    for (const D6KStripItem& item : stripItems())
        order.append(item.id());
    const qsizetype from = order.indexOf(id);
    const qsizetype to = order.indexOf(onto);
    if (from < 0 || to < 0)
        return;
    order.removeAt(from);
    const qsizetype at = order.indexOf(onto);
    order.insert(std::min(from < to ? at + 1 : at, order.size()), id);
    saveChannelOrder(order);
}

void D6KStrips::rememberNewChannels(const QList<D6KReceiver>& receivers)
{
    QStringList order = m_channelOrder;
    QSet<QString> known(order.cbegin(), order.cend());
    for (const D6KReceiver& r : receivers) {
        for (const D6KChannel& c : r.channels) {
            if (!known.contains(c.id)) {
                known.insert(c.id);
                order.append(c.id);
            }
        }
    }
    if (order.size() != m_channelOrder.size())
        saveChannelOrder(order);
}

void D6KStrips::setLocked(const QString& receiverId, bool locked)
{
    const bool changed = locked ? !m_lockedIds.contains(receiverId) : m_lockedIds.contains(receiverId);
    if (locked)
        m_lockedIds.insert(receiverId);
    else
        m_lockedIds.remove(receiverId);
    QStringList sorted(m_lockedIds.cbegin(), m_lockedIds.cend());
    sorted.sort();
    UserDefaults::standard().set(D6000Manager::kLockedKey,
                                 QVariant(QVariantList(sorted.cbegin(), sorted.cend())));
    if (changed)
        Q_EMIT m_manager.lockedIdsChanged();
}
