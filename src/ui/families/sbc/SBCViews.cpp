/*
 * Describes the charger family to the shell: a hub section of tiles, a full page and a picture for
 * the simulator check. The views are handed over as callbacks, so widgets are built and the shared
 * manager is asked when a callback runs, not at registration.
 */
#include "ui/families/sbc/SBCViews.h"

#include "foundation/families/FamilyLabels.h"
#include "links/shure/sbc/SBCManager.h"
#include "session/SystemCounts.h"
#include "ui/families/FamilyViewRegistry.h"
#include "ui/families/sbc/SBCScreen.h"
#include "ui/families/sbc/SBCTilesSection.h"
#include "ui/kit/chrome/CollapsibleTileSection.h"
#include "ui/shell/ShellSlots.h"

#include <algorithm>

namespace {

FamilyHubSection sbcHubSection()
{
    FamilyHubSection section;
    section.word = QStringLiteral("sbc");
    section.rank = 5;
    section.hasDevices = [] { return !SBCManager::shared().chargers().isEmpty(); };
    section.content = [](int tileWidth, qint64 tileSize, AppModel*) -> QWidget* {
        // Clamped while still 64 bits wide, then narrowed, so a huge value cannot wrap in the int:
        // 7 gives 2 and -1 gives 0.
        return new SBCTilesSection(SBCManager::shared(), tileWidth, int(std::clamp<qint64>(tileSize, 0, 2)));
    };
    // Title and summary are worked out anew at each call, so the count shown is that of the
    // moment.
    section.refresh = [](CollapsibleTileSection& shown) {
        shown.setTitle(FamilyLabels::fullTitle(OtherSystemKind::sbc));
        shown.setSummary(SystemCounts::of(OtherSystemKind::sbc).text(), 0);
    };
    return section;
}

} // namespace

void SBCViews::registerIn(FamilyViewRegistry& registry)
{
    FamilyViews views;
    views.hubSection = sbcHubSection();
    views.page = [](const ShellContext&, QWidget* parent) -> QWidget* {
        return new SBCScreen(SBCManager::shared(), parent);
    };
    FamilySimulatorCheckViews check;
    check.pictures.append({QStringLiteral("sbc.png"), 1100, 650,
                           [](const QString&) { return new SBCScreen(SBCManager::shared()); }});
    views.simulatorCheck = std::move(check);
    registry.add(OtherSystemKind::sbc, std::move(views));
}
