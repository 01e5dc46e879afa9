#pragma once

#include <QSizeF>
#include <QString>
#include <optional>

/// The arithmetic of the whole-window interface scale. Widget-free so the
/// rules can be checked without a window; the widgets in ui/kit apply them.
namespace UIScale {

/// The steps the settings window offers.
inline constexpr double kSteps[] = {0.9, 1.0, 1.15, 1.3, 1.5};
/// Unscaled minimum content size of the main window, points.
inline constexpr QSizeF kBaseMinWindow{1040, 680};
/// Room assumed when no screen is known (fit-to-screen and minimum size).
inline constexpr QSizeF kFallbackRoom{1380, 810};
inline constexpr QSizeF kFallbackMinWindowArea{1400, 860};

/// "115 %": the factor as a whole percentage, halves away from zero.
[[nodiscard]] QString label(double factor);

/// Minimum content size of the main window for a factor, capped by the
/// main screen's visible size less 40 pt (the cap never below the base).
[[nodiscard]] QSizeF minWindow(double factor, std::optional<QSizeF> screenVisible);

/// True when the factor is 1 for every practical purpose (no wrapper work).
[[nodiscard]] bool isIdentity(double factor);

/// The room a wrapper fitted to the screen has: the screen's visible area
/// less 60 × 90 pt (kFallbackRoom without a screen).
[[nodiscard]] QSizeF screenRoom(std::optional<QSizeF> screenVisible);

/// The factor a wrapper draws with. With fitScreen and a factor above 1 it
/// is capped so that the natural (factor 1) size fits `room`, but never
/// below 1. An unmeasured natural size (either side not above 1 pt) leaves
/// the factor as it is.
[[nodiscard]] double effectiveFactor(double setting, bool fitScreen, QSizeF natural, QSizeF room);

/// Whether a newly measured natural size differs enough (more than half a
/// point on either side) to be published again.
[[nodiscard]] bool naturalSizeChanged(QSizeF stored, QSizeF measured);

} // namespace UIScale
