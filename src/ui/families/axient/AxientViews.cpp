#include "ui/families/axient/AxientViews.h"

#include "ui/families/axient/AxientView.h"
#include "ui/families/shure/ShureFamilyViews.h"

namespace {

FamilySimulatorCheckViews axientCheck()
{
    FamilySimulatorCheckViews check;
    check.pictures = ShureFamilyViews::checkPictures<AxientPageParts>(QStringLiteral("axient.png"), 900);
    check.counts = FamilySimulatorCheckViews::Counts::coordination;
    check.planned = FamilySimulatorCheckViews::Planned{
        QStringLiteral("Plan AD4D"), QStringLiteral("AD4D"), 2, 2, QStringLiteral("IEM?"), 600000};
    check.logLines = 40;
    return check;
}

} // namespace

void AxientViews::registerIn(FamilyViewRegistry& registry)
{
    ShureFamilyViews::registerIn<AxientPageParts>(registry, axientCheck());
}
