#pragma once

struct ShellSlots;

/// Puts the coordination screens built so far into the main window's
/// slots: the Plenqo live feed's settings, as a tab of the Settings window,
/// and the sheet that imports a Plenqo frequency list into a family's plan.
namespace CoordinationScreens {

void install(ShellSlots& slots);

} // namespace CoordinationScreens
