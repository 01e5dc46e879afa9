#pragma once

#include "foundation/families/OtherSystemKind.h"

/// The viewer count of a device family other than Zadezavu, as a tile
/// section or page takes part in it: each family's manager owns its count
/// and runs its own first and last actions (start or wake its loop, stop or
/// idle it). A family that is switched off or offline counts the viewer but
/// starts nothing. Reached through the family's viewers role in the family
/// registry; a family without one counts nothing. GUI thread.
///
///     FamilyViewers::start(kind);  // a section appeared
///     FamilyViewers::stop(kind);   // it went
namespace FamilyViewers {

void start(OtherSystemKind kind);
/// One viewer less (never below 0); the family's stop runs whenever none is
/// left, also for a stop without a start.
void stop(OtherSystemKind kind);
/// The family's current count (0 without a manager).
[[nodiscard]] int count(OtherSystemKind kind);

} // namespace FamilyViewers
