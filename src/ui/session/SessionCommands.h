#pragma once

#include "ui/shell/WorkCommands.h"

class AppModel;
class QMenu;

/// The work-session entries of the File menu: new, open, open recent, save,
/// save as, and the entries that open the planning, sync and network-search
/// sheets. The File menu is rebuilt whenever the recent files, the current
/// file or the language change, so the entries are simply added anew.
/// GUI thread.
namespace SessionCommands {

/// Appends the entries to the menu. The work entries give `work` (bound
/// where the menu is made to the tabs a work opens and closes); the sheet
/// entries open their sheet through `app`.
void addTo(QMenu& file, const WorkCommands& work, AppModel& app);

} // namespace SessionCommands
