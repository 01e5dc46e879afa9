/*
 * Registers the ULX-D page parts together with the settings of the family's simulator check, which
 * are put together at registration.
 */
#include "ui/families/ulxd/ULXDViews.h"

#include "ui/families/shure/ShureFamilyViews.h"
#include "ui/families/ulxd/ULXDView.h"

namespace {

FamilySimulatorCheckViews ulxdCheck()
{
    FamilySimulatorCheckViews check;
    check.pictures = ShureFamilyViews::checkPictures<ULXDPageParts>(QStringLiteral("ulxd.png"), 1000);
    check.counts = FamilySimulatorCheckViews::Counts::joined;
    // A positional initializer: a change to the order of the fields in Planned would silently
    // shift these values.
    check.planned =
        FamilySimulatorCheckViews::Planned{QStringLiteral("Plan 4D"), QStringLiteral("ULXD4D"), 2, 0, {}, 0};
    return check;
}

} // namespace

void ULXDViews::registerIn(FamilyViewRegistry& registry)
{
    ShureFamilyViews::registerIn<ULXDPageParts>(registry, ulxdCheck());
}
