#pragma once

class FamilyViewRegistry;

/// What the family shows on other pages: its section of the hub's
/// all-devices page (the Dante devices as chips).
namespace DanteViews {

/// Registers the family's views, its page among them (once, from the composition root).
void registerIn(FamilyViewRegistry& registry);

} // namespace DanteViews
