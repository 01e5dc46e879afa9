#include "app/compose/views/AppFamilyViews.h"

#include "ui/families/FamilyViewRegistry.h"
#include "ui/families/axient/AxientViews.h"
#include "ui/families/d6000/D6000Views.h"
#include "ui/families/ewdx/EWDXViews.h"
#include "ui/families/l6000/L6000Views.h"
#include "ui/families/network/DanteViews.h"
#include "ui/families/psm1000/PSM1000Views.h"
#include "ui/families/sbc/SBCViews.h"
#include "ui/families/ulxd/ULXDViews.h"

namespace AppFamilyViews {

void registerAll(FamilyViewRegistry& registry)
{
    D6000Views::registerIn(registry);
    EWDXViews::registerIn(registry);
    L6000Views::registerIn(registry);
    PSM1000Views::registerIn(registry);
    AxientViews::registerIn(registry);
    ULXDViews::registerIn(registry);
    SBCViews::registerIn(registry);
    DanteViews::registerIn(registry);
}

} // namespace AppFamilyViews
