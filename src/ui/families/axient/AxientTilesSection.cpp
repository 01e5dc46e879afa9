#include "ui/families/axient/AxientTilesSection.h"

#include "foundation/settings/AppLanguage.h"
#include "links/shure/axient/AxientManager.h"
#include "shell/AppModel.h"
#include "ui/families/axient/AXStrip.h"
#include "ui/kit/chrome/AdaptiveGridLayout.h"
#include "ui/kit/scale/KitPoints.h"
#include "ui/kit/scale/UIScale.h"
#include "zadezavu/stations/StationManager.h"

#include <QEvent>

AxientTilesSection::AxientTilesSection(AxientManager& manager, qint64 tileSize, QWidget* parent)
    : QWidget(parent)
    , m_manager(manager)
    , m_tileSize(tileSize)
{
    setObjectName(QStringLiteral("axientTiles"));
    m_grid = new AdaptiveGridLayout(this);
    const int width = tileWidth(tileSize);
    m_grid->setColumns(width, width, 12, 12);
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
    QStringList ids;
    ids.reserve(channels.size());
    for (const AXChannel& c : channels)
        ids.append(c.id);
    if (ids != m_ids) {
        // Strips of channels still shown are kept and only placed again.
        while (QLayoutItem* item = m_grid->takeAt(0))
            delete item;
        QHash<QString, AXStrip*> kept;
        for (const QString& id : std::as_const(ids)) {
            AXStrip* strip = m_strips.take(id);
            if (!strip) {
                strip = new AXStrip(stripSize(m_tileSize), this);
                const int width = tileWidth(m_tileSize);
                UIScale::track(strip, [strip, width] { strip->setFixedWidth(UIScale::px(strip, width)); });
                KitPoints::setTip(strip, L("Topeltklõps avab Axient Digitali vaate",
                                           "Double-click opens the Axient Digital view"));
                strip->installEventFilter(this);
            }
            kept.insert(id, strip);
            m_grid->addWidget(strip);
        }
        qDeleteAll(m_strips);
        m_strips = std::move(kept);
        m_ids = ids;
    }
    for (const AXChannel& c : channels)
        m_strips.value(c.id)->setChannel(c, m_manager.device(c.deviceId));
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
