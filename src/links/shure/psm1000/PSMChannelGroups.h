#pragma once

#include "links/shure/psm1000/PSMChannel.h"
#include "links/shure/psm1000/PSMGroup.h"
#include "links/shure/psm1000/PSMStripSection.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <optional>

class PSM1000Manager;

/// The application's own groups of PSM 1000 channels ("psm1000.groups")
/// and the page's sections they make over the user's channel order: a
/// channel belongs to at most one group, and dragging it next to another
/// takes it into that one's group. Owned by the manager. GUI thread.
class PSMChannelGroups
{
public:
    /// Reads the stored groups.
    explicit PSMChannelGroups(PSM1000Manager& psm);
    void reload();

    [[nodiscard]] const QList<PSMGroup>& groups() const { return m_groups; }
    /// The page's sections: one per group (in group order, channels in the
    /// user's order), then "ungrouped" unless it is empty while groups exist.
    [[nodiscard]] QList<PSMStripSection> sections() const;
    /// The first group holding the channel.
    [[nodiscard]] std::optional<PSMGroup> group(const QString& channelId) const;
    /// Drags a channel in front of another; it joins that channel's group.
    void move(const QString& channelId, const QString& beforeId);
    /// Drops a channel on a section (none: ungrouped); it goes last.
    void moveToGroup(const QString& channelId, const std::optional<QUuid>& groupId);
    /// Puts the channels into the group, or into none (an unknown id: none).
    void setGroup(const std::optional<QUuid>& groupId, const QStringList& channelIds);
    /// A new last group; its members leave their groups. Returns its id.
    QUuid create(const QString& name, const QString& colorName, const QStringList& members);
    void update(const QUuid& groupId, const QString& name, const QString& colorName);
    void remove(const QUuid& groupId);
    /// The first palette colour no group uses; "blue" when all are used.
    [[nodiscard]] QString nextColor() const;
    /// Publishes and stores the groups.
    void save(const QList<PSMGroup>& groups);
    /// The channels of a removed transmitter leave their groups (stored).
    void forgetHost(const QString& host);

private:
    PSM1000Manager& m_psm;
    QList<PSMGroup> m_groups;
};
