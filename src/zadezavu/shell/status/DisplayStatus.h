#pragma once

#include <QString>
#include <optional>

class StationRead;
class StationState;
class StationUsage;

/// The display status of a station tab, condensed from the connection
/// state, reachability, write access and live updates. Computed on every
/// call from the store; GUI thread.
namespace DisplayStatus {

/// The five kinds, numbered as the status colours are listed.
enum class Kind : quint8 {
    fullAccess = 0,
    readOnly = 1,
    updatesDelayed = 2,
    connectionLost = 3,
    notConnected = 4
};

[[nodiscard]] Kind kind(const StationRead& store, const StationState& connection);
/// The other user whose running mark makes this application read-only;
/// nothing offline, under the user's own lock or after taking control.
[[nodiscard]] std::optional<QString> controllingOther(const StationRead& store, const StationUsage& usage);
/// The short status line of the kind.
[[nodiscard]] QString text(const StationRead& store, const StationState& connection,
                           const StationUsage& usage);

} // namespace DisplayStatus
