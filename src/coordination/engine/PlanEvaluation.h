#pragma once

// The two ways the checks of a plan find its products, for the tests that
// hold one against the other. Internal to the engine.

#include "coordination/engine/FrequencyCoordinator.h"

namespace FrequencyCoordinator::detail {

/// How an evaluation finds a plan's intermodulation products.
enum class ProductSurvey : quint8 {
    /// Whichever costs less for the plan (what evaluate() does).
    cheaper,
    /// Every product of every two and three analogue carriers, one by one.
    everyProduct,
    /// Each frequency a product falls on, written a word at a time on the
    /// carriers' raster, the products counted rather than listed; every
    /// product where the plan has no such raster.
    onRaster,
};

/// evaluate() with the products found the given way; every way gives the
/// same checks, products and marks.
[[nodiscard]] Evaluation evaluate(const CoordPlan& plan, const CoordInput& input, ProductSurvey way);

} // namespace FrequencyCoordinator::detail
