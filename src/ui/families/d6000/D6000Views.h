#pragma once

class FamilyViewRegistry;

/// What the Digital 6000 family shows: its own page, and on other pages its
/// Device View section (the selected receivers) and its scan card and window.
namespace D6000Views {

/// Registers the family's views, its page among them (once, from the composition root).
void registerIn(FamilyViewRegistry& registry);

} // namespace D6000Views
