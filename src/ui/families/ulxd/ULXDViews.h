#pragma once

class FamilyViewRegistry;

/// What the ULX-D family shows on pages that are not its own: its tiles on
/// the hub's all-devices page.
namespace ULXDViews {
void registerIn(FamilyViewRegistry& registry);
} // namespace ULXDViews
