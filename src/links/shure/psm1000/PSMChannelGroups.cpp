/*
 * Sorts the PSM 1000 channels into the user's groups and builds the page's sections from them.
 * Edits work on a copy of m_groups and end in save(), which compares the copy with the current
 * list, takes it over, stores it and tells the manager's listeners. The channel order lives in the
 * manager's channelOrder(), so a drag changes that order first and the membership second. Channels
 * are named by id throughout, and the groups hold only ids.
 */
#include "links/shure/psm1000/PSMChannelGroups.h"

#include "devices/DeviceGroupStore.h"
#include "foundation/data/JSONValue.h"
#include "links/shure/psm1000/PSM1000Manager.h"
#include "platform/UserDefaults.h"

#include <QSet>
#include <algorithm>

namespace {

/// The saved groups; data that does not decode as a whole list gives none.
QList<PSMGroup> psmStoredGroups()
{
    const std::optional<QByteArray> data = UserDefaults::standard().data(PSM1000Manager::kGroupsKey);
    return data ? PSMGroup::decodeList(*data) : QList<PSMGroup>{};
}

} // namespace

PSMChannelGroups::PSMChannelGroups(PSM1000Manager& psm)
    : m_psm(psm)
    , m_groups(psmStoredGroups())
{
}

void PSMChannelGroups::reload()
{
    // Replaces the list in memory directly, without going through save(): nothing is written back
    // and no changed() is emitted here.
    m_groups = psmStoredGroups();
}

QList<PSMStripSection> PSMChannelGroups::sections() const
{
    const QList<PSMChannel> ordered = m_psm.channelOrder().ordered();
    QSet<QString> used;
    QList<PSMStripSection> out;
    for (const PSMGroup& group : m_groups) {
        PSMStripSection section{group.id.toString(QUuid::WithoutBraces).toUpper(), group, {}};
        // The outer order comes from the groups and the inner one from the user's order, not from
        // the member list. With the order a, b, c and one group holding c and a, the sections are
        // a, c and then ungrouped b.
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
    // Without groups the ungrouped section is added even when it has no channels, so the result
    // has at least one section.
    if (rest.isEmpty() && !m_groups.isEmpty())
        return out;
    out.append(PSMStripSection{QString::fromLatin1(PSMStripSection::kUngroupedId), std::nullopt, rest});
    return out;
}

std::optional<PSMGroup> PSMChannelGroups::group(const QString& channelId) const
{
    for (const PSMGroup& g : m_groups) {
        if (g.members.contains(channelId))
            return g;
    }
    return std::nullopt;
}

void PSMChannelGroups::move(const QString& channelId, const QString& beforeId)
{
    // The order is changed first, and a refused placement leaves the groups alone too.
    if (channelId == beforeId || !m_psm.channelOrder().moveBefore(channelId, beforeId))
        return;
    const std::optional<PSMGroup> target = group(beforeId);
    const std::optional<PSMGroup> moved = group(channelId);
    const std::optional<QUuid> targetId = target ? std::optional(target->id) : std::nullopt;
    const std::optional<QUuid> movedId = moved ? std::optional(moved->id) : std::nullopt;
    // Two channels without a group compare equal here, as do two of the same group, so a drag
    // inside one section saves no groups.
    if (targetId != movedId)
        setGroup(targetId, {channelId});
}

void PSMChannelGroups::moveToGroup(const QString& channelId, const std::optional<QUuid>& groupId)
{
    if (!m_psm.channelOrder().moveLast(channelId))
        return;
    setGroup(groupId, {channelId});
}

void PSMChannelGroups::setGroup(const std::optional<QUuid>& groupId, const QStringList& channelIds)
{
    QList<PSMGroup> groups = m_groups;
    // The ids are taken out of every group, the target included, so appending them below cannot
    // list a channel twice.
    for (PSMGroup& g : groups)
        g.members.removeIf([&channelIds](const QString& id) { return channelIds.contains(id); });
    if (groupId) {
        const auto it = std::ranges::find(groups, *groupId, &PSMGroup::id);
        if (it != groups.end())
            it->members.append(channelIds);
    }
    save(groups);
}

QUuid PSMChannelGroups::create(const QString& name, const QString& colorName, const QStringList& members)
{
    QList<PSMGroup> groups = m_groups;
    // Taking the members out of their old groups keeps each of them in one group once the new one
    // is appended.
    for (PSMGroup& g : groups)
        g.members.removeIf([&members](const QString& id) { return members.contains(id); });
    const QUuid id = QUuid::createUuid();
    groups.append(PSMGroup{id, name, colorName, members});
    save(groups);
    return id;
}

void PSMChannelGroups::update(const QUuid& groupId, const QString& name, const QString& colorName)
{
    QList<PSMGroup> groups = m_groups;
    const auto it = std::ranges::find(groups, groupId, &PSMGroup::id);
    if (it == groups.end())
        return;
    it->name = name;
    it->colorName = colorName;
    save(groups);
}

void PSMChannelGroups::remove(const QUuid& groupId)
{
    QList<PSMGroup> groups = m_groups;
    groups.removeIf([&groupId](const PSMGroup& g) { return g.id == groupId; });
    save(groups);
}

QString PSMChannelGroups::nextColor() const
{
    const QStringList& palette = DeviceGroup::colorNames();
    for (const QString& color : palette) {
        // If the first and third palette colours are in use, the second is returned.
        if (std::ranges::none_of(m_groups, [&color](const PSMGroup& g) { return g.colorName == color; }))
            return color;
    }
    return palette.first();
}

void PSMChannelGroups::save(const QList<PSMGroup>& groups)
{
    // Must be worked out before m_groups is overwritten, or the two lists would be equal.
    const bool differ = groups != m_groups;
    m_groups = groups;
    JSONValue::Array items;
    for (const PSMGroup& group : groups)
        items.append(group.toJSON());
    if (const std::optional<QByteArray> data = JSONValue(items).encodedBytes())
        UserDefaults::standard().set(PSM1000Manager::kGroupsKey, *data);
    // Emitted last, so a listener that reads groups() or sections() already gets the new state.
    if (differ)
        Q_EMIT m_psm.changed();
}

void PSMChannelGroups::forgetHost(const QString& host)
{
    // The slash ends the host part: "tx1/" matches "tx1/2" but not "tx12/2".
    const QString prefix = host + u'/';
    QList<PSMGroup> groups = m_groups;
    for (PSMGroup& group : groups)
        group.members.removeIf([&prefix](const QString& id) { return id.startsWith(prefix); });
    save(groups);
}
