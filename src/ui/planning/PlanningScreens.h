#pragma once

struct ShellSlots;

/// Fills the shell's slots with the planning views: the planning bar of a
/// family page and the rack order sheet.
namespace PlanningScreens {

void install(ShellSlots& slots);

} // namespace PlanningScreens
