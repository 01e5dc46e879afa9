#include "session/OtherDeviceRemoval.h"

#include "coordination/inputs/CoordInputBuilder.h"
#include "session/SessionManager.h"

namespace OtherDeviceRemoval {

void perform(OtherSystemKind kind, const QStringList& ids)
{
    for (const QString& id : ids) {
        if (SessionManager::isOfflineId(id))
            SessionManager::shared().removePlanned(kind, id);
        else if (CoordFamilyLink* link = CoordInputBuilder::link(kind))
            link->removeDevice(id);
    }
}

} // namespace OtherDeviceRemoval
