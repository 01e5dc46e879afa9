#pragma once

#include "ui/kit/scale/UIScale.h"

#include <cmath>

class QWidget;

/// The width in whole pixels of a column of the RF configuration page,
/// rounded down: the grid, the headers and cells in its columns and the
/// cards behind them all take their edges from this one rule, so they meet,
/// and the columns side by side are never wider than the page laid out for.
[[nodiscard]] inline int rfColumnPixels(const QWidget* widget, double points)
{
    return int(std::floor(UIScale::pt(widget, points) + 1e-6));
}
