#pragma once

#include "foundation/families/AppSection.h"
#include "foundation/families/OtherSystemKind.h"
#include "zadezavu/shell/window/SidebarItem.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

class AppModel;
class OtherSystems;
class StationManager;
class ToastCenter;
class StationRead;
class StationState;

/// What the main window shows and how a sidebar click changes it, free of
/// widgets: the detail column's precedence, the sidebar item that stands for
/// it, selection, the conditions of the sidebar's groups and the counts and
/// notices of its rows. All reads take the application model's navigation
/// and the active store as they are at the call; every change of page goes
/// through the model. GUI thread.
namespace ShellNavigation {

/// What fills the detail column; the first that applies wins, in this order.
enum class Detail : quint8 { hub, freq, other, station, manual, connect };

[[nodiscard]] Detail detail(const AppModel& app, const StationState* connection);
/// The sidebar entry that stands for what the detail column shows.
[[nodiscard]] SidebarItem currentItem(const AppModel& app, const StationRead* store,
                                      const StationState* connection);
/// Navigates to a sidebar item (a station item activates its tab and, from
/// the manual, opens its overview). A family that is switched off is turned
/// on view-only first, with a toast naming it.
void select(StationManager& manager, OtherSystems& others, ToastCenter& toasts, const SidebarItem& item);

/// The section commands of the View menu (Ctrl+digit): leave a family page,
/// then switch the section only when it differs (a hub or frequency page of
/// the current section stays).
void openSection(AppModel& app, AppSection section);

/// A page of the active base station is shown (or its connect form).
[[nodiscard]] bool zadezavuPageOpen(const SidebarItem& current);
/// Whether the Zadezavu group belongs in the sidebar.
[[nodiscard]] bool showZadezavu(const StationManager& manager, const StationState* connection);

/// Which collapsed group header is highlighted.
[[nodiscard]] bool sennheiserContainsCurrent(const SidebarItem& current);
[[nodiscard]] bool zadezavuContainsCurrent(const SidebarItem& current, const StationState* connection);
[[nodiscard]] bool shureContainsCurrent(const SidebarItem& current);

/// The count of a page row of the connected station (0 when not connected).
[[nodiscard]] int badge(AppSection section, const StationRead* store, const StationState* connection);
/// Pages of the active station listed under its row, in order (none unless
/// it is connected and one of its pages is open).
[[nodiscard]] QList<AppSection> stationPageRows(const SidebarItem& current, const StationState* connection);

/// The families offered by the turn-on menu (switched off), in family order.
[[nodiscard]] QList<OtherSystemKind> disabledFamilies(const OtherSystems& others);
/// The turn-on menu's family entry: on, view-only, and open the family's page.
void turnOnFamily(AppModel& app, OtherSystems& others, OtherSystemKind kind);

/// The firmware notice of the sidebar's firmware row.
struct FirmwareNotice
{
    bool updateAvailable = false;
    int mismatchCount = 0;
    QString tip; ///< lines joined with "\n"; empty when neither applies

    [[nodiscard]] bool shown() const { return updateAvailable || mismatchCount > 0; }
};
/// latest: the newest known firmware (none while unknown); isNewer compares
/// it with the station's version.
[[nodiscard]] FirmwareNotice firmwareNotice(const StationRead& store, bool checkEnabled,
                                            const std::optional<QString>& latest,
                                            const std::function<bool(const QString& deviceVersion)>& isNewer);

/// The key whose change rebuilds the whole window content: language,
/// tooltips and technical pages ("en-true-false").
[[nodiscard]] QString rebuildKey();
/// The first-run welcome is due: not onboarded and no self-check running.
[[nodiscard]] bool welcomeDue();
/// The welcome closed by any route.
void welcomeClosed();

} // namespace ShellNavigation
