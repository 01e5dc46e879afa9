#pragma once

#include <QString>

class QLabel;
class QWidget;

/// The title line of a device row's popover, which names the device: the
/// popover grows with it up to kWidestPt points, and a longer one (a peer
/// may send a name of any length) is cut at its end with "…". Plain text;
/// the font is the caller's. GUI thread.
namespace PopoverTitle {

inline constexpr double kWidestPt = 320;

[[nodiscard]] QLabel* make(const QString& text, QWidget* popover);

} // namespace PopoverTitle
