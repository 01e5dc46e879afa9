#pragma once

#include "foundation/families/OtherSystemKind.h"

#include <QList>
#include <QString>
#include <memory>

class StationRead;
struct ReadTab;

/// The status colour of a count, as the platform's named colours.
enum class SystemCountColor : quint8 { secondary, purple, green, orange, red };

/// How many devices of one system the application holds.
struct SystemCount
{
    int total = 0;   ///< held and not planned (Zadezavu: live tabs)
    int online = 0;  ///< of `total`, how many count as online by the family's rule
    int planned = 0; ///< planned devices (keys "offline-…"), listed or only in the work's plan

    /// The one-line summary in the current language, for example
    /// "2 / 3 connected · 1 offline devices", "No devices added", or while
    /// none is connected in the first 15 s after the start
    /// "connecting… (3 devices)". `sinceStartMs`: time since the start.
    [[nodiscard]] QString text(qint64 sinceStartMs) const;
    /// The same with the time since SystemCounts::noteStart().
    [[nodiscard]] QString text() const;
    /// The status colour, with the same grace after the start.
    [[nodiscard]] SystemCountColor color(qint64 sinceStartMs) const;
    [[nodiscard]] SystemCountColor color() const;

    friend bool operator==(const SystemCount&, const SystemCount&) = default;
};

namespace SystemCounts {

/// The counts of one family, from its devices (FamilyDevicesRole: a device
/// is planned when its binding id starts with "offline-", online by its
/// descriptor's countsOnline()) and the work's planned devices. GUI thread.
[[nodiscard]] SystemCount of(OtherSystemKind kind);

/// The base stations of `listed` (the sidebar's tabs): live tabs as total,
/// the connected ones among them as online; offline stations not at all.
[[nodiscard]] SystemCount zadezavu(const QList<ReadTab>& listed);

/// The application's start, for the first seconds of SystemCount::text
/// (read from Clock::shared()). Never noted: long ago.
void noteStart();
[[nodiscard]] qint64 sinceStartMs();

} // namespace SystemCounts
