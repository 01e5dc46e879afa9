#include "ui/families/ulxd/ULXDTilesSection.h"

#include "foundation/settings/AppLanguage.h"
#include "links/shure/ulxd/ULXDManager.h"
#include "ui/kit/chrome/AdaptiveGridLayout.h"

ULXDTilesSection::ULXDTilesSection(ULXDManager& manager, qint64 tileSize, QWidget* parent)
    : ShureTilesSection(tileSize, OtherSystemKind::ulxd,
                        L("Topeltklõps avab ULX-D vaate", "Double-click opens the ULX-D view"), parent)
    , m_manager(manager)
    , m_placed(grid(), [this](const QString&) {
        auto* strip = new ULXStrip(tileStripSize(), this);
        prepareTile(strip);
        return strip;
    })
{
    setObjectName(QStringLiteral("ulxdTiles"));
    connect(&m_manager, &ULXDManager::changed, this, &ULXDTilesSection::refresh);
    refresh();
}

void ULXDTilesSection::refresh()
{
    const QList<ULXChannel> channels = m_manager.orderedChannels();
    m_placed.place(channels);
    for (const ULXChannel& c : channels)
        m_placed.strip(c.id)->setChannel(c, m_manager.device(c.deviceId));
}
