#pragma once

struct ShellSlots;

/// The session sync banner above the window and the sync sheet into the
/// shell's slots.
namespace SyncScreens {

void install(ShellSlots& slots);

} // namespace SyncScreens
