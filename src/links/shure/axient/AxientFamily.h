#pragma once

class FamilyRegistry;

/// The Axient Digital family in the application's family registry.
namespace AxientFamily {

/// Registers the family's descriptor and its shared manager.
void registerIn(FamilyRegistry& registry);

} // namespace AxientFamily
