#pragma once

#include "selfcheck/SelfCheckFamilies.h"

class SelfCheckTable;

/// The self-check harnesses built so far.
namespace SelfChecks {

/// Registers every built harness in the table, each under its own switch.
void registerAll(SelfCheckTable& table, const SelfCheckFamilies& families);

} // namespace SelfChecks
