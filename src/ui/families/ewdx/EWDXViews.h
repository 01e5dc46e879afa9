#pragma once

class FamilyViewRegistry;

/// What the family shows on other pages: its section of the hub's
/// all-devices page (the EW-DX channels).
namespace EWDXViews {

/// Registers the family's views (once, from the composition root).
void registerIn(FamilyViewRegistry& registry);

} // namespace EWDXViews
