#pragma once

#include "records/zadezavu/MobileDevice.h"
#include "zadezavu/store/StoreOutcome.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <optional>
#include <utility>

class StationAccess;

/// Pairing mobile devices with the station and identifying devices and the
/// station itself.
namespace StationPairing {

/// The devices offering themselves for pairing: the items of "/api/mts/pairable".
[[nodiscard]] QList<MobileDevice> pairable(const QList<std::pair<qint64, JSONValue>>& items);
/// The switch member of the pairing state ("/api/mts/pairing"): the first
/// whose name holds "enable" (any case), else the first boolean, else "enable".
[[nodiscard]] QString pairingKey(const std::optional<JSONValue>& pairing);
[[nodiscard]] bool pairingEnabled(const std::optional<JSONValue>& pairing);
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
