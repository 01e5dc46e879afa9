#pragma once

#include "ui/families/shure/ShureTilesSection.h"
#include "ui/families/ulxd/ULXDView.h"

/// The ULX-D channels on the hub's all-devices page; a double-click opens
/// the ULX-D page.
using ULXDTilesSection = ShureFamilyTiles<ULXDPageParts>;
