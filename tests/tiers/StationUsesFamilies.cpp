// Linked as the station's tier links: the families stand beside it, not
// below it, so this library does not link.
#include "links/family/FamilyRegistry.h"

bool probeFamilies()
{
    return FamilyRegistry::shared().kinds().isEmpty();
}
