#pragma once

struct ShellSlots;

/// Puts the metering screens built so far into the main window's slots: the
/// audio meters stand for the metering section until its page with the other
/// tabs exists.
namespace MeteringScreens {

void install(ShellSlots& slots);

} // namespace MeteringScreens
