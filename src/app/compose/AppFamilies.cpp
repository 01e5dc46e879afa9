#include "app/compose/AppFamilies.h"

#include "links/dante/network/DanteFamily.h"
#include "links/family/FamilyRegistry.h"
#include "links/sennheiser/d6000/D6000Family.h"
#include "links/sennheiser/ewdx/EWDXFamily.h"
#include "links/sennheiser/l6000/L6000Family.h"
#include "links/shure/axient/AxientFamily.h"
#include "links/shure/psm1000/PSM1000Family.h"
#include "links/shure/sbc/SBCFamily.h"
#include "links/shure/ulxd/ULXDFamily.h"

namespace AppFamilies {

void registerAll(FamilyRegistry& registry)
{
    D6000Family::registerIn(registry);
    PSM1000Family::registerIn(registry);
    EWDXFamily::registerIn(registry);
    L6000Family::registerIn(registry);
    AxientFamily::registerIn(registry);
    ULXDFamily::registerIn(registry);
    SBCFamily::registerIn(registry);
    DanteFamily::registerIn(registry);
}

} // namespace AppFamilies
