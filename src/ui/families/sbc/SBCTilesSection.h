#pragma once

#include "session/OtherDeviceRemoval.h"

#include <QHash>
#include <QStringList>
#include <QWidget>
#include <optional>

class AdaptiveGridLayout;
class SBCManager;
class SBCTile;

/// Every Shure charger of the manager as a tile, in the manager's order,
/// in columns of exactly the tile width with 12 points between columns and
/// rows; no header and no placeholder (its hosts have their own). Tiles
/// are kept by charger and updated in place on each publication (and on
/// each engine step, so a silent charger dims). A tile's removal goes
/// through the shared removal confirmation. GUI thread.
class SBCTilesSection final : public QWidget
{
    Q_OBJECT
public:
    /// manager: not owned, outlives the section. tileWidth in points;
    /// size: the tiles' size step.
    SBCTilesSection(SBCManager& manager, int tileWidth, int size, QWidget* parent = nullptr);

    /// The charger ids shown, in order.
    [[nodiscard]] const QStringList& ids() const { return m_ids; }
    [[nodiscard]] SBCTile* tile(const QString& id) const { return m_tiles.value(id); }
    /// The removal being confirmed; none when no sheet is open.
    [[nodiscard]] const std::optional<OtherDeviceRemoval>& removal() const { return m_removal; }
    void requestRemoval(const QString& id);

    void refresh();

private:
    SBCManager& m_manager;
    int m_size;
    AdaptiveGridLayout* m_grid = nullptr;
    QStringList m_ids;
    QHash<QString, SBCTile*> m_tiles;
    std::optional<OtherDeviceRemoval> m_removal;
};
