#include "ui/families/axient/AxientViews.h"

#include "foundation/families/FamilyLabels.h"
#include "links/shure/axient/AxientManager.h"
#include "session/SystemCounts.h"
#include "ui/families/FamilyViewRegistry.h"
#include "ui/families/axient/AxientTilesSection.h"
#include "ui/kit/chrome/CollapsibleTileSection.h"

namespace {

FamilyHubSection axientHubSection()
{
    FamilyHubSection section;
    section.word = QStringLiteral("axient");
    section.rank = 3;
    section.hasDevices = [] { return !AxientManager::shared().devices().isEmpty(); };
    section.content = [](int, qint64 tileSize) -> QWidget* {
        return new AxientTilesSection(AxientManager::shared(), tileSize);
    };
    section.refresh = [](CollapsibleTileSection& shown) {
        shown.setTitle(FamilyLabels::fullTitle(OtherSystemKind::axient));
        shown.setSummary(SystemCounts::of(OtherSystemKind::axient).text(), 0);
    };
    return section;
}

} // namespace

void AxientViews::registerIn(FamilyViewRegistry& registry)
{
    FamilyViews views;
    views.hubSection = axientHubSection();
    registry.add(OtherSystemKind::axient, std::move(views));
}
