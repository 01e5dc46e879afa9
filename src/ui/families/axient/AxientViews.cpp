#include "ui/families/axient/AxientViews.h"

#include "ui/families/axient/AxientView.h"
#include "ui/families/shure/ShureFamilyViews.h"

namespace {

FamilySimulatorCheckViews axientCheck()
{
    FamilySimulatorCheckViews check;
    check.pictures.append({QStringLiteral("axient.png"), 1200, 700,
                           [](const QString&) { return new AxientView(AxientManager::shared()); }});
    check.pictures.append({QStringLiteral("inspector.png"), 330, 900, [](const QString& host) {
                               auto* inspector = new AxientInspector(AxientManager::shared());
                               inspector->setChannelIds({host + QStringLiteral("/1")});
                               return inspector;
                           }});
    check.counts = FamilySimulatorCheckViews::Counts::coordination;
    check.planned = FamilySimulatorCheckViews::Planned{
        QStringLiteral("Plan AD4D"), QStringLiteral("AD4D"), 2, 2, QStringLiteral("IEM?"), 600000};
    check.logLines = 40;
    return check;
}

} // namespace

void AxientViews::registerIn(FamilyViewRegistry& registry)
{
    FamilyViews views = ShureFamilyViews::views<AxientPageParts>();
    views.simulatorCheck = axientCheck();
    registry.add(AxientManager::kKind, std::move(views));
}
