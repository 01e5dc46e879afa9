#pragma once

#include "ui/shell/WorkCommands.h"

class StationManager;

/// Fills ShellSlots with the screens built so far; called once at start-up,
/// before the main window is built. A screen that is not listed here shows
/// its placeholder. A page or menu that gives the work's commands (or opens
/// the new offline station sheet) is handed them here, bound to the
/// manager of the tabs its context carries.
namespace ShellPages {

void install();

/// The work's commands over the manager's tabs (not owned; it outlives
/// what gives them): SessionManager's new, open and save operations, which
/// ask before they replace the work.
[[nodiscard]] WorkCommands workCommands(StationManager& manager);

} // namespace ShellPages
