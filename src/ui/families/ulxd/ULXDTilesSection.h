#pragma once

#include "ui/families/shure/ShureStripGrid.h"
#include "ui/families/shure/ShureTilesSection.h"
#include "ui/families/ulxd/ULXStrip.h"

#include <QStringList>

class ULXDManager;

/// The ULX-D channels on the hub's all-devices page: one strip per channel
/// of the page's order (planned receivers' included), updated in place on
/// every publication; a double-click opens the ULX-D page. GUI thread.
class ULXDTilesSection final : public ShureTilesSection
{
    Q_OBJECT
public:
    /// tileSize: the setting as stored (0 small, 1 medium, 2 large).
    explicit ULXDTilesSection(ULXDManager& manager, qint64 tileSize, QWidget* parent = nullptr);

    /// The channel ids shown, in order.
    [[nodiscard]] const QStringList& channelIds() const { return m_placed.ids(); }
    [[nodiscard]] ULXStrip* strip(const QString& channelId) const { return m_placed.strip(channelId); }

    void refresh();

private:
    ULXDManager& m_manager;
    ShureStripGrid<ULXStrip> m_placed;
};
