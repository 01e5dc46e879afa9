#pragma once

class FamilyViewRegistry;

/// The Axient Digital family's views: its page, and what it shows on pages
/// that are not its own (its channel tiles on the hub's all-devices page).
namespace AxientViews {
/// Registers the family's views, its page among them (once, from the composition root).
void registerIn(FamilyViewRegistry& registry);
} // namespace AxientViews
