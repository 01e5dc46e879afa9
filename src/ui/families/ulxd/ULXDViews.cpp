#include "ui/families/ulxd/ULXDViews.h"

#include "ui/families/shure/ShureFamilyViews.h"
#include "ui/families/ulxd/ULXDView.h"

namespace {

FamilySimulatorCheckViews ulxdCheck()
{
    FamilySimulatorCheckViews check;
    check.pictures.append({QStringLiteral("ulxd.png"), 1200, 700,
                           [](const QString&) { return new ULXDView(ULXDManager::shared()); }});
    check.pictures.append({QStringLiteral("inspector.png"), 330, 1000, [](const QString& host) {
                               auto* inspector = new ULXDInspector(ULXDManager::shared());
                               inspector->setChannelIds({host + QStringLiteral("/1")});
                               return inspector;
                           }});
    check.counts = FamilySimulatorCheckViews::Counts::joined;
    check.planned =
        FamilySimulatorCheckViews::Planned{QStringLiteral("Plan 4D"), QStringLiteral("ULXD4D"), 2, 0, {}, 0};
    return check;
}

} // namespace

void ULXDViews::registerIn(FamilyViewRegistry& registry)
{
    FamilyViews views = ShureFamilyViews::views<ULXDPageParts>();
    views.simulatorCheck = ulxdCheck();
    registry.add(ULXDManager::kKind, std::move(views));
}
