#pragma once

#include <QString>

class QWidget;

/// Where a widget lies below another, step by step: each step the class, the
/// object name and the place among the siblings of both that are not hidden
/// ("QScrollArea#channels@0"). A tree made anew in the same state has its
/// widgets at the same paths, so what stood at a place in the old tree is
/// found at that place in the new one. GUI thread.
namespace WidgetPath {

/// The path of `widget` below `top` (empty for `top` itself).
[[nodiscard]] QString of(const QWidget* widget, const QWidget* top);

/// The widget at `path` below `top`, or null; windows of their own and
/// widgets hidden on purpose are no part of the tree.
[[nodiscard]] QWidget* find(QWidget* top, const QString& path);

/// Hidden on purpose, not merely not shown yet (a row waiting for its
/// deferred delete is hidden so): such widgets are no part of a tree's shape.
[[nodiscard]] bool hiddenOnPurpose(const QWidget* widget);

} // namespace WidgetPath
