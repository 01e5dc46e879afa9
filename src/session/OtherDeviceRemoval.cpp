#include "session/OtherDeviceRemoval.h"

#include "coordination/inputs/CoordInputBuilder.h"
#include "foundation/families/FamilyManagerServices.h"
#include "session/SessionManager.h"

namespace OtherDeviceRemoval {

void perform(OtherSystemKind kind, const QStringList& ids)
{
    SessionManager& session = SessionManager::shared();
    QStringList real;
    for (const QString& id : ids) {
        if (SessionManager::isOfflineId(id)) {
            session.removePlanned(kind, id);
            continue;
        }
        if (real.contains(id))
            continue;
        real.append(id);
        // A real device the plan also lists leaves the plan as well.
        if (session.plannedDevice(kind, id))
            session.removePlanned(kind, id);
    }
    if (real.isEmpty() || kind == OtherSystemKind::dante)
        return;
    if (FamilyManagerService* service = FamilyManagerServices::service(kind)) {
        service->removeDevices(real);
    } else if (CoordFamilyLink* link = CoordInputBuilder::link(kind)) {
        for (const QString& id : std::as_const(real))
            link->removeDevice(id);
    }
}

} // namespace OtherDeviceRemoval
