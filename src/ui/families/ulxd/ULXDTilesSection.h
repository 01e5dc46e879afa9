#pragma once

#include "links/shure/ulxd/ULXDManager.h"
#include "ui/families/shure/ShureTilesSection.h"
#include "ui/families/ulxd/ULXStrip.h"

/// The ULX-D channels on the hub's all-devices page: one strip per channel
/// of the page's order (planned receivers' included), updated in place on
/// every publication; a double-click opens the ULX-D page. GUI thread.
class ULXDTilesSection final : public ShureFamilyTiles<ULXDManager, ULXStrip>
{
    Q_OBJECT
public:
    /// tileSize: the setting as stored (0 small, 1 medium, 2 large).
    explicit ULXDTilesSection(ULXDManager& manager, qint64 tileSize, QWidget* parent = nullptr);
};
