#pragma once

#include "ui/families/axient/AXStrip.h"
#include "ui/families/shure/ShureStripGrid.h"

/// The strips of a grid of Axient channels (the page's and the tiles').
class AXStripGrid final : public ShureStripGrid<AXStrip>
{
public:
    using ShureStripGrid::ShureStripGrid;
};
