#pragma once

class FamilyRegistry;
class StationManager;

/// The application's shared parts that know no widgets, wired as the
/// application runs them. The composition root calls compose(); the test
/// kits call the parts they stand on instead of copying their wiring.
/// GUI thread.
namespace AppCore {

/// Notes the start for the device counts, registers every family in
/// `registry`, routes the links' plan writes into the work session and has
/// the families list the work's planned devices from the start. Once, at
/// start-up, after the settings were moved over.
void compose(FamilyRegistry& registry);

/// The links' plan writes (PlanWrites) land in SessionManager::shared(): a
/// planned name or frequency in the plan, a write to a device as the plan's
/// note of it. PlanWrites::setWriter({}) takes it back.
void wirePlanWrites();

/// The device memory's pairing watch follows the open station tabs: it
/// watches every tab's store now and whenever a tab is added or removed.
void watchPairings(StationManager& tabs);

} // namespace AppCore
