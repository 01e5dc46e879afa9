#pragma once

#include "zadezavu/records/Antenna.h"

#include <QCoroTask>
#include <QString>
#include <QStringList>

class StationRead;
class StationWrites;

/// Antenna scanning: an antenna taken off its RF channels sweeps the
/// spectrum, and is bound back to them when it stops. What it served is
/// remembered on this computer under "scanRestore.<host>.<antenna>"
/// (StationPreferences::scanRestoreKey) and the start under "scanStart." (the
/// write face's PreferenceWrites::markScanStart). GUI thread.
namespace AntennaScan {

/// How often, and how many times, switching on checks that the station
/// took the antenna off its channels; the list is written again at the
/// check after kRewriteAfterChecks.
inline constexpr qint64 kCheckIntervalMs = 500;
inline constexpr int kChecks = 6;
inline constexpr int kRewriteAfterChecks = 3;

/// Switches scanning on or off; every failure ends in the store's lastError.
/// On: remembers the channels the antenna serves (unless it serves none),
/// writes "Scan", "Off", marks the start and checks the station's answer
/// every kCheckIntervalMs on the shared clock (see kChecks). The checks
/// belong to the store: they go on when the caller goes and end with the
/// store. Off: binds it again to the remembered channels (all to the first
/// one); the remembered channels and the start mark are forgotten once the
/// station accepted that write, so a refused one can be tried again. While
/// the station is read-only the reason goes to lastError and nothing changes.
QCoro::Task<> setAntennaScan(StationWrites& station, Antenna antenna, bool on);

/// The two bindings that end a scan, from the remembered list.
[[nodiscard]] QStringList restoredBindings(const QStringList& remembered);

/// What scanning does, and which RF channels and connected devices would
/// lose audio while this antenna scans.
[[nodiscard]] QString warning(const StationRead& station, const Antenna& antenna);

} // namespace AntennaScan
