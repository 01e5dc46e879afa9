#include "ui/families/l6000/ChargersSection.h"

#include "foundation/settings/AppLanguage.h"
#include "links/sennheiser/l6000/ChargerManager.h"
#include "links/sennheiser/l6000/ChargerTemperature.h"
#include "platform/Clock.h"
#include "ui/families/TileManagerKeepAlive.h"
#include "ui/kit/chrome/TileBackground.h"
#include "ui/kit/scale/KitMetrics.h"
#include "ui/kit/scale/KitPoints.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/zadezavu/tiles/TileFlowLayout.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>

namespace {

/// A charger's tile: the tiles' background in a rounded card.
class ChargerTile : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(TileBackground::resolve());
        const double r = UIScale::pt(this, 10);
        p.drawRoundedRect(QRectF(rect()), r, r);
    }
};

} // namespace

ChargersSection::ChargersSection(int tileWidth, int size, QWidget* parent)
    : QWidget(parent)
    , m_tileWidth(tileWidth)
    , m_size(std::clamp(size, 0, 2))
{
    setObjectName(QStringLiteral("chargersSection"));
    new TileManagerKeepAlive(OtherSystemKind::l6000, this);
    m_grid = new TileFlowLayout(this);
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setCell(QSizeF(m_tileWidth, m_size == 0 ? 70 : 78));
    connect(&ChargerManager::shared(), &ChargerManager::chargersChanged, this, &ChargersSection::refresh);
    connect(&ChargerManager::shared(), &ChargerManager::aliasesChanged, this, &ChargersSection::refresh);
    // The tiles' widths and fonts are made at the scale in force: made again when it changes.
    UIScale::track(this, [this] { refresh(); });
}

void ChargersSection::refresh()
{
    while (QLayoutItem* item = m_grid->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const ChargerManager& manager = ChargerManager::shared();
    const QList<ChargerInfo>& chargers = manager.chargers();
    if (chargers.isEmpty()) {
        auto* none = new QLabel(L("L 6000 laadijaid pole leitud", "No L 6000 chargers found"), this);
        none->setObjectName(QStringLiteral("noChargers"));
        KitPoints::followSecondary(none);
        none->setFixedWidth(UIScale::px(this, m_tileWidth));
        m_grid->addWidget(none);
        return;
    }
    const int width = UIScale::px(this, m_tileWidth);
    const QDateTime now = Clock::shared().now();
    for (const ChargerInfo& info : chargers) {
        auto* tile = new ChargerTile(this);
        tile->setObjectName(QStringLiteral("chargerTile"));
        tile->setFixedWidth(width);
        auto* column = new QVBoxLayout(tile);
        const int pad = UIScale::px(this, 10);
        column->setContentsMargins(pad, pad, pad, pad);
        auto* name = new QLabel(manager.displayName(info), tile);
        name->setFont(KitMetrics::font(this, m_size == 0 ? 12.0 / 13.0 : 1.0, QFont::DemiBold));
        column->addWidget(name);
        auto* host = new QLabel(info.host, tile);
        host->setFont(KitMetrics::font(this, KitMetrics::kCaption));
        KitPoints::followSecondary(host);
        column->addWidget(host);
        const qsizetype batteries = std::count_if(info.bays.cbegin(), info.bays.cend(),
                                                  [](const ChargerSlot& s) { return s.present; });
        const qsizetype charging = std::count_if(info.bays.cbegin(), info.bays.cend(),
                                                 [](const ChargerSlot& s) { return s.charging; });
        QString state;
        if (const auto note = ChargerTemperature::unavailableNote(info, now))
            state = ChargerManager::isLive() ? L("ei vasta", "no reply") : QStringLiteral("Offline");
        else
            state = L("Akusid ", "Batteries ") + QString::number(batteries) +
                    (charging > 0 ? L(" · laeb ", " · charging ") + QString::number(charging) : QString());
        auto* line = new QLabel(state, tile);
        line->setObjectName(QStringLiteral("chargerState"));
        line->setFont(KitMetrics::font(this, KitMetrics::kCaption));
        column->addWidget(line);
        m_grid->addWidget(tile);
    }
}

QList<QWidget*> ChargersSection::tiles() const
{
    QList<QWidget*> out;
    for (QWidget* w : findChildren<QWidget*>(QStringLiteral("chargerTile"), Qt::FindDirectChildrenOnly))
        out.append(w);
    return out;
}
