#pragma once

#include <QWidget>

class TileFlowLayout;

/// The L 6000 chargers of a dashboard, one small tile per charger (name,
/// address, batteries and the hottest one), laid out at the dashboard's
/// tile width. While shown it counts itself as one more viewer of the
/// chargers. GUI thread.
class ChargersSection : public QWidget
{
    Q_OBJECT
public:
    /// tileWidth: in points; size: the tile size 0…2.
    ChargersSection(int tileWidth, int size, QWidget* parent = nullptr);

    void refresh();
    /// The tiles in order (each a widget named "chargerTile").
    [[nodiscard]] QList<QWidget*> tiles() const;

private:
    int m_tileWidth;
    int m_size;
    TileFlowLayout* m_grid = nullptr;
};
