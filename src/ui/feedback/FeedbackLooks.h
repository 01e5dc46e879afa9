#pragma once

/// Text sizes of the feedback sheets beside the kit's caption sizes,
/// relative to the body text.
namespace FeedbackLooks {

inline constexpr double kTitle = 17.0 / 13.0;
inline constexpr double kCallout = 12.0 / 13.0;

} // namespace FeedbackLooks
