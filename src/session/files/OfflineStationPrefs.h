#pragma once

#include <QList>
#include <QString>
#include <memory>

class StationRead;
class ZadezavuStore;

/// The session preferences kept for an offline base station under its host
/// ("offline:" + its UUID): its device groups (under its groups key, which
/// is the host while the station has no serial) and the scan pages' choice
/// to hide it (its scan key is the host too). Saved work opens each offline
/// station under a new UUID, so what the file kept under the saved one has to
/// follow the station to the new one:
///
///     const StorePtr store = manager.addOffline(OfflineStation::importSession(record, {}), {});
///     OfflineStationPrefs::carry(*OfflineStation::recordHost(record), *StationFaces::read(store));
///     OfflineStationPrefs::dropUnheld(manager.stations());
///
/// GUI thread.
namespace OfflineStationPrefs {

/// Files a copy of what is kept for the station a record was saved from
/// (savedHost) under the station `opened` now is. The saved host keeps its
/// own, so a record that opens twice gives both stations the same.
void carry(const QString& savedHost, const StationRead& opened);
/// Drops what is kept under an offline station's host that none of the tabs
/// has: nothing could show it or take it back.
void dropUnheld(const QList<std::shared_ptr<ZadezavuStore>>& tabs);

} // namespace OfflineStationPrefs
