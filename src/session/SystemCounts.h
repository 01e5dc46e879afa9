#pragma once

#include "foundation/families/OtherSystemKind.h"

#include <QString>

/// How many devices of one family the application knows.
struct SystemCount
{
    int total = 0;   ///< listed by the family's link, planned ones included
    int online = 0;  ///< reachable now
    int planned = 0; ///< planned devices (ids "offline-…"), listed or only in the work's plan

    /// The one-line summary in the current language, for example
    /// "2 / 3 connected · 1 offline devices", "No devices added", or while
    /// none is connected in the first 15 s after the start
    /// "connecting… (3 devices)". `sinceStartMs`: time since the start.
    [[nodiscard]] QString text(qint64 sinceStartMs) const;
    /// The same with the time since SystemCounts::noteStart().
    [[nodiscard]] QString text() const;

    friend bool operator==(const SystemCount&, const SystemCount&) = default;
};

namespace SystemCounts {

/// The counts of one family, from its devices (FamilyDevicesRole) and the
/// work's planned devices. GUI thread.
[[nodiscard]] SystemCount of(OtherSystemKind kind);

/// The application's start, for the first seconds of SystemCount::text
/// (read from Clock::shared()). Never noted: long ago.
void noteStart();
[[nodiscard]] qint64 sinceStartMs();

} // namespace SystemCounts
