#include "ui/families/network/DanteStationMatch.h"

#include "shell/AppModel.h"
#include "zadezavu/stations/StationManager.h"
#include "zadezavu/store/NetworkPorts.h"
#include "zadezavu/store/StationFaces.h"
#include "zadezavu/store/StationIdentity.h"
#include "zadezavu/store/StationState.h"

namespace {

bool namedLikeAStation(const DanteDevice& device)
{
    return device.id.toUpper().startsWith(QStringLiteral("BS-"));
}

} // namespace

DanteStationMatch::StorePtr DanteStationMatch::zadezavuStation(const DanteDevice& device,
                                                               const QList<StorePtr>& stations)
{
    // The interface document a reconnecting station still holds counts too.
    for (const StorePtr& store : stations) {
        if (!store || StationIdentity::isOffline(*StationFaces::read(store)))
            continue;
        for (const NetworkInterfaceInfo& iface : NetworkPorts::ports(*StationFaces::read(store))) {
            if (iface.name == QStringLiteral("Control"))
                continue;
            const QString address = iface.address();
            if (!address.isEmpty() && device.ips.contains(address))
                return store;
        }
    }
    if (!namedLikeAStation(device))
        return nullptr;
    StorePtr only;
    for (const StorePtr& store : stations) {
        if (!store || StationIdentity::isOffline(*StationFaces::read(store)) ||
            StationState::of(store)->state().kind() != StationState::ConnectionState::connected)
            continue;
        if (only)
            return nullptr;
        only = store;
    }
    return only;
}

bool DanteStationMatch::isZadezavu(const DanteDevice& device, const StorePtr& station)
{
    return station || namedLikeAStation(device) ||
           (device.model + u' ' + device.routerInfo).toLower().contains(QStringLiteral("zadezavu"));
}

void DanteStationMatch::open(StationManager& manager, const StorePtr& station)
{
    manager.activate(station);
    manager.app().setOtherSystem(std::nullopt);
}
