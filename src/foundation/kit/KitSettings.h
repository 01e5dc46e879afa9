#pragma once

#include "foundation/kit/StripStyle.h"

#include <optional>

/// The "set." keys the UI kit reads straight from the standard user
/// defaults at every call (so a change shows at the next read), each with
/// the default that applies while the key holds nothing.
namespace KitSettings {

/// "set.tooltips": plain hover help on unless the key holds false.
[[nodiscard]] bool tooltipsOn();
/// "set.peakHold" in seconds, 1.5 when absent; 0 or less switches hold off.
[[nodiscard]] double peakHoldSeconds();
/// "set.stripLED": LED columns instead of bars, default false.
[[nodiscard]] bool stripLEDStyle();
/// "set.stripsAlwaysDark": strips in the dark appearance, default false.
[[nodiscard]] bool stripsAlwaysDark();
/// "set.stripSize": the pages' default strip size, normal when absent or unknown.
[[nodiscard]] StripSize stripSize();

} // namespace KitSettings
