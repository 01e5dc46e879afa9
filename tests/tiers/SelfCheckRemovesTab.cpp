// What a self-check could append to its harness to close a tab: take the
// station manager from the shell context its harness is handed, or from the
// open tabs the context carries, take a tab's handle from it and remove it.
// The context carries the tabs and no manager, and the self-checks reach
// the manager's header by no way (their table's header included), so to
// them it is a class they cannot complete: none of it compiles.
#include "selfcheck/SelfCheckTable.h"
#include "ui/shell/ShellSlots.h"
#include "zadezavu/stations/StationTabs.h"

#include <QUuid>

// A reader may name the class; it cannot complete it.
class StationManager;

void probeRemove(SelfCheckTable& table)
{
    table.add(QStringLiteral("TELLARION_LAYOUT_CHECK"),
              [](const ShellContext& context, const SelfCheckLaunch&, const SelfCheckTable::Quit&) {
                  StationManager& manager = context.manager;
                  manager.remove(manager.station(QUuid()));
                  StationManager& behind = StationManager::of(context.tabs());
                  behind.remove(behind.station(QUuid()));
              });
}
