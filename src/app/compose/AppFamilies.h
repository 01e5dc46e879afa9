#pragma once

class FamilyRegistry;

/// The device families the application is built with.
namespace AppFamilies {

/// Registers every family (descriptor and shared object) in the registry,
/// once at start-up; the test mains do the same.
void registerAll(FamilyRegistry& registry);

} // namespace AppFamilies
