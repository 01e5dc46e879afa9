#pragma once

#include "foundation/families/OtherSystemKind.h"
#include "foundation/kit/StripStyle.h"
#include "ui/families/shure/ShureStripGrid.h"
#include "ui/kit/chrome/AdaptiveGridLayout.h"

#include <QStringList>
#include <QWidget>

class AppModel;

/// What the tiles sections of the Shure receiver families share on the
/// hub's all-devices page: a grid of strips at the tile width of the size
/// (170, 215 or 275 points; compact, normal, large strips), for watching
/// only: a double-click on any tile opens the family's page, nothing else
/// reacts. The family's section fills the grid. GUI thread.
class ShureTilesSection : public QWidget
{
    Q_OBJECT
public:
    /// The tile width in points of a size (0 small, 1 medium, 2 large;
    /// below and above take the nearest width).
    [[nodiscard]] static int tileWidth(qint64 tileSize);
    /// The strip size of a size: compact for 0, large for 2, else normal.
    [[nodiscard]] static StripSize stripSize(qint64 tileSize);

protected:
    /// opens: the page a double-click opens, through app (may be null, not
    /// owned); tip: every tile's hover text.
    ShureTilesSection(qint64 tileSize, OtherSystemKind opens, AppModel* app, QString tip, QWidget* parent);

    [[nodiscard]] AdaptiveGridLayout* grid() const { return m_grid; }
    [[nodiscard]] StripSize tileStripSize() const { return stripSize(m_tileSize); }
    /// A new tile: fixed to the tile width, with the tip and the double-click.
    void prepareTile(QWidget* strip);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    qint64 m_tileSize;
    OtherSystemKind m_opens;
    AppModel* m_app;
    QString m_tip;
    AdaptiveGridLayout* m_grid = nullptr;
};

/// The tiles section of one Shure receiver family, from its table
/// (`Parts`, ShureFamilyView.h): a strip per channel of the manager's
/// order (planned receivers' included), updated in place on every
/// publication; a double-click opens the family's page. GUI thread.
template<class Parts> class ShureFamilyTiles final : public ShureTilesSection
{
public:
    using Manager = typename Parts::Manager;
    using Strip = typename Parts::Strip;

    /// tileSize: the setting as stored (0 small, 1 medium, 2 large); manager:
    /// not owned; app (may be null, not owned): where a double-click navigates.
    ShureFamilyTiles(Manager& manager, qint64 tileSize, AppModel* app = nullptr, QWidget* parent = nullptr)
        : ShureTilesSection(tileSize, Manager::kKind, app, Parts::texts().tilesTip, parent)
        , m_manager(manager)
        , m_placed(grid(), [this](const QString&) {
            auto* strip = new Strip(tileStripSize(), this);
            prepareTile(strip);
            return strip;
        })
    {
        setObjectName(Parts::name("Tiles"));
        QObject::connect(&m_manager, &Manager::changed, this, &ShureFamilyTiles::refresh);
        refresh();
    }

    /// The channel ids shown, in order.
    [[nodiscard]] const QStringList& channelIds() const { return m_placed.ids(); }
    [[nodiscard]] Strip* strip(const QString& channelId) const { return m_placed.strip(channelId); }

    void refresh()
    {
        const auto channels = m_manager.orderedChannels();
        m_placed.place(channels);
        for (const auto& c : channels)
            m_placed.strip(c.id)->setChannel(c, m_manager.device(c.deviceId));
    }

private:
    Manager& m_manager;
    ShureStripGrid<Strip> m_placed;
};
