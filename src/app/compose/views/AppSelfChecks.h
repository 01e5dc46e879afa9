#pragma once

class SelfCheckTable;

/// The self-checks the application is built with.
namespace AppSelfChecks {

/// Registers every built harness in the table with the families the
/// checks work with; the other switches stay in it as not available.
void registerAll(SelfCheckTable& table);

} // namespace AppSelfChecks
