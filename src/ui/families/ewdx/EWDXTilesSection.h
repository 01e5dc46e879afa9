#pragma once

#include <QWidget>

class AdaptiveGridLayout;
class AppModel;
class EWDXStrip;

/// The EW-DX channels on the hub's all-devices page: one EWDXStrip per channel
/// in the family's channel order, at the width of the tile size (100, 128
/// or 160 points); a double click opens the EW-DX page. Follows the
/// family's channels, order and receivers. GUI thread.
class EWDXTilesSection : public QWidget
{
    Q_OBJECT
public:
    /// tileSize: the setting as stored (0 small, 2 large, anything else
    /// normal); app (may be null, not owned): where the double click navigates.
    explicit EWDXTilesSection(qint64 tileSize, AppModel* app = nullptr, QWidget* parent = nullptr);

    /// The strip width in points for a tile-size setting.
    [[nodiscard]] static int stripWidth(qint64 tileSize);
    /// The channel ids shown, in order.
    [[nodiscard]] QStringList channelIds() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refresh();
    void refreshSoon();

    qint64 m_tileSize;
    AppModel* m_app;
    AdaptiveGridLayout* m_grid = nullptr;
    QStringList m_ids;
    QList<EWDXStrip*> m_strips;
    bool m_refreshQueued = false;
};
