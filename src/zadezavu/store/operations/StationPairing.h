#pragma once

#include "records/zadezavu/MobileDevice.h"
#include "zadezavu/store/StoreOutcome.h"

#include <QCoroTask>
#include <QList>
#include <QString>

class StationAccess;

/// Pairing mobile devices with the station and identifying devices and the
/// station itself.
namespace StationPairing {

/// The devices offering themselves for pairing.
[[nodiscard]] QList<MobileDevice> pairable(const StationAccess& station);
/// The switch member of "/api/mts/pairing": the first whose name holds
/// "enable" (any case), else the first boolean, else "enable".
[[nodiscard]] QString pairingKey(const StationAccess& station);
[[nodiscard]] bool pairingEnabled(const StationAccess& station);
/// Switches pairing mode; an accepted switch re-reads the pairing state and the waiting devices.
QCoro::Task<StoreOutcome> setPairing(StationAccess& station, bool on);
/// Pairs a waiting device. Both device lists are re-read.
QCoro::Task<StoreOutcome> pair(StationAccess& station, qint64 mtUid);
/// Dismisses a waiting device (by its item, else by the collection).
QCoro::Task<StoreOutcome> removePairable(StationAccess& station, qint64 mtUid);
/// Deletes a paired device (its links are the caller's to release first).
QCoro::Task<StoreOutcome> removePaired(StationAccess& station, qint64 mtUid);
QCoro::Task<StoreOutcome> identify(StationAccess& station, MobileDevice device);
QCoro::Task<StoreOutcome> identifyBaseStation(StationAccess& station);

} // namespace StationPairing
