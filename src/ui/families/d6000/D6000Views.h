#pragma once

class FamilyViewRegistry;
struct ShellSlots;

/// What the Digital 6000 family shows: its own page, and on other pages its
/// Device View section (the selected receivers) and its scan card and window.
namespace D6000Views {

/// Registers the family's views (once, from the composition root).
void registerIn(FamilyViewRegistry& registry);
/// Fills the family's page slot of the main window (once, from the composition root).
void installPage(ShellSlots& slots);

} // namespace D6000Views
