#pragma once

#include "foundation/families/OtherSystemKind.h"

/// How many devices of one family the application knows.
struct SystemCount
{
    int total = 0;   ///< listed by the family's link, planned ones included
    int online = 0;  ///< reachable now
    int planned = 0; ///< planned devices (ids "offline-…"), listed or only in the work's plan

    friend bool operator==(const SystemCount&, const SystemCount&) = default;
};

namespace SystemCounts {

/// The counts of one family, from its link (CoordInputBuilder::link) and the
/// work's planned devices. GUI thread.
[[nodiscard]] SystemCount of(OtherSystemKind kind);

} // namespace SystemCounts
