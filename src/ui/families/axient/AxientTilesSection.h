#pragma once

#include "ui/families/axient/AxientView.h"
#include "ui/families/shure/ShureTilesSection.h"

/// The Axient Digital channels on the hub's all-devices page: one strip per
/// channel of the page's order (planned receivers' included), updated in
/// place on every publication; a double-click opens the Axient page.
using AxientTilesSection = ShureFamilyTiles<AxientPageParts>;
