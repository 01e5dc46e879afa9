#pragma once

struct ShellSlots;

/// The hub's pages and the network search sheet into the shell's slots: the
/// home and all-devices pages, the sheet and the empty-system bar above a
/// family page.
namespace HubScreens {

void install(ShellSlots& slots);

} // namespace HubScreens
