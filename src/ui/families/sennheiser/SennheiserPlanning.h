#pragma once

#include "foundation/families/OtherSystemKind.h"

#include <QList>
#include <QString>
#include <utility>

/// What the planning bar of the combined Sennheiser page counts and says:
/// the planned ("offline-") devices of the switched-on strip families, the
/// devices found on the network and not added yet, and when sorting by rack
/// makes sense. Read from the work session and the family registry at each
/// call; texts in the current language. GUI thread.
namespace SennheiserPlanning {

/// Digital 6000 and EW-DX, each only while switched on.
[[nodiscard]] QList<OtherSystemKind> kinds();
/// The work's planned devices of the family whose id starts with "offline-".
[[nodiscard]] int offlineCount(OtherSystemKind kind);
[[nodiscard]] int offlineTotal(const QList<OtherSystemKind>& kinds);
/// Per family in order, how many of its devices wait on the network.
[[nodiscard]] QList<std::pair<OtherSystemKind, int>> waiting(const QList<OtherSystemKind>& kinds);
[[nodiscard]] int waitingTotal(const QList<std::pair<OtherSystemKind, int>>& waiting);
/// Whether sorting by rack can run over these families (two receivers online).
[[nodiscard]] bool rackEnabled(const QList<OtherSystemKind>& kinds);
/// "2 offline devices".
[[nodiscard]] QString offlineText(int total);
/// The bind menu's label: "Bind to real devices…" or "● 3 waiting on the network".
[[nodiscard]] QString bindLabel(int waitingTotal);
/// A family's bind entry: "EW-DX: bind to real devices…" or "Digital 6000: 1 waiting on the network…".
[[nodiscard]] QString bindItem(OtherSystemKind kind, int waiting);

} // namespace SennheiserPlanning
