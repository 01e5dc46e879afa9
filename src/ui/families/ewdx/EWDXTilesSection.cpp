#include "ui/families/ewdx/EWDXTilesSection.h"

#include "foundation/settings/AppLanguage.h"
#include "links/sennheiser/ewdx/EWDXManager.h"
#include "shell/AppModel.h"
#include "ui/kit/chrome/AdaptiveGridLayout.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitMetrics.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/shell/ShellTip.h"
#include "zadezavu/stations/StationManager.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {

/// One channel: its name, frequency, receiver and state, on a rounded panel.
class EWDXStrip : public QWidget
{
public:
    EWDXStrip(const EWDXChannel& channel, const std::optional<EWDXDevice>& device, bool compact,
              QWidget* parent)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("ewdxStrip"));
        auto* column = new QVBoxLayout(this);
        const int pad = UIScale::px(this, compact ? 6 : 8);
        column->setContentsMargins(pad, pad, pad, pad);
        column->setSpacing(UIScale::px(this, 2));
        const QString name = channel.name.isEmpty()
                                 ? QStringLiteral("CH ") + QString::number(channel.index + 1)
                                 : channel.name;
        auto line = [this, column](const QString& text, double size, QFont::Weight weight, bool secondary) {
            auto* label = new QLabel(text, this);
            label->setTextFormat(Qt::PlainText);
            label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
            KitMetrics::follow(label, size, weight);
            if (secondary) {
                QPalette palette = label->palette();
                palette.setColor(QPalette::WindowText, KitColors::secondary(palette));
                label->setPalette(palette);
            }
            column->addWidget(label);
            return label;
        };
        line(name, 1.0, QFont::DemiBold, false)->setObjectName(QStringLiteral("stripName"));
        line(channel.frequencyKHz ? QString::asprintf("%.3f MHz", double(*channel.frequencyKHz) / 1000.0)
                                  : QStringLiteral("—"),
             KitMetrics::kCaption, QFont::Normal, false);
        const bool online = device && device->online;
        if (!compact)
            line(device ? device->model() : QStringLiteral("EW-DX"), KitMetrics::kCaption, QFont::Normal,
                 true);
        line(online ? L("ühendatud", "connected") : L("ühenduseta", "not connected"), KitMetrics::kCaption,
             QFont::Normal, true);
        m_online = online;
        ShellTip::set(this, L("Topeltklõps avab EW-DX vaate", "Double-click opens the EW-DX view"));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor text = palette().color(QPalette::WindowText);
        const double radius = UIScale::pt(this, 8);
        p.setPen(QPen(KitColors::withAlpha(m_online ? KitColors::green() : text, m_online ? 0.5 : 0.12), 1));
        p.setBrush(KitColors::withAlpha(text, 0.05));
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    }

private:
    bool m_online = false;
};

} // namespace

EWDXTilesSection::EWDXTilesSection(qint64 tileSize, QWidget* parent)
    : QWidget(parent)
    , m_tileSize(tileSize)
{
    setObjectName(QStringLiteral("ewdxTiles"));
    m_grid = new AdaptiveGridLayout(this);
    const int width = stripWidth(tileSize);
    m_grid->setColumns(width, width, 6, 6);
    EWDXManager& ewdx = EWDXManager::shared();
    for (auto signal :
         {&EWDXManager::channelsChanged, &EWDXManager::channelOrderChanged, &EWDXManager::devicesChanged})
        connect(&ewdx, signal, this, &EWDXTilesSection::refresh);
    refresh();
}

int EWDXTilesSection::stripWidth(qint64 tileSize)
{
    return tileSize == 0 ? 100 : tileSize == 2 ? 160 : 128;
}

QStringList EWDXTilesSection::channelIds() const
{
    return m_ids;
}

void EWDXTilesSection::refresh()
{
    while (QLayoutItem* item = m_grid->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    m_ids.clear();
    const EWDXManager& ewdx = EWDXManager::shared();
    for (const EWDXChannel& channel : ewdx.orderedChannels()) {
        std::optional<EWDXDevice> device;
        for (const EWDXDevice& d : ewdx.devices()) {
            if (d.host == channel.deviceId)
                device = d;
        }
        auto* strip = new EWDXStrip(channel, device, m_tileSize == 0, this);
        strip->installEventFilter(this);
        m_grid->addWidget(strip);
        m_ids.append(channel.id);
    }
}

bool EWDXTilesSection::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (StationManager* manager = StationManager::current())
            manager->app().setOtherSystem(OtherSystemKind::ewdx);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
