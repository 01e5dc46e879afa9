#pragma once

class FamilyRegistry;

/// The EW-DX family in the application's family registry.
namespace EWDXFamily {

/// Registers the family's descriptor and its shared manager.
void registerIn(FamilyRegistry& registry);

} // namespace EWDXFamily
