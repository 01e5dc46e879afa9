#pragma once

struct ShellSlots;

/// Puts the Zadezavu screens built so far into the main window's slots:
/// the new offline base station sheet, the setup-loading sheet other areas
/// open, the audio links page, the mobile devices page and the audio I/O page.
namespace ZadezavuScreens {

void install(ShellSlots& slots);

} // namespace ZadezavuScreens
