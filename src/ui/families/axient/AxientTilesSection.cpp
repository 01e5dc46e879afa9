#include "ui/families/axient/AxientTilesSection.h"

#include "foundation/settings/AppLanguage.h"
#include "links/shure/axient/AxientManager.h"
#include "ui/families/axient/AXStrip.h"
#include "ui/families/axient/AXStripGrid.h"
#include "ui/kit/chrome/AdaptiveGridLayout.h"

AxientTilesSection::~AxientTilesSection() = default;

AxientTilesSection::AxientTilesSection(AxientManager& manager, qint64 tileSize, QWidget* parent)
    : ShureTilesSection(
          tileSize, OtherSystemKind::axient,
          L("Topeltklõps avab Axient Digitali vaate", "Double-click opens the Axient Digital view"), parent)
    , m_manager(manager)
{
    setObjectName(QStringLiteral("axientTiles"));
    m_placed = std::make_unique<AXStripGrid>(grid(), [this](const QString&) {
        auto* strip = new AXStrip(tileStripSize(), this);
        prepareTile(strip);
        return strip;
    });
    connect(&m_manager, &AxientManager::changed, this, &AxientTilesSection::refresh);
    refresh();
}

void AxientTilesSection::refresh()
{
    const QList<AXChannel> channels = m_manager.orderedChannels();
    m_placed->place(channels);
    for (const AXChannel& c : channels)
        m_placed->strip(c.id)->setChannel(c, m_manager.device(c.deviceId));
}

const QStringList& AxientTilesSection::channelIds() const
{
    return m_placed->ids();
}

AXStrip* AxientTilesSection::strip(const QString& channelId) const
{
    return m_placed->strip(channelId);
}
