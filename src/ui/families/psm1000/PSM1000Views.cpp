/*
 * Describes the PSM 1000 family to the view registry: a section of tiles, a hub section of strips
 * and the family's page. The hub section takes its device test and summary from the tile section,
 * so both places judge the family alike. The callbacks hold no data and read the manager when they
 * are called.
 */
#include "ui/families/psm1000/PSM1000Views.h"

#include "foundation/settings/AppSettings.h"
#include "links/shure/psm1000/PSM1000Manager.h"
#include "ui/families/FamilyViewRegistry.h"
#include "ui/families/psm1000/PSM1000Screen.h"
#include "ui/families/psm1000/PSM1000TilesSection.h"
#include "ui/kit/chrome/CollapsibleTileSection.h"
#include "ui/shell/ShellSlots.h"
#include "zadezavu/shell/tiles/TileSummary.h"

#include <algorithm>

namespace {

FamilyTileSection psm1000TileSection()
{
    FamilyTileSection section;
    section.id = QStringLiteral("psm1000");
    section.rank = 2;
    section.setting = [](const AppSettings& settings) { return settings.tileP1000(); };
    section.hasDevices = [] { return !PSM1000Manager::shared().hosts().isEmpty(); };
    // The size is clamped before it picks a width: 5 becomes 2 and gives 280, -1 becomes 0 and
    // gives 200.
    section.content = [](int tileSize, AppModel* app) -> QWidget* {
        static constexpr int kTileWidths[] = {200, 240, 280};
        const int size = std::clamp(tileSize, 0, 2);
        return new PSM1000TilesSection(kTileWidths[size], size, false, app);
    };
    section.followsTileSize = true;
    section.refresh = [](CollapsibleTileSection& shown) {
        shown.setTitle(QStringLiteral("Shure PSM 1000"));
        shown.setIcon(QStringLiteral("earbuds"));
        QList<TileSummary::PSMTransmitter> transmitters;
        QList<TileSummary::PSMChannel> channels;
        for (const PSMDevice& d : PSM1000Manager::shared().devices()) {
            transmitters.append({d.connected, d.lastSeen});
            for (const PSMChannel& c : d.channels)
                channels.append({c.rfMute});
        }
        // The open content follows the manager itself.
        shown.setSummary(TileSummary::psm1000(transmitters, channels));
    };
    // The connection ends when the context object is destroyed, so changed is not called after
    // that.
    section.watch = [](QObject* context, std::function<void()> changed) {
        QObject::connect(&PSM1000Manager::shared(), &PSM1000Manager::changed, context, std::move(changed));
    };
    return section;
}

FamilyHubSection psm1000HubSection()
{
    const FamilyTileSection tiles = psm1000TileSection();
    FamilyHubSection section;
    section.word = QStringLiteral("psm1000");
    section.rank = 2;
    section.hasDevices = tiles.hasDevices;
    // With strips on, the section derives its cell width from the size, so tileWidth does not
    // affect the result.
    section.content = [](int tileWidth, qint64 tileSize, AppModel* app) -> QWidget* {
        return new PSM1000TilesSection(tileWidth, std::clamp<qint64>(tileSize, 0, 2), true, app);
    };
    section.refresh = tiles.refresh;
    return section;
}

} // namespace

void PSM1000Views::registerIn(FamilyViewRegistry& registry)
{
    // Filled by position: the initialisers have to follow the member order of FamilyViews. The
    // page is set by name below.
    FamilyViews views{psm1000TileSection(), {}, {}, psm1000HubSection()};
    views.page = [](const ShellContext&, QWidget* parent) -> QWidget* { return new PSM1000Screen(parent); };
    registry.add(OtherSystemKind::psm1000, std::move(views));
}
