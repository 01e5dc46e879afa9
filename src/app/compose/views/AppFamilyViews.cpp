#include "app/compose/views/AppFamilyViews.h"

#include "ui/families/FamilyViewRegistry.h"
#include "ui/families/d6000/D6000Views.h"
#include "ui/families/l6000/L6000Views.h"
#include "ui/families/psm1000/PSM1000Views.h"

namespace AppFamilyViews {

void registerAll(FamilyViewRegistry& registry)
{
    D6000Views::registerIn(registry);
    L6000Views::registerIn(registry);
    PSM1000Views::registerIn(registry);
}

} // namespace AppFamilyViews
