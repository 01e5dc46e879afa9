#pragma once

class QWidget;

/// The page background that follows the light or dark look and the user's
/// light-mode tone ("set.lightTone"): the page is filled with
/// Theme::background, and in the light look the lists and scroll areas on
/// it let that colour show through (in the dark look they stay as the
/// system draws them). Moving the tone recolours every such page at once.
namespace SoftBackground {
/// Applies it to the page now and on every later change of the tone or look.
void apply(QWidget* page);
} // namespace SoftBackground
