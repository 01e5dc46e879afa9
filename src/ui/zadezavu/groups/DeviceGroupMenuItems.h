#pragma once

#include "devices/GroupEditorRequest.h"
#include "records/zadezavu/MobileDevice.h"

#include <QList>
#include <functional>

class QMenu;
class StationRead;

/// The group membership entries of a device menu, read from the shared
/// DeviceGroupStore under the station's groups key as the menu is built:
/// "Add to group…" with one entry per group, a divider when there are
/// groups, and "New group…" (which only proposes a request: nothing is
/// stored until the editor saves); then "Remove from group" while any of
/// the devices is in a group. The device table's and the overview's row
/// menus both take them from here.
namespace DeviceGroupMenuItems {
/// store: not owned; the entries do nothing once it is gone.
void addTo(QMenu& menu, StationRead* store, const QList<MobileDevice>& devices,
           std::function<void(const GroupEditorRequest&)> onNewGroup);
} // namespace DeviceGroupMenuItems
