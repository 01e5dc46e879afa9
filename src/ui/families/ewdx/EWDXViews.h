#pragma once

class FamilyViewRegistry;

/// What the family shows on other pages: its section of the hub's
/// all-devices page (the EW-DX channels); and its own page.
namespace EWDXViews {

/// Registers the family's views, its page among them (once, from the composition root).
void registerIn(FamilyViewRegistry& registry);

} // namespace EWDXViews
