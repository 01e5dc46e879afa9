#pragma once

struct ShellSlots;

/// The frequencies pages and sheets built so far, registered in the shell.
namespace FrequencyScreens {

void install(ShellSlots& slots);

} // namespace FrequencyScreens
