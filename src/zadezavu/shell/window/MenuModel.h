#pragma once

#include "foundation/families/AppSection.h"

#include <QList>
#include <QString>
#include <optional>

class AppModel;
class StationManager;

/// The application's own menu entries, free of widgets: the station tabs of
/// the "Base Station" menu with their numbers and Alt+Ctrl+digit keys, which
/// entries are enabled, the Ctrl+digit section entries of the View menu and
/// the zoom steps. Read anew whenever a menu is rebuilt. GUI thread.
namespace MenuModel {

/// One station tab of the menu.
struct StationEntry
{
    int id = 0;               ///< position in StationManager::orderedStations(), from 0
    QString title;            ///< "1. Name", offline ones end with " · OFFLINE"
    QString name;             ///< the station's name in it
    std::optional<QChar> key; ///< '1' … '9' for the first nine tabs
    bool offline = false;
    bool active = false;
};
[[nodiscard]] QList<StationEntry> stationEntries(const StationManager& manager);
/// The entry's title with its name shown as `name` (cut to its room, say).
[[nodiscard]] QString entryTitle(const StationEntry& entry, const QString& name);
/// Activates the tab now at the entry's position; nothing when it is gone.
void activateEntry(StationManager& manager, int id);

/// "Next/Previous base station": at least two tabs.
[[nodiscard]] bool adjacentEnabled(const StationManager& manager);
/// "Reset settings…" and "Restore from backup…": the active station is
/// connected and writing is allowed.
[[nodiscard]] bool maintenanceEnabled(const StationManager& manager);
/// "Factory reset…": an active tab that is no offline station.
[[nodiscard]] bool factoryResetEnabled(const StationManager& manager);

/// "Hide Sidebar" / "Show Sidebar".
[[nodiscard]] QString sidebarToggleTitle(const StationManager& manager);

/// One section entry of the View menu.
struct SectionEntry
{
    int id = 0;
    AppSection section = AppSection::overview;
    QChar key; ///< '1' … '9'
};
/// The first nine of AppSection::sidebar().
[[nodiscard]] QList<SectionEntry> sectionEntries();

/// The page on screen zoomed by delta (no clamping here: the memory limits it).
void zoomBy(AppModel& app, double delta);
void zoomReset(AppModel& app);

} // namespace MenuModel
