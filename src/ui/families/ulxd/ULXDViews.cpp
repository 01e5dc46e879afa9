#include "ui/families/ulxd/ULXDViews.h"

#include "foundation/families/FamilyLabels.h"
#include "links/shure/ulxd/ULXDManager.h"
#include "session/SystemCounts.h"
#include "ui/families/FamilyViewRegistry.h"
#include "ui/families/ulxd/ULXDTilesSection.h"
#include "ui/families/ulxd/ULXDView.h"
#include "ui/kit/chrome/CollapsibleTileSection.h"
#include "ui/shell/ShellSlots.h"

namespace {

FamilyHubSection ulxdHubSection()
{
    FamilyHubSection section;
    section.word = QStringLiteral("ulxd");
    section.rank = 4;
    section.hasDevices = [] { return !ULXDManager::shared().devices().isEmpty(); };
    section.content = [](int, qint64 tileSize) -> QWidget* {
        return new ULXDTilesSection(ULXDManager::shared(), tileSize);
    };
    section.refresh = [](CollapsibleTileSection& shown) {
        shown.setTitle(FamilyLabels::fullTitle(OtherSystemKind::ulxd));
        shown.setSummary(SystemCounts::of(OtherSystemKind::ulxd).text(), 0);
    };
    return section;
}

} // namespace

void ULXDViews::registerIn(FamilyViewRegistry& registry)
{
    FamilyViews views;
    views.hubSection = ulxdHubSection();
    registry.add(OtherSystemKind::ulxd, std::move(views));
}

void ULXDViews::installPage(ShellSlots& slots)
{
    slots.familyPages.insert(OtherSystemKind::ulxd, [](const ShellContext&, QWidget* parent) -> QWidget* {
        return new ULXDScreen(parent);
    });
}
