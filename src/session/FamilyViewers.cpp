#include "session/FamilyViewers.h"

#include "links/family/FamilyRegistry.h"

namespace {

FamilyViewersRole* familyViewers(OtherSystemKind kind)
{
    return FamilyRegistry::shared().role<FamilyViewersRole>(kind);
}

} // namespace

namespace FamilyViewers {

void start(OtherSystemKind kind)
{
    if (FamilyViewersRole* viewers = familyViewers(kind))
        viewers->addViewer();
}

void stop(OtherSystemKind kind)
{
    if (FamilyViewersRole* viewers = familyViewers(kind))
        viewers->removeViewer();
}

int count(OtherSystemKind kind)
{
    const FamilyViewersRole* viewers = familyViewers(kind);
    return viewers ? viewers->viewers() : 0;
}

} // namespace FamilyViewers
