#pragma once

class FamilyViewRegistry;

/// What the PSM 1000 family shows on other pages: its Device View section
/// (the transmitters) and its own page.
namespace PSM1000Views {

/// Registers the family's views, its page among them (once, from the composition root).
void registerIn(FamilyViewRegistry& registry);

} // namespace PSM1000Views
