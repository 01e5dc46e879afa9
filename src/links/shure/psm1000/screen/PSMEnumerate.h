#pragma once

#include <QString>
#include <QStringList>

/// Numbered names from one start text, for naming several transmitters or
/// channels at once: "IEM 1" gives "IEM 1", "IEM 2", …; "Mon" gives
/// "Mon 1", "Mon 2"; "Mix007" continues at 7 ("Mix7", "Mix8"). Each name
/// keeps at most 8 user-perceived characters by cutting the start, never the
/// number. Pure.
namespace PSMEnumerate {

inline constexpr int kMaxLength = 8;

/// `count` names (none for 0 or less). A trailing number outside the 64-bit
/// range, or numerals that are not ASCII digits, count as no number; the
/// series stops before a number would pass the 64-bit range.
[[nodiscard]] QStringList names(const QString& base, qint64 count);

} // namespace PSMEnumerate
