#pragma once

/// The manual's text styles as sizes relative to the body text (UIScale).
namespace ManualTextStyles {

inline constexpr double kCallout = 12.0 / 13.0;
inline constexpr double kHeadline = 1.0;
inline constexpr double kTitle2 = 17.0 / 13.0;
inline constexpr double kLargeTitle = 26.0 / 13.0;

} // namespace ManualTextStyles
