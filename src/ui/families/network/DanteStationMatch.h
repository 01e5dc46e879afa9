#pragma once

#include "links/dante/network/DanteRecords.h"
#include "zadezavu/store/StationFaces.h"

#include <QList>
#include <memory>

class AppModel;
class StationRead;
class StationTabs;

/// Which Dante device is a Zadezavu base station open in the application:
/// a live tab whose interfaces (but "Control") hold one of the device's
/// addresses, else, for a device named "BS-…", the one connected live tab
/// when there is exactly one. Planned (offline) stations never match.
namespace DanteStationMatch {

/// The open live station the device is; nothing when none matches.
[[nodiscard]] ReadTab zadezavuStation(const DanteDevice& device, const QList<ReadTab>& stations);
/// Taken for a base station: matched, named "BS-…", or "zadezavu" in its model
/// or router information (case ignored).
[[nodiscard]] bool isZadezavu(const DanteDevice& device, const ReadTab& station);
/// Makes the station the active tab and leaves the family page for it.
void open(StationTabs& tabs, AppModel& app, const ReadTab& station);

} // namespace DanteStationMatch
