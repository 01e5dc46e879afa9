#pragma once

#include "ui/settings/SettingsParts.h"

struct ShellSlots;

/// Fills the Settings window's content and the welcome sheet.
namespace SettingsScreens {

void install(ShellSlots& slots, SettingsParts parts);

} // namespace SettingsScreens
