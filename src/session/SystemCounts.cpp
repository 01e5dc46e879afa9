#include "session/SystemCounts.h"

#include "coordination/inputs/CoordInputBuilder.h"
#include "session/SessionManager.h"

#include <QSet>

namespace SystemCounts {

SystemCount of(OtherSystemKind kind)
{
    SystemCount count;
    QSet<QString> planned;
    if (const CoordFamilyLink* link = CoordInputBuilder::link(kind)) {
        const QList<SessionDevice> devices = link->sessionDevices();
        count.total = int(devices.size());
        count.online = link->onlineDeviceCount();
        for (const SessionDevice& device : devices) {
            if (SessionManager::isOfflineId(device.id))
                planned.insert(device.id);
        }
    }
    // Families whose link does not list planned devices still have them in the plan.
    for (const SessionDevice& device : SessionManager::shared().planned().value(kind.rawValue())) {
        if (SessionManager::isOfflineId(device.id))
            planned.insert(device.id);
    }
    count.planned = int(planned.size());
    return count;
}

} // namespace SystemCounts
