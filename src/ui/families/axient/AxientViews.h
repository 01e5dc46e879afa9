#pragma once

class FamilyViewRegistry;
struct ShellSlots;

/// The Axient Digital family's views: its page, and what it shows on pages
/// that are not its own (its channel tiles on the hub's all-devices page).
namespace AxientViews {
/// Registers the family's views (once, from the composition root).
void registerIn(FamilyViewRegistry& registry);
/// Fills the family's page slot with the Axient page.
void installPage(ShellSlots& slots);
} // namespace AxientViews
