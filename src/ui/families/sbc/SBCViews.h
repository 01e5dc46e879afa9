#pragma once

class FamilyViewRegistry;

/// What the Shure chargers family shows: its page in the shell's family
/// pages and its tiles section of the hub's all-devices page.
namespace SBCViews {

/// Registers the family's views, its page among them (once, from the composition root).
void registerIn(FamilyViewRegistry& registry);

} // namespace SBCViews
