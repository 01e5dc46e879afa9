#pragma once

class FamilyViewRegistry;
struct ShellSlots;

/// What the PSM 1000 family shows on other pages: its Device View section
/// (the transmitters) and its own page.
namespace PSM1000Views {

/// Registers the family's views (once, from the composition root).
void registerIn(FamilyViewRegistry& registry);
/// Puts the family's own page into the window's slots.
void installPage(ShellSlots& slots);

} // namespace PSM1000Views
