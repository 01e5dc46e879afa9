#pragma once

class FamilyViewRegistry;

/// What the application's device families show on other pages.
namespace AppFamilyViews {

/// Registers every family's views (the UI half of the family registry),
/// once at start-up before the first page is built; the UI test mains do
/// the same.
void registerAll(FamilyViewRegistry& registry);

} // namespace AppFamilyViews
