#pragma once

#include <QString>
#include <QStringList>
#include <optional>

class StationManager;
class StationRead;
class StationState;
class StationUsage;

/// The display status of a station tab, condensed from the store's
/// connection state, reachability, write access and live updates, with the
/// texts the sidebar row and the status pill show. Everything is computed
/// from the store at each call, in the current language. GUI thread.
namespace StationStatus {

/// Numbered 0 to 4 in this order.
enum class Kind : quint8 { fullAccess, readOnly, updatesDelayed, connectionLost, notConnected };

/// The colour of a station's status dot.
enum class DotColor : quint8 { purple, green, red };

/// What the status is made of, read from a store at one moment.
struct Facts
{
    bool connected = false;
    bool reachable = true;
    std::optional<QString> readOnlyReason;
    bool liveUpdates = false;
    bool holdingControl = false;
    bool offline = false;
    std::optional<QString> controllingOther;
};
[[nodiscard]] Facts facts(const StationRead& store, const StationState& connection,
                          const StationUsage& usage);
[[nodiscard]] Kind kind(const Facts& facts);
[[nodiscard]] QString text(const Facts& facts);
[[nodiscard]] QString dotTip(const Facts& facts);

[[nodiscard]] Kind kind(const StationRead& store, const StationState& connection, const StationUsage& usage);
/// The other user whose control mark makes this application read-only now.
[[nodiscard]] std::optional<QString> controllingOther(const StationRead& store, const StationUsage& usage);
[[nodiscard]] QString text(const StationRead& store, const StationState& connection,
                           const StationUsage& usage);
/// text() followed by what the kind means for the user.
[[nodiscard]] QString dotTip(const StationRead& store, const StationState& connection,
                             const StationUsage& usage);
/// Purple for an offline station, green when connected and answering, red otherwise.
[[nodiscard]] DotColor statusColor(const StationRead& store, const StationState& connection);
/// The colour name of an offline station: "green", "orange", "pink", else "purple".
[[nodiscard]] QString offlineColorName(const StationRead& store);
/// The station row's hover text: name, host and status or " · OFFLINE",
/// the tab's Alt+Ctrl+digit while it is among the first nine, and what a
/// right click offers.
[[nodiscard]] QString tabTip(const StationRead& store, const StationState& connection,
                             const StationUsage& usage, const StationManager& manager);
/// The same for the tab at this place among the ordered tabs
/// (StationManager::orderedStations(), from 0), as what lists them all
/// knows it: the tip of each of n rows then costs no walk of the n tabs.
[[nodiscard]] QString tabTip(const StationRead& store, const StationState& connection,
                             const StationUsage& usage, qsizetype place);
/// The text of the Alt+Ctrl+digit shortcut of a tab position counted from 0;
/// empty from the tenth tab on.
[[nodiscard]] QString tabShortcutText(qsizetype position);

} // namespace StationStatus
