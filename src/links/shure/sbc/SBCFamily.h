#pragma once

class FamilyRegistry;

/// The Shure chargers family in the application's family registry.
namespace SBCFamily {

/// Registers the family's descriptor and its shared manager.
void registerIn(FamilyRegistry& registry);

} // namespace SBCFamily
