#pragma once

class FamilyRegistry;

/// The PSM 1000 family in the application's family registry.
namespace PSM1000Family {

/// Registers the family's descriptor and its shared manager.
void registerIn(FamilyRegistry& registry);

} // namespace PSM1000Family
