#include "ui/families/axient/AxientViews.h"

#include "ui/families/axient/AxientView.h"
#include "ui/families/shure/ShureFamilyViews.h"

void AxientViews::registerIn(FamilyViewRegistry& registry)
{
    ShureFamilyViews::registerIn<AxientPageParts>(registry);
}

void AxientViews::installPage(ShellSlots& slots)
{
    ShureFamilyViews::installPage<AxientPageParts>(slots);
}
