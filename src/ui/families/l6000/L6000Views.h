#pragma once

class FamilyViewRegistry;

/// What the L 6000 family shows: its page, its chargers' Device View
/// section and their items on the temperature strip.
namespace L6000Views {

/// Registers the family's views, its page among them (once, from the composition root).
void registerIn(FamilyViewRegistry& registry);

} // namespace L6000Views
