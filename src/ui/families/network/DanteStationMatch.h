#pragma once

#include "links/dante/network/DanteRecords.h"

#include <QList>
#include <memory>

class StationManager;
class StationRead;
class ZadezavuStore;

/// Which Dante device is a Zadezavu base station open in the application:
/// a live tab whose interfaces (but "Control") hold one of the device's
/// addresses, else, for a device named "BS-…", the one connected live tab
/// when there is exactly one. Planned (offline) stations never match.
namespace DanteStationMatch {

using StorePtr = std::shared_ptr<ZadezavuStore>;

/// The open live station the device is; nothing when none matches.
[[nodiscard]] StorePtr zadezavuStation(const DanteDevice& device, const QList<StorePtr>& stations);
/// Taken for a base station: matched, named "BS-…", or "zadezavu" in its model
/// or router information (case ignored).
[[nodiscard]] bool isZadezavu(const DanteDevice& device, const StorePtr& station);
/// Makes the station the active tab and leaves the family page for it.
void open(StationManager& manager, const StorePtr& station);

} // namespace DanteStationMatch
