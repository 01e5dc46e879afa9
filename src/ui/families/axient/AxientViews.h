#pragma once

class FamilyViewRegistry;

/// What the family shows on other pages: its section of the hub's
/// all-devices page (the channel tiles).
namespace AxientViews {

/// Registers the family's views (once, from the composition root).
void registerIn(FamilyViewRegistry& registry);

} // namespace AxientViews
