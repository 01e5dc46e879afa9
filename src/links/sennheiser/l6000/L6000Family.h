#pragma once

class FamilyRegistry;

/// The L 6000 family in the application's family registry.
namespace L6000Family {

/// Registers the family's descriptor and its shared manager.
void registerIn(FamilyRegistry& registry);

} // namespace L6000Family
