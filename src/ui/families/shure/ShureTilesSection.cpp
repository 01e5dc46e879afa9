#include "ui/families/shure/ShureTilesSection.h"

#include "shell/AppModel.h"
#include "ui/kit/chrome/AdaptiveGridLayout.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"

#include <QEvent>

ShureTilesSection::ShureTilesSection(qint64 tileSize, OtherSystemKind opens, AppModel* app, QString tip,
                                     QWidget* parent)
    : QWidget(parent)
    , m_tileSize(tileSize)
    , m_opens(opens)
    , m_app(app)
    , m_tip(std::move(tip))
{
    m_grid = new AdaptiveGridLayout(this);
    const int width = tileWidth(tileSize);
    m_grid->setColumns(width, width, 12, 12);
}

int ShureTilesSection::tileWidth(qint64 tileSize)
{
    return tileSize <= 0 ? 170 : tileSize >= 2 ? 275 : 215;
}

StripSize ShureTilesSection::stripSize(qint64 tileSize)
{
    return tileSize == 0 ? StripSize::compact : tileSize == 2 ? StripSize::large : StripSize::normal;
}

void ShureTilesSection::prepareTile(QWidget* strip)
{
    const int width = tileWidth(m_tileSize);
    UIScale::track(strip, [strip, width] { strip->setFixedWidth(UIScale::px(strip, width)); });
    KitLook::setTip(strip, m_tip);
    strip->installEventFilter(this);
}

bool ShureTilesSection::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (m_app)
            m_app->setOtherSystem(m_opens);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
