#pragma once

struct ShellSlots;

/// Puts the coordination screens built so far into the main window's
/// slots: the Plenqo live feed's settings, as the Settings window's content
/// until that window has its tabs.
namespace CoordinationScreens {

void install(ShellSlots& slots);

} // namespace CoordinationScreens
