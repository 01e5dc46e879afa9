// The PSM 1000 manager's channel order, page sections and the
// application's own groups of channels.

#include "links/shure/psm1000/PSM1000Manager.h"

#include "devices/DeviceGroupStore.h"
#include "platform/UserDefaults.h"

#include <algorithm>

// Sorts the published channels by saved rank. Each key pairs the rank with the channel's position
// in device order, so channels of equal rank keep that order.
QList<PSMChannel> PSM1000Manager::orderedChannels() const
{
    // Runs on every redraw of the page: ranks are looked up in a hash.
    QHash<QString, qsizetype> rank;
    rank.reserve(m_order.size());
    for (qsizetype i = 0; i < m_order.size(); ++i)
        rank.insert(m_order[i], i); // a repeated id keeps its last place
    // Larger than any saved rank, so channels missing from the order go last. With three saved ids
    // the ranks are 0 to 2 and the others get 1003; two of those at positions 1 and 4 sort as
    // (1003, 1) and (1003, 4).
    const qsizetype unranked = m_order.size() + 1000;
    QList<PSMChannel> all;
    QList<std::pair<qsizetype, qsizetype>> keys;
    for (const PSMDevice& device : m_devices) {
        for (const PSMChannel& c : device.channels) {
            keys.append({rank.value(c.id, unranked), all.size()});
            all.append(c);
        }
    }
    std::ranges::sort(keys);
    QList<PSMChannel> out;
    out.reserve(all.size());
    for (const auto& key : std::as_const(keys))
        out.append(all[key.second]);
    return out;
}

// Lists shown channels only: a saved id whose channel is not in devices() does not appear here,
// nor in an order built from this list.
QStringList PSM1000Manager::fullOrder() const
{
    QStringList ids;
    for (const PSMChannel& c : orderedChannels())
        ids.append(c.id);
    return ids;
}

QList<PSMStripSection> PSM1000Manager::sections() const
{
    const QList<PSMChannel> ordered = orderedChannels();
    QSet<QString> used;
    QList<PSMStripSection> out;
    for (const PSMGroup& group : m_groups) {
        PSMStripSection section{group.id.toString(QUuid::WithoutBraces).toUpper(), group, {}};
        // Walking the ordered channels, not the member list, gives each section the page's order.
        // A group without shown channels still gets its section.
        for (const PSMChannel& c : ordered) {
            if (group.members.contains(c.id)) {
                section.channels.append(c);
                used.insert(c.id);
            }
        }
        out.append(std::move(section));
    }
    QList<PSMChannel> rest;
    for (const PSMChannel& c : ordered) {
        if (!used.contains(c.id))
            rest.append(c);
    }
    // The ungrouped section is dropped only when groups exist and hold every channel. Without
    // groups it is added even when empty, so the result has at least one section.
    if (rest.isEmpty() && !m_groups.isEmpty())
        return out;
    out.append(PSMStripSection{QString::fromLatin1(PSMStripSection::kUngroupedId), std::nullopt, rest});
    return out;
}

std::optional<PSMDevice> PSM1000Manager::device(const QString& host) const
{
    for (const PSMDevice& d : m_devices) {
        if (d.id == host)
            return d;
    }
    return std::nullopt;
}

std::optional<PSMGroup> PSM1000Manager::group(const QString& channelId) const
{
    for (const PSMGroup& g : m_groups) {
        if (g.members.contains(channelId))
            return g;
    }
    return std::nullopt;
}

void PSM1000Manager::storeOrder(const QStringList& order)
{
    // Compared before the assignment, as afterwards both would be equal. The order is saved either
    // way; only the signal depends on the difference.
    const bool differ = order != m_order;
    m_order = order;
    UserDefaults::standard().set(kOrderKey, QVariantList(order.cbegin(), order.cend()));
    if (differ)
        Q_EMIT changed();
}

void PSM1000Manager::move(const QString& channelId, const QString& beforeId)
{
    if (channelId == beforeId)
        return;
    QStringList order = fullOrder();
    if (!order.contains(channelId) || !order.contains(beforeId))
        return;
    order.removeAll(channelId);
    // The target's place is looked up after the removal, which shifts later ids down. In A B C D,
    // moving A before C leaves B C D with C at 1, giving B A C D.
    order.insert(order.indexOf(beforeId), channelId);
    storeOrder(order);
    const std::optional<PSMGroup> target = group(beforeId);
    const std::optional<PSMGroup> moved = group(channelId);
    const std::optional<QUuid> targetId = target ? std::optional(target->id) : std::nullopt;
    const std::optional<QUuid> movedId = moved ? std::optional(moved->id) : std::nullopt;
    // The channel joins the group of the one it was dropped before, or leaves its own when that
    // one has none. Within the same group nothing is saved again.
    if (targetId != movedId)
        setGroup(targetId, {channelId});
}

void PSM1000Manager::moveToGroup(const QString& channelId, const std::optional<QUuid>& groupId)
{
    QStringList order = fullOrder();
    if (!order.contains(channelId))
        return;
    order.removeAll(channelId);
    // At the end of the whole order the channel is also the last one in its new section, since
    // sections() follows this order.
    order.append(channelId);
    storeOrder(order);
    setGroup(groupId, {channelId});
}

void PSM1000Manager::setGroup(const std::optional<QUuid>& groupId, const QStringList& channelIds)
{
    QList<PSMGroup> groups = m_groups;
    // Taken out of every group first, so that a channel is in one group at most. Without a group
    // id, or with an unknown one, the channels end up ungrouped.
    for (PSMGroup& g : groups)
        g.members.removeIf([&channelIds](const QString& id) { return channelIds.contains(id); });
    if (groupId) {
        const auto it = std::ranges::find(groups, *groupId, &PSMGroup::id);
        if (it != groups.end())
            it->members.append(channelIds);
    }
    saveGroups(groups);
}

QUuid PSM1000Manager::createGroup(const QString& name, const QString& colorName, const QStringList& members)
{
    QList<PSMGroup> groups = m_groups;
    // The members leave their former groups before the new one is added, the same rule as in
    // setGroup().
    for (PSMGroup& g : groups)
        g.members.removeIf([&members](const QString& id) { return members.contains(id); });
    const QUuid id = QUuid::createUuid();
    groups.append(PSMGroup{id, name, colorName, members});
    saveGroups(groups);
    return id;
}

void PSM1000Manager::updateGroup(const QUuid& groupId, const QString& name, const QString& colorName)
{
    QList<PSMGroup> groups = m_groups;
    const auto it = std::ranges::find(groups, groupId, &PSMGroup::id);
    // An unknown id changes and saves nothing. Otherwise the group keeps its id, members and
    // place.
    if (it == groups.end())
        return;
    it->name = name;
    it->colorName = colorName;
    saveGroups(groups);
}

void PSM1000Manager::deleteGroup(const QUuid& groupId)
{
    QList<PSMGroup> groups = m_groups;
    // The channels stay in the order; those in no other group show up as ungrouped.
    groups.removeIf([&groupId](const PSMGroup& g) { return g.id == groupId; });
    saveGroups(groups);
}

QString PSM1000Manager::nextGroupColor() const
{
    const QStringList& palette = DeviceGroup::colorNames();
    for (const QString& color : palette) {
        if (std::ranges::none_of(m_groups, [&color](const PSMGroup& g) { return g.colorName == color; }))
            return color;
    }
    // With every colour taken, the first is used again. The palette must hold at least one name.
    return palette.first();
}
