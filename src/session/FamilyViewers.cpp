#include "session/FamilyViewers.h"

#include "coordination/inputs/CoordInputBuilder.h"
#include "foundation/families/FamilyManagerServices.h"

namespace FamilyViewers {

void start(OtherSystemKind kind)
{
    if (FamilyManagerService* service = FamilyManagerServices::service(kind))
        service->viewerArrived();
    else if (CoordFamilyLink* link = CoordInputBuilder::link(kind))
        link->addViewer();
}

void stop(OtherSystemKind kind)
{
    if (FamilyManagerService* service = FamilyManagerServices::service(kind))
        service->viewerLeft();
    else if (CoordFamilyLink* link = CoordInputBuilder::link(kind))
        link->removeViewer();
}

int count(OtherSystemKind kind)
{
    if (const FamilyManagerService* service = FamilyManagerServices::service(kind))
        return service->viewerCount();
    if (const CoordFamilyLink* link = CoordInputBuilder::link(kind))
        return link->viewers();
    return 0;
}

} // namespace FamilyViewers
