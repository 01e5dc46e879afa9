#pragma once

struct ShellSlots;

/// The Axient Digital page in the shell's family pages.
namespace AxientScreens {

void install(ShellSlots& slots);

} // namespace AxientScreens
