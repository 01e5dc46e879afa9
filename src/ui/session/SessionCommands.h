#pragma once

class AppModel;
class QMenu;
class StationManager;

/// The work-session entries of the File menu: new, open, open recent, save,
/// save as, and the entries that open the planning, sync and network-search
/// sheets. The File menu is rebuilt whenever the recent files, the current
/// file or the language change, so the entries are simply added anew.
/// GUI thread.
namespace SessionCommands {

/// Appends the entries to the menu. The work entries hand `manager` (the
/// station tabs a work opens and closes) to the shared SessionManager; the
/// sheet entries open their sheet through `app`.
void addTo(QMenu& file, StationManager& manager, AppModel& app);

} // namespace SessionCommands
