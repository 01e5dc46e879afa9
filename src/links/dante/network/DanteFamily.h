#pragma once

class FamilyRegistry;

/// The Dante family in the application's family registry.
namespace DanteFamily {

/// Registers the family's descriptor and its shared manager.
void registerIn(FamilyRegistry& registry);

} // namespace DanteFamily
