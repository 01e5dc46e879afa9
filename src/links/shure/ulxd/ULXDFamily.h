#pragma once

class FamilyRegistry;

/// The ULX-D family in the application's family registry.
namespace ULXDFamily {

/// Registers the family's descriptor and its shared manager.
void registerIn(FamilyRegistry& registry);

} // namespace ULXDFamily
