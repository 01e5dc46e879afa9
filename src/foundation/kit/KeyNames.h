#pragma once

#include <QString>

/// The names of modifier keys as the desktop writes them in shortcut texts
/// ("Alt", "Shift"), for tips that mention a key.
namespace KeyNames {
[[nodiscard]] QString alt();
[[nodiscard]] QString shift();
[[nodiscard]] QString control();
} // namespace KeyNames
