#pragma once

class FamilyViewRegistry;
struct ShellSlots;

/// What the Shure chargers family shows: its page in the shell's family
/// pages and its tiles section of the hub's all-devices page.
namespace SBCViews {

/// Registers the family's views (once, from the composition root).
void registerIn(FamilyViewRegistry& registry);
/// The chargers page in the shell's family pages.
void installPage(ShellSlots& slots);

} // namespace SBCViews
