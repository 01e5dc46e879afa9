#pragma once

#include <QString>

class QAction;
class QMenu;

/// A menu entry drawn in red for what cannot simply be undone ("Remove
/// pairing…"): it highlights under the pointer like the menu's other entries
/// and triggers its action on a click or on Return.
namespace DestructiveMenuEntry {
/// Appends the entry; connect to the returned action's triggered().
QAction* add(QMenu& menu, const QString& text);
} // namespace DestructiveMenuEntry
