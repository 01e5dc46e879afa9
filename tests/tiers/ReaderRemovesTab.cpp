// What a reader handed the shell context (a settings tab, a family page, a
// hub page) could append to close a tab: take its handle from the station
// manager the context passes on to the work session's operations, and
// remove it. The reader's folders reach the manager's header by no way, so
// the manager is incomplete there and neither call compiles.
#include "ui/shell/ShellSlots.h"
#include "zadezavu/stations/StationTabs.h"
#include "zadezavu/store/StationFaces.h"

#include <QUuid>

void probeRemove(const ShellContext& context, const QUuid& id)
{
    StationManager& manager = context.manager;
    auto h = manager.station(id);
    manager.remove(h);
}
