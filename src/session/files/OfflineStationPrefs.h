#pragma once

#include <QList>
#include <QString>
#include <memory>

class AppModel;
class StationRead;
class ZadezavuStore;

/// The session preferences kept for an offline base station under its host
/// ("offline:" + its UUID): its device groups (under its groups key, which
/// is the host while the station has no serial), the scan pages' choice
/// to hide it (its scan key is the host too) and the zoom of its pages.
/// Saved work opens each offline station under a new UUID, so what was kept
/// under the saved one has to follow the station to the new one:
///
///     const StorePtr store = manager.addOffline(OfflineStation::importSession(record, {}), {});
///     OfflineStationPrefs::carry(*OfflineStation::recordHost(record), *StationFaces::read(store),
///                                manager.app());
///     OfflineStationPrefs::dropUnheld(manager.stations());
///
/// GUI thread.
namespace OfflineStationPrefs {

/// Files a copy of what is kept for the station a record was saved from
/// (savedHost) under the station `opened` now is. The saved host keeps its
/// own, so a record that opens again gives the new station the same; the
/// groups of a record opened twice at once have ids of their own in each
/// station (DeviceGroupStore::copyGroups).
void carry(const QString& savedHost, const StationRead& opened, AppModel& app);
/// Drops what is kept under an offline station's host that none of the tabs
/// has: nothing could show it or take it back.
void dropUnheld(const QList<std::shared_ptr<ZadezavuStore>>& tabs);

} // namespace OfflineStationPrefs
