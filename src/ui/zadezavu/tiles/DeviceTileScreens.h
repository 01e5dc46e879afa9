#pragma once

struct ShellSlots;

/// Puts the device tiles' screens into the main window's slots: the
/// "Device View" tab of the Settings window.
namespace DeviceTileScreens {

void install(ShellSlots& slots);

} // namespace DeviceTileScreens
