#pragma once

class QMenu;
class StationManager;

/// The work-session entries of the File menu: new, open, open recent, save,
/// save as, and the entries that open the planning, sync and network-search
/// sheets. The File menu is rebuilt whenever the recent files, the current
/// file or the language change, so the entries are simply added anew.
/// GUI thread.
namespace SessionCommands {

/// Appends the entries to the menu; actions act on `manager` and the shared
/// SessionManager.
void addTo(QMenu& file, StationManager& manager);

} // namespace SessionCommands
