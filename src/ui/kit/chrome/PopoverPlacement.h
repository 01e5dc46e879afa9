#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

/// Where a popover opens by its anchor so that nothing of it is cut: below
/// the anchor, or above it when there is no room below (and more above);
/// then moved along that edge inside the room it has, never past the
/// room's top-left. The room is the anchor's window within the screen's
/// available area: a popover is read over the window it belongs to, and a
/// window that fills its screen cuts whatever passes its edge.
namespace PopoverPlacement {

/// anchor: the anchor's global rectangle; centred: centred under the
/// anchor, else aligned to its leading edge.
[[nodiscard]] QPoint place(const QRect& anchor, const QSize& size, const QRect& available, bool centred);
/// The room a popover of `anchor` has (global): the anchor's window within
/// the available area of the screen under the anchor; invalid when there
/// is neither.
[[nodiscard]] QRect room(const QWidget* anchor);
/// The room for a popover of `size`: room(anchor) when it holds that size,
/// else the screen's available area (a window smaller than its popover
/// cannot hold it, and the screen then keeps all of it in sight).
[[nodiscard]] QRect room(const QWidget* anchor, const QSize& size);
/// Moves the popover to its place by the anchor within room(anchor, its size).
void moveBy(QWidget* popover, const QWidget* anchor, bool centred);
/// Beside the anchor instead, centred on its height: on its trailing side,
/// or on its leading side when only that side has room; then moved up or
/// down along that edge inside the room.
[[nodiscard]] QPoint placeBeside(const QRect& anchor, const QSize& size, const QRect& available);
/// Moves the popover to its place beside the anchor within room(anchor, its size).
void moveBeside(QWidget* popover, const QWidget* anchor);
/// Whether show() fits the popover to its content or keeps the size it was given.
enum class Size : quint8 { content, kept };
/// Fits the popover to its content (or keeps its size), places and shows
/// it; once its scaled root has settled (the next turn) fits and places it
/// again for the size it has then. The popover keeps its anchor for
/// refitAround().
void show(QWidget* popover, const QWidget* anchor, bool centred, Size size = Size::content);
/// The shown popup around content takes content's new size on the next turn
/// and, when it was shown by show(), its place by its anchor for that size:
/// after a scale or language change the texts inside take their new fonts
/// only after the change's own turn.
void refitAround(QWidget* content);

} // namespace PopoverPlacement
