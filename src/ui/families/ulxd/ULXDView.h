#pragma once

#include "ui/families/shure/ShureFamilyView.h"
#include "ui/families/ulxd/ULXDInspector.h"
#include "ui/families/ulxd/ULXStrip.h"

/// What the ULX-D views are made of: the Shure receivers' page, sheets and
/// tiles over the ULX-D manager with the family's strip, inspector and
/// words; its section follows Axient Digital's on the hub.
using ULXDPageParts = ShurePageParts<ULXDManager, ULXStrip, ULXDInspector, 4>;
template<> ShureFamilyWords ULXDPageParts::words();

/// The working page of the ULX-D family, and as the shell shows it.
using ULXDView = ShureFamilyView<ULXDPageParts>;
using ULXDScreen = ShureFamilyScreen<ULXDPageParts>;
