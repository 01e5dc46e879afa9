#include "ui/families/axient/AxientViews.h"

#include "ui/families/axient/AxientTilesSection.h"
#include "ui/families/axient/AxientView.h"
#include "ui/families/shure/ShureFamilyViews.h"

void AxientViews::registerIn(FamilyViewRegistry& registry)
{
    ShureFamilyViews::registerIn<AxientTilesSection>(registry, OtherSystemKind::axient,
                                                     QStringLiteral("axient"), 3);
}

void AxientViews::installPage(ShellSlots& slots)
{
    ShureFamilyViews::installPage<AxientScreen>(slots, OtherSystemKind::axient);
}
