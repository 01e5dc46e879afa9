#pragma once

#include "foundation/kit/MeterLevel.h"

#include <QString>
#include <optional>

namespace LevelBarText {

/// The level bar's hover help: both levels with one decimal, then a warning
/// line when the peak is above -3 dBFS (close to clipping) or below -60
/// (very quiet); without a level, what to check.
[[nodiscard]] QString tip(const std::optional<MeterLevel>& level);

} // namespace LevelBarText
