#pragma once

#include "zadezavu/shell/status/StationStatus.h"

#include <QColor>

class StationRead;

/// Colours of the main window's station marks.
namespace ShellColors {

/// An offline station's colour from its colour name (purple unless green, orange or pink).
[[nodiscard]] QColor offline(const StationRead& store);
[[nodiscard]] QColor offlineNamed(const QString& colorName);
/// Purple, green or red.
[[nodiscard]] QColor dot(StationStatus::DotColor color);
/// Green, yellow, orange, red or grey for the five display kinds.
[[nodiscard]] QColor statusKind(StationStatus::Kind kind);

} // namespace ShellColors
