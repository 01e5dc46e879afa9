#pragma once

class FamilyViewRegistry;

/// The ULX-D family's views: its page, and what it shows on pages that are
/// not its own (its tiles on the hub's all-devices page).
namespace ULXDViews {
/// Registers the family's views, its page among them (once, from the composition root).
void registerIn(FamilyViewRegistry& registry);
} // namespace ULXDViews
