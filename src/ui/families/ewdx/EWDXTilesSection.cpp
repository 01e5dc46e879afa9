/*
 * Keeps a grid of strips in step with EWDXManager's ordered channels. Manager signals go through
 * refreshSoon() to refresh(), which compares the channel ids with those shown: an equal list
 * updates the strips in place, another list or order builds them anew. m_ids and m_strips run in
 * parallel, one index for one channel, so they must change together. Strip events pass through
 * eventFilter(), which turns a double click into navigation.
 */
#include "ui/families/ewdx/EWDXTilesSection.h"

#include "foundation/settings/AppLanguage.h"
#include "links/sennheiser/ewdx/EWDXManager.h"
#include "links/sennheiser/ewdx/screen/EWDXViewRules.h"
#include "shell/AppModel.h"
#include "ui/families/ewdx/EWDXStrip.h"
#include "ui/kit/chrome/AdaptiveGridLayout.h"
#include "ui/shell/ShellTip.h"

#include <QEvent>
#include <QTimer>

EWDXTilesSection::EWDXTilesSection(qint64 tileSize, AppModel* app, QWidget* parent)
    : QWidget(parent)
    , m_tileSize(tileSize)
    , m_app(app)
{
    setObjectName(QStringLiteral("ewdxTiles"));
    m_grid = new AdaptiveGridLayout(this);
    const int width = stripWidth(tileSize);
    m_grid->setColumns(width, width, 6, 6);
    EWDXManager& ewdx = EWDXManager::shared();
    for (auto signal :
         {&EWDXManager::channelsChanged, &EWDXManager::channelOrderChanged, &EWDXManager::devicesChanged})
        connect(&ewdx, signal, this, &EWDXTilesSection::refreshSoon);
    refresh();
}

void EWDXTilesSection::refreshSoon()
{
    // Meter updates come in bursts: one refresh per turn of the event loop.
    if (m_refreshQueued)
        return;
    m_refreshQueued = true;
    QTimer::singleShot(0, this, [this] {
        // Cleared before refresh(), so a change announced while it runs queues another one. With
        // this as context, the timer does nothing once the section is gone.
        m_refreshQueued = false;
        refresh();
    });
}

int EWDXTilesSection::stripWidth(qint64 tileSize)
{
    return EWDXPageRules::columnWidth(EWDXPageRules::stripSize(tileSize));
}

QStringList EWDXTilesSection::channelIds() const
{
    return m_ids;
}

void EWDXTilesSection::refresh()
{
    const EWDXManager& ewdx = EWDXManager::shared();
    const QList<EWDXChannel> channels = ewdx.strips().orderedChannels();
    QStringList ids;
    for (const EWDXChannel& channel : channels)
        ids.append(channel.id);
    if (ids == m_ids) {
        // The same strips: each takes its new values and repaints only what changed.
        for (qsizetype i = 0; i < channels.size(); ++i)
            m_strips.at(i)->setChannel(channels.at(i), ewdx.device(channels.at(i).deviceId));
        return;
    }
    // Index 0 each time, as takeAt() shortens the layout. A layout item does not own its widget,
    // so both are deleted.
    while (QLayoutItem* item = m_grid->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    m_strips.clear();
    m_ids = ids;
    const StripSize size = EWDXPageRules::stripSize(m_tileSize);
    for (const EWDXChannel& channel : channels) {
        auto* strip = new EWDXStrip(channel, ewdx.device(channel.deviceId), size, this);
        ShellTip::set(strip, L("Topeltklõps avab EW-DX vaate", "Double-click opens the EW-DX view"));
        strip->installEventFilter(this);
        m_grid->addWidget(strip);
        m_strips.append(strip);
    }
}

bool EWDXTilesSection::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        // Without an app the double click is still swallowed but leads nowhere.
        if (m_app)
            m_app->setOtherSystem(OtherSystemKind::ewdx);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
