#pragma once

struct ShellSlots;

/// Puts the connection screens into the main window's slots: the connect
/// form, the status pill, the scanning pill, the control, version, routing
/// and error banners, the connection footer, the page zoom container and
/// the add-station sheet.
namespace ConnectionScreens {

void install(ShellSlots& slots);

} // namespace ConnectionScreens
