#pragma once

#include <QColor>

/// Whether a view is drawn light or dark.
enum class ColorScheme : quint8 { light, dark };

/// The page and card backgrounds that follow the look and the user's
/// light-mode tone (the "set.lightTone" setting, 0 = white, 1 = greyest).
namespace Theme {

/// The scheme of the application's palette now (light when no GUI exists).
[[nodiscard]] ColorScheme currentScheme();

/// Page background: light grey of white level 1 − 0.12 × tone (tone kept
/// within 0…1); in the dark scheme the window background colour.
[[nodiscard]] QColor background(ColorScheme scheme, double tone);
/// Card and tile background: white level 1 − 0.06 × tone; in the dark scheme
/// the control (base) background colour. The tone does not matter there.
[[nodiscard]] QColor card(ColorScheme scheme, double tone);

} // namespace Theme
