#pragma once

#include "links/shure/axient/AxientManager.h"
#include "ui/families/axient/AXStrip.h"
#include "ui/families/shure/ShureTilesSection.h"

/// The Axient Digital channels on the hub's all-devices page: one strip per
/// channel of the page's order (planned receivers' included), updated in
/// place on every publication; a double-click opens the Axient page.
/// GUI thread.
class AxientTilesSection final : public ShureFamilyTiles<AxientManager, AXStrip>
{
    Q_OBJECT
public:
    /// tileSize: the setting as stored (0 small, 1 medium, 2 large).
    explicit AxientTilesSection(AxientManager& manager, qint64 tileSize, QWidget* parent = nullptr);
};
