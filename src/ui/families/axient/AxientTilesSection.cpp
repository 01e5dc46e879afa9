#include "ui/families/axient/AxientTilesSection.h"

#include "foundation/settings/AppLanguage.h"
#include "links/shure/axient/AxientManager.h"
#include "shell/AppModel.h"
#include "ui/families/axient/AXStrip.h"
#include "ui/families/axient/AXStripGrid.h"
#include "ui/kit/chrome/AdaptiveGridLayout.h"
#include "ui/kit/scale/KitPoints.h"
#include "ui/kit/scale/UIScale.h"
#include "zadezavu/stations/StationManager.h"

#include <QEvent>

AxientTilesSection::~AxientTilesSection() = default;

AxientTilesSection::AxientTilesSection(AxientManager& manager, qint64 tileSize, QWidget* parent)
    : QWidget(parent)
    , m_manager(manager)
    , m_tileSize(tileSize)
{
    setObjectName(QStringLiteral("axientTiles"));
    m_grid = new AdaptiveGridLayout(this);
    const int width = tileWidth(tileSize);
    m_grid->setColumns(width, width, 12, 12);
    m_placed = std::make_unique<AXStripGrid>(m_grid, [this, width](const QString&) {
        auto* strip = new AXStrip(stripSize(m_tileSize), this);
        UIScale::track(strip, [strip, width] { strip->setFixedWidth(UIScale::px(strip, width)); });
        KitPoints::setTip(
            strip, L("Topeltklõps avab Axient Digitali vaate", "Double-click opens the Axient Digital view"));
        strip->installEventFilter(this);
        return strip;
    });
    connect(&m_manager, &AxientManager::changed, this, &AxientTilesSection::refresh);
    refresh();
}

int AxientTilesSection::tileWidth(qint64 tileSize)
{
    return tileSize <= 0 ? 170 : tileSize >= 2 ? 275 : 215;
}

StripSize AxientTilesSection::stripSize(qint64 tileSize)
{
    return tileSize == 0 ? StripSize::compact : tileSize == 2 ? StripSize::large : StripSize::normal;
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

bool AxientTilesSection::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (StationManager* manager = StationManager::current())
            manager->app().setOtherSystem(OtherSystemKind::axient);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
