#include "ui/families/ulxd/ULXDViews.h"

#include "ui/families/shure/ShureFamilyViews.h"
#include "ui/families/ulxd/ULXDTilesSection.h"
#include "ui/families/ulxd/ULXDView.h"

void ULXDViews::registerIn(FamilyViewRegistry& registry)
{
    ShureFamilyViews::registerIn<ULXDTilesSection>(registry, OtherSystemKind::ulxd, QStringLiteral("ulxd"),
                                                   4);
}

void ULXDViews::installPage(ShellSlots& slots)
{
    ShureFamilyViews::installPage<ULXDScreen>(slots, OtherSystemKind::ulxd);
}
