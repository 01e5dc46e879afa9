#pragma once

#include <QString>
#include <functional>

class QFrame;
class QWidget;

/// A panel in a popup frame by its anchor: closed by a click outside and deleted when closed, a scaled
/// root that fits the screen, placed by PopoverPlacement.
namespace PopupPanel {

/// Shows the frame (object name `name`) around what `make` builds in it; `make` is handed how to close the
/// frame. centred: centred under the anchor, else at its leading edge.
QFrame* show(QWidget* anchor, const QString& name,
             const std::function<QWidget*(std::function<void()> close, QWidget* frame)>& make, bool centred);

} // namespace PopupPanel
