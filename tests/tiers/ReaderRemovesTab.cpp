// What a reader handed the shell context (a settings tab, a family page, a
// hub page) could append to close a tab: take the station manager from the
// context, or from the open tabs it carries as the writing pages do, take a
// tab's handle from it and remove it. The context carries the tabs and no
// manager, and the reader's folders reach the manager's header by no way,
// so there it is a class it cannot complete: none of it compiles.
#include "ui/shell/ShellSlots.h"
#include "zadezavu/stations/StationTabs.h"
#include "zadezavu/store/StationFaces.h"

#include <QUuid>

// A reader may name the class; it cannot complete it.
class StationManager;

void probeRemove(const ShellContext& context, const QUuid& id)
{
    StationManager& manager = context.manager;
    auto h = manager.station(id);
    manager.remove(h);
}

void probeRemoveThroughTabs(const ShellContext& context, const QUuid& id)
{
    StationManager& manager = StationManager::of(context.tabs());
    manager.remove(manager.station(id));
}
