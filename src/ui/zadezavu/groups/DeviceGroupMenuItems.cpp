/*
 * Builds the group entries of a device menu from a snapshot taken as the menu opens: the station's
 * groups key, its groups and the devices' member keys. The entries copy that snapshot, since they
 * fire after addTo has returned, while the shared store is looked up again at the click so the
 * change lands in its current state.
 */
#include "ui/zadezavu/groups/DeviceGroupMenuItems.h"

#include "devices/DeviceGroupSections.h"
#include "foundation/settings/AppLanguage.h"
#include "ui/kit/chrome/PeerName.h"
#include "zadezavu/store/StationFaces.h"
#include "zadezavu/store/StationIdentity.h"

#include <QMenu>
#include <QPointer>

void DeviceGroupMenuItems::addTo(QMenu& menu, StationRead* store, const QList<MobileDevice>& devices,
                                 std::function<void(const GroupEditorRequest&)> onNewGroup)
{
    DeviceGroupStore& groupStore = DeviceGroupStore::shared();
    const QString key = store ? StationIdentity::groupsKey(*store) : QString();
    const QList<DeviceGroup> groups = groupStore.groups(key);
    QStringList members;
    for (const MobileDevice& device : devices)
        members.append(groupMemberKey(device));
    // One grouped device is enough: with three devices of which one is in a group, the remove
    // entry appears and passes all three keys on.
    const bool anyGrouped = std::any_of(members.cbegin(), members.cend(), [&](const QString& member) {
        return groupStore.group(member, key).has_value();
    });
    WeakStationRead target(store);

    QMenu* add = menu.addMenu(L("Lisa gruppi…", "Add to group…"));
    add->setObjectName(QStringLiteral("addToGroup"));
    for (const DeviceGroup& group : groups) {
        QObject::connect(PeerName::addEntry(add, group.name), &QAction::triggered, &menu,
                         [target, members, id = group.id, key] {
                             if (target)
                                 DeviceGroupStore::shared().add(members, id, key);
                         });
    }
    if (!groups.isEmpty())
        add->addSeparator();
    // The callback is moved into the entry, so onNewGroup is empty from here on in this function.
    // A caller may pass an empty one; the click then does nothing.
    add->addAction(L("Uus grupp…", "New group…"), &menu,
                   [members, groups, onNewGroup = std::move(onNewGroup)] {
                       if (onNewGroup)
                           onNewGroup(GroupEditorRequest::newGroup(members, groups));
                   });
    if (anyGrouped) {
        menu.addAction(L("Eemalda grupist", "Remove from group"), &menu, [target, members, key] {
            if (target)
                DeviceGroupStore::shared().remove(members, key);
        });
    }
}
