#pragma once

#include <QString>
#include <optional>

/// The window-layout self-check, as far as other code needs to know of it.
namespace LayoutCheck {

/// Its output folder, from "TELLARION_LAYOUT_CHECK"; nothing in normal use
/// (unset or empty).
[[nodiscard]] std::optional<QString> outputDir();

} // namespace LayoutCheck
