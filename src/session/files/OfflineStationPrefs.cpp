/*
 * Carries the preferences of an offline station over to the key it has after opening, and removes
 * those whose station has no tab. carry() must run before dropUnheld(): the saved host usually has
 * no tab of its own, so its entries would be gone before they were copied.
 */
#include "session/files/OfflineStationPrefs.h"

#include "coordination/rfplanning/RFPlanning.h"
#include "coordination/scans/FrequencyScanModel.h"
#include "devices/DeviceGroupStore.h"
#include "shell/AppModel.h"
#include "zadezavu/offline/OfflineStation.h"
#include "zadezavu/store/StationFaces.h"
#include "zadezavu/store/StationIdentity.h"

#include <QSet>

namespace OfflineStationPrefs {

void carry(const QString& savedHost, const StationRead& opened, AppModel& app)
{
    DeviceGroupStore::shared().copyGroups(savedHost, StationIdentity::groupsKey(opened));
    app.copyStationZoom(savedHost, StationIdentity::host(opened));
    QSet<QString> hidden = FrequencyScanModel::storedHiddenStations();
    if (hidden.contains(savedHost) && !hidden.contains(RFPlanning::stationKey(opened))) {
        hidden.insert(RFPlanning::stationKey(opened));
        FrequencyScanModel::storeHiddenStations(hidden);
    }
}

void dropUnheld(const QList<std::shared_ptr<ZadezavuStore>>& tabs)
{
    QSet<QString> held;
    for (const std::shared_ptr<ZadezavuStore>& tab : tabs) {
        const StationRead& station = *StationFaces::read(tab);
        // All three keys are held, because the groups key can differ from the host.
        held << StationIdentity::host(station) << StationIdentity::groupsKey(station)
             << RFPlanning::stationKey(station);
    }
    // Keys without the offline prefix are never dropped, so preferences of live stations stay even
    // with no tab open.
    const auto unheld = [&held](const QString& key) {
        return key.startsWith(QLatin1String(OfflineStation::kHostPrefix)) && !held.contains(key);
    };

    QStringList groupKeys = DeviceGroupStore::shared().groups().keys();
    // Takes out the keys to keep, leaving the list of those to remove.
    groupKeys.removeIf([&unheld](const QString& key) { return !unheld(key); });
    DeviceGroupStore::shared().removeKeys(groupKeys);

    QSet<QString> hidden = FrequencyScanModel::storedHiddenStations();
    if (hidden.removeIf(unheld) > 0)
        FrequencyScanModel::storeHiddenStations(hidden);
}

} // namespace OfflineStationPrefs
