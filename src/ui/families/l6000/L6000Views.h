#pragma once

class FamilyViewRegistry;
struct ShellSlots;

/// What the L 6000 family shows: its page, its chargers' Device View
/// section and their items on the temperature strip.
namespace L6000Views {

/// Registers the family's views (once, from the composition root).
void registerIn(FamilyViewRegistry& registry);
/// Puts the L 6000 page into the shell's family pages.
void installPage(ShellSlots& slots);

} // namespace L6000Views
