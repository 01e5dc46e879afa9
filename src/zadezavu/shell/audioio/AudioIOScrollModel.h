#pragma once

#include <QHash>
#include <QPointF>
#include <QSizeF>
#include <QUuid>
#include <optional>

/// The arithmetic of the audio I/O page's scrolling frame, without widgets:
/// where a sticky section header sits, where a remembered position lands,
/// and the positions remembered per station tab.
namespace AudioIOScrollModel {

/// The content column's margin inside the scroll area, in points.
inline constexpr double kPadding = 20;

/// How far down a section header moves: 0 while the section's top is in
/// view, then with the scroll so it stays on the visible top edge, at most
/// until its bottom meets the section's bottom. scrollY is the vertical
/// offset, top the section's top in the content column (inside the padding).
[[nodiscard]] double stickyOffset(double scrollY, double top, double height, double headerHeight,
                                  double padding = kPadding);

/// Where a remembered position scrolls to: clamped to what the content
/// allows now; nothing for no position or (0, 0).
[[nodiscard]] std::optional<QPointF> restoreTarget(const std::optional<QPointF>& saved, const QSizeF& content,
                                                   const QSizeF& viewport);

} // namespace AudioIOScrollModel

/// The scroll position of the audio I/O page per station tab (the store's
/// id), in memory only: empty at launch, written when the page goes, never
/// pruned. GUI thread.
namespace AudioIOScrollMemory {
[[nodiscard]] QHash<QUuid, QPointF>& offsets();
[[nodiscard]] std::optional<QPointF> offset(const QUuid& storeId);
void remember(const QUuid& storeId, QPointF offset);
} // namespace AudioIOScrollMemory
