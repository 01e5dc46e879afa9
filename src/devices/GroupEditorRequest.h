#pragma once

#include "devices/DeviceGroupStore.h"

#include <QStringList>
#include <QUuid>
#include <optional>

/// What the group editor is to edit: a new group for the given member keys
/// (no groupId), or the name and colour of an existing group (no members).
/// Every request has a fresh id, so each one opens a fresh editor.
struct GroupEditorRequest
{
    QUuid id;
    std::optional<QUuid> groupId;
    QStringList serials; ///< member keys of the devices a new group takes
    QString name;
    QString colorName;

    /// A new group for the member keys, proposing "Group N" / "Grupp N" in
    /// the language of the moment (N: the existing groups plus one, not
    /// checked against their names) and the first palette colour no
    /// existing group uses, else blue.
    [[nodiscard]] static GroupEditorRequest newGroup(const QStringList& serials,
                                                     const QList<DeviceGroup>& existing);
};
