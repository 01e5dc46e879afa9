#pragma once

class FamilyRegistry;

/// The Digital 6000 family in the application's family registry.
namespace D6000Family {

/// Registers the family's descriptor and its shared manager.
void registerIn(FamilyRegistry& registry);

} // namespace D6000Family
