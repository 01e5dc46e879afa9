#include "ui/families/network/DanteStationMatch.h"

#include "shell/AppModel.h"
#include "zadezavu/stations/StationTabs.h"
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

ReadTab DanteStationMatch::zadezavuStation(const DanteDevice& device, const QList<ReadTab>& stations)
{
    // The interface document a reconnecting station still holds counts too.
    for (const ReadTab& store : stations) {
        if (!store || StationIdentity::isOffline(*store.read))
            continue;
        for (const NetworkInterfaceInfo& iface : NetworkPorts::ports(*store.read)) {
            if (iface.name == QStringLiteral("Control"))
                continue;
            const QString address = iface.address();
            if (!address.isEmpty() && device.ips.contains(address))
                return store;
        }
    }
    if (!namedLikeAStation(device))
        return {};
    ReadTab only;
    for (const ReadTab& store : stations) {
        if (!store || StationIdentity::isOffline(*store.read) ||
            store.connection->state().kind() != StationState::ConnectionState::connected)
            continue;
        if (only)
            return {};
        only = store;
    }
    return only;
}

bool DanteStationMatch::isZadezavu(const DanteDevice& device, const ReadTab& station)
{
    return station || namedLikeAStation(device) ||
           (device.model + u' ' + device.routerInfo).toLower().contains(QStringLiteral("zadezavu"));
}

void DanteStationMatch::open(StationTabs& tabs, AppModel& app, const ReadTab& station)
{
    tabs.activate(*station.read);
    app.setOtherSystem(std::nullopt);
}
