#pragma once

struct ShellSlots;

/// The Dante family's page into the shell's family slot.
namespace DanteScreens {

void install(ShellSlots& slots);

} // namespace DanteScreens
