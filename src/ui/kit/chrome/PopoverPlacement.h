#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

/// Where a popover opens by its anchor so that it stays on screen: below
/// the anchor, or above it when there is no room below (and more above);
/// then moved inside the screen's available area, never past its top-left.
namespace PopoverPlacement {

/// anchor: the anchor's global rectangle; centred: centred under the
/// anchor, else aligned to its leading edge.
[[nodiscard]] QPoint place(const QRect& anchor, const QSize& size, const QRect& available, bool centred);
/// Moves the popover to its place by the anchor on the anchor's screen.
void moveBy(QWidget* popover, const QWidget* anchor, bool centred);
/// Fits the popover to its content, places and shows it; once its scaled
/// root has settled (the next turn) fits and places it again.
void show(QWidget* popover, const QWidget* anchor, bool centred);
/// The shown popup around content takes content's new size on the next turn:
/// after a scale or language change the texts inside take their new fonts
/// only after the change's own turn.
void refitAround(QWidget* content);

} // namespace PopoverPlacement
