#pragma once

struct ShellSlots;

/// Puts the metering page with its three tabs into the main window's section slot.
namespace MeteringScreens {

void install(ShellSlots& slots);

} // namespace MeteringScreens
