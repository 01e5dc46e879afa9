/*
 * Joins the application's shared objects: device families to the registry, plan writes to the
 * session manager, station stores to the pairing watch. compose() does the first two;
 * watchPairings() stands apart because it needs the station tabs to exist.
 */
#include "app/compose/AppCore.h"

#include "app/compose/AppFamilies.h"
#include "records/session/PlanWrites.h"
#include "session/SessionManager.h"
#include "session/SystemCounts.h"
#include "zadezavu/memory/PairingWatch.h"
#include "zadezavu/stations/StationManager.h"
#include "zadezavu/store/ZadezavuStore.h"

namespace AppCore {

void compose(FamilyRegistry& registry)
{
    SystemCounts::noteStart();
    // Everything above the links reaches the device families through the registry.
    AppFamilies::registerAll(registry);
    // Set before publishPlanned(), so the writer is already in place when the planned devices go
    // out.
    wirePlanWrites();
    // The family links list the planned devices of the work from the start.
    SessionManager::shared().publishPlanned();
}

void wirePlanWrites()
{
    PlanWrites::setWriter(PlanWrites::Writer{
        [](OtherSystemKind kind, const QString& deviceId, const QString& host, const QString& product,
           const QString& channelKey, qint64 index, const std::optional<QString>& name,
           const std::optional<qint64>& frequencyKHz) {
            SessionManager::shared().setPlanned(kind, deviceId, host, product, channelKey, index, name,
                                                frequencyKHz, std::nullopt);
        },
        [](OtherSystemKind kind, const QString& deviceId, const QString& channelKey,
           const std::optional<QString>& name, const std::optional<qint64>& frequencyKHz) {
            SessionManager::shared().noteDeviceWrite(kind, deviceId, channelKey, name, frequencyKHz);
        }});
}

void watchPairings(StationManager& tabs)
{
    // Builds the whole list anew at each change. Its entries are plain addresses taken through
    // each store and do not keep the store alive.
    const auto follow = [&tabs] {
        QList<PairingWatch::Station> stations;
        for (const StationManager::StorePtr& store : tabs.stations())
            stations.append({&store->writes(), &store->connection()});
        PairingWatch::shared().attach(stations);
    };
    QObject::connect(&tabs, &StationTabs::stationsChanged, &PairingWatch::shared(), follow);
    // The signal tells only of later changes; stations already there are attached by this first
    // call.
    follow();
}

} // namespace AppCore
