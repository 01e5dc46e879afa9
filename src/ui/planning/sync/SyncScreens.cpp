/*
 * Fills two shell slots with factories that make a new banner or sync sheet on each call, taking
 * the app or the open tabs from the context and passing on the parent.
 */
#include "ui/planning/sync/SyncScreens.h"

#include "ui/planning/sync/SessionSyncBanner.h"
#include "ui/planning/sync/SessionSyncSheet.h"
#include "ui/shell/ShellSlots.h"

namespace SyncScreens {

void install(ShellSlots& slots)
{
    slots.sessionSyncBanner = [](const ShellContext& context, QWidget* parent) -> QWidget* {
        return new SessionSyncBanner(context.app(), parent);
    };
    slots.sheets.insert(ShellSheet::sessionSync,
                        [](const ShellContext& context, QWidget* parent) -> QDialog* {
                            return new SessionSyncSheet(context.tabs(), parent);
                        });
}

} // namespace SyncScreens
