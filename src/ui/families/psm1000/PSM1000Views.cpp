#include "ui/families/psm1000/PSM1000Views.h"

#include "foundation/settings/AppSettings.h"
#include "links/shure/psm1000/PSM1000Manager.h"
#include "ui/families/FamilyViewRegistry.h"
#include "ui/families/psm1000/PSM1000Screen.h"
#include "ui/kit/chrome/CollapsibleTileSection.h"
#include "ui/shell/ShellSlots.h"
#include "zadezavu/shell/tiles/TileSummary.h"

#include <QLabel>

namespace {

FamilyTileSection psm1000TileSection()
{
    FamilyTileSection section;
    section.id = QStringLiteral("psm1000");
    section.rank = 2;
    section.setting = [](const AppSettings& settings) { return settings.tileP1000(); };
    section.hasDevices = [] { return !PSM1000Manager::shared().hosts().isEmpty(); };
    section.content = [](int) -> QWidget* {
        auto* list = new QLabel;
        list->setObjectName(QStringLiteral("psm1000Tiles"));
        return list;
    };
    section.refresh = [](CollapsibleTileSection& shown) {
        shown.setTitle(QStringLiteral("Shure PSM 1000"));
        shown.setIcon(QStringLiteral("earbuds"));
        QList<TileSummary::PSMTransmitter> transmitters;
        QList<TileSummary::PSMChannel> channels;
        QStringList lines;
        for (const PSMDevice& d : PSM1000Manager::shared().devices()) {
            transmitters.append({d.connected, d.lastSeen});
            for (const PSMChannel& c : d.channels)
                channels.append({c.rfMute});
            lines.append(d.displayName());
        }
        shown.setSummary(TileSummary::psm1000(transmitters, channels));
        if (auto* list = qobject_cast<QLabel*>(shown.content()))
            list->setText(lines.join(QLatin1Char('\n')));
    };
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
    section.content = [content = tiles.content](int, qint64 tileSize) { return content(int(tileSize)); };
    section.refresh = tiles.refresh;
    return section;
}

} // namespace

void PSM1000Views::registerIn(FamilyViewRegistry& registry)
{
    registry.add(OtherSystemKind::psm1000, FamilyViews{psm1000TileSection(), {}, {}, psm1000HubSection()});
}

void PSM1000Views::installPage(ShellSlots& slots)
{
    slots.familyPages[OtherSystemKind::psm1000] = [](const ShellContext&, QWidget* parent) -> QWidget* {
        return new PSM1000Screen(parent);
    };
}
