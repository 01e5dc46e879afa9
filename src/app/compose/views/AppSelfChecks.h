#pragma once

#include "selfcheck/session/SessionCheck.h"

class SelfCheckTable;
class StationManager;

/// The self-checks the application is built with.
namespace AppSelfChecks {

/// Registers every built harness in the table with the families the
/// checks work with; the other switches stay in it as not available.
void registerAll(SelfCheckTable& table);

/// The session check's work over the manager's tabs (not owned; it
/// outlives the check, which stops with its tabs).
[[nodiscard]] SessionCheck::Work sessionWork(StationManager& manager);

} // namespace AppSelfChecks
