#pragma once

#include "foundation/kit/StripStyle.h"

#include <QStringList>
#include <QWidget>
#include <memory>

class AdaptiveGridLayout;
class AXStrip;
class AXStripGrid;
class AxientManager;

/// The Axient Digital channels on the hub's all-devices page: one strip per
/// channel of the page's order (planned receivers' included), all at the
/// tile width of the size (170, 215 or 275 points; compact, normal, large
/// strips); for watching only: a double-click on any tile opens the Axient
/// page, nothing else reacts. Strips are updated in place on every
/// publication. GUI thread.
class AxientTilesSection final : public QWidget
{
    Q_OBJECT
public:
    /// tileSize: the setting as stored (0 small, 1 medium, 2 large; below
    /// and above take the nearest width).
    explicit AxientTilesSection(AxientManager& manager, qint64 tileSize, QWidget* parent = nullptr);
    ~AxientTilesSection() override;

    /// The tile width in points of a size.
    [[nodiscard]] static int tileWidth(qint64 tileSize);
    /// The strip size of a size: compact for 0, large for 2, else normal.
    [[nodiscard]] static StripSize stripSize(qint64 tileSize);

    /// The channel ids shown, in order.
    [[nodiscard]] const QStringList& channelIds() const;
    [[nodiscard]] AXStrip* strip(const QString& channelId) const;

    void refresh();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    AxientManager& m_manager;
    qint64 m_tileSize;
    AdaptiveGridLayout* m_grid = nullptr;
    std::unique_ptr<AXStripGrid> m_placed;
};
