#pragma once

#include "ui/shell/WorkCommands.h"

struct ShellSlots;

/// The hub's pages and the network search sheet into the shell's slots: the
/// home and all-devices pages, the sheet and the empty-system bar above a
/// family page.
namespace HubScreens {

/// The home page gives the work's commands `work` binds over the context it is made with.
void install(ShellSlots& slots, WorkCommands::Binding work);

} // namespace HubScreens
