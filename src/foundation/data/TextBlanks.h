#pragma once

#include <QString>

/// Blanks at the ends of a text someone typed or a peer sent. Line breaks
/// are never blanks here: a field or a device that keeps them sees them.
/// Pure functions, any thread.
namespace TextBlanks {

/// Without the spaces and tabs at both ends.
[[nodiscard]] QString spacesAndTabsTrimmed(const QString& text);
/// Without the blanks at both ends: spaces, tabs and the other space
/// separators (a no-break space, …).
[[nodiscard]] QString blanksTrimmed(const QString& text);

} // namespace TextBlanks
