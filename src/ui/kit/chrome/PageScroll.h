#pragma once

class QScrollArea;
class QWidget;

/// A page taller than the detail column at small windows (or large
/// interface scales) scrolls up and down inside its own frameless area; its
/// width follows the column.
namespace PageScroll {
[[nodiscard]] QScrollArea* vertical(QWidget* page, QWidget* parent);
} // namespace PageScroll
