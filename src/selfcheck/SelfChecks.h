#pragma once

#include "selfcheck/SelfCheckFamilies.h"

class SelfCheckTable;

/// The self-check harnesses built so far.
namespace SelfChecks {

/// Registers every built harness in the table, each under its own switch,
/// but those that give the work's commands, which are bound where they are
/// registered (app/: the session check).
void registerAll(SelfCheckTable& table, const SelfCheckFamilies& families);

} // namespace SelfChecks
