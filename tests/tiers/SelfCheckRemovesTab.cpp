// What a self-check could append to its harness to close a tab: take the
// tab's handle from the station manager its shell context passes on to the
// work session's operations, and remove it. A harness is handed the shell
// context over no tab, and the self-checks reach the manager's header by no
// way (their table's header included), so the manager is incomplete there
// and neither call compiles.
#include "selfcheck/SelfCheckTable.h"
#include "ui/shell/ShellSlots.h"
#include "zadezavu/stations/StationTabs.h"

#include <QUuid>

void probeRemove(SelfCheckTable& table)
{
    table.add(QStringLiteral("TELLARION_LAYOUT_CHECK"),
              [](const ShellContext& context, const SelfCheckLaunch&, const SelfCheckTable::Quit&) {
                  StationManager& manager = context.manager;
                  auto h = manager.station(QUuid());
                  manager.remove(h);
              });
}
