#include "ui/families/ulxd/ULXDViews.h"

#include "ui/families/shure/ShureFamilyViews.h"
#include "ui/families/ulxd/ULXDView.h"

void ULXDViews::registerIn(FamilyViewRegistry& registry)
{
    ShureFamilyViews::registerIn<ULXDPageParts>(registry);
}

void ULXDViews::installPage(ShellSlots& slots)
{
    ShureFamilyViews::installPage<ULXDPageParts>(slots);
}
