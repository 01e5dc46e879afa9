#pragma once

#include "ui/families/axient/AXStrip.h"
#include "ui/families/axient/AxientInspector.h"
#include "ui/families/shure/ShureFamilyView.h"

/// What the Axient Digital views are made of: the Shure receivers' page,
/// sheets and tiles over the Axient manager with the family's strip,
/// inspector and words; its section follows the Sennheiser receivers' on
/// the hub.
using AxientPageParts = ShurePageParts<AxientManager, AXStrip, AxientInspector, 3>;
template<> ShureFamilyWords AxientPageParts::words();

/// The working page of the Axient Digital family, and as the shell shows it.
using AxientView = ShureFamilyView<AxientPageParts>;
using AxientScreen = ShureFamilyScreen<AxientPageParts>;
