#include "ui/families/ewdx/EWDXViews.h"

#include "links/sennheiser/ewdx/EWDXManager.h"
#include "session/SystemCounts.h"
#include "ui/families/FamilyViewRegistry.h"
#include "ui/families/ewdx/EWDXTilesSection.h"
#include "ui/families/ewdx/EWDXView.h"
#include "ui/kit/chrome/CollapsibleTileSection.h"
#include "ui/shell/ShellSlots.h"

namespace {

FamilyHubSection ewdxHubSection()
{
    FamilyHubSection section;
    section.word = QStringLiteral("ewdx");
    section.rank = 1;
    section.hasDevices = [] { return !EWDXManager::shared().devices().isEmpty(); };
    section.content = [](int, qint64 tileSize) -> QWidget* { return new EWDXTilesSection(tileSize); };
    section.refresh = [](CollapsibleTileSection& shown) {
        shown.setTitle(QStringLiteral("EW-DX"));
        shown.setSummary(SystemCounts::of(OtherSystemKind::ewdx).text(), 0);
    };
    return section;
}

} // namespace

void EWDXViews::registerIn(FamilyViewRegistry& registry)
{
    FamilyViews views;
    views.hubSection = ewdxHubSection();
    registry.add(OtherSystemKind::ewdx, std::move(views));
}

void EWDXViews::installPage(ShellSlots& slots)
{
    slots.familyPages[OtherSystemKind::ewdx] = [](const ShellContext&, QWidget* parent) -> QWidget* {
        return EWDXScreen::make(parent);
    };
}
