#pragma once

class FamilyViewRegistry;
struct ShellSlots;

/// The ULX-D family's views: its page, and what it shows on pages that are
/// not its own (its tiles on the hub's all-devices page).
namespace ULXDViews {
void registerIn(FamilyViewRegistry& registry);
/// Fills the family's page slot with the ULX-D page.
void installPage(ShellSlots& slots);
} // namespace ULXDViews
