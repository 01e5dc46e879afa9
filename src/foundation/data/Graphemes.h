#pragma once

#include <QString>
#include <climits>

/// Characters as the user sees them (grapheme clusters), not code units:
/// an accented letter typed as two code points counts once.
namespace Graphemes {

/// How many the text holds, counting no further than `atMost`.
[[nodiscard]] int count(const QString& text, int atMost = INT_MAX);

} // namespace Graphemes
