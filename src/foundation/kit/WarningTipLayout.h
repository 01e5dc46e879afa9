#pragma once

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <optional>

/// Sizes and placement of the hover warning bubble, in points, screen
/// coordinates with y growing downwards.
namespace WarningTipLayout {

inline constexpr double kFontPt = 12;
inline constexpr double kMaxColumn = 340;
inline constexpr double kPadX = 10;
inline constexpr double kPadY = 7;
inline constexpr qint64 kShowDelayMs = 400;

/// The text column: the widest line rounded up to a whole point, plus 2,
/// at most 340 (longer lines wrap).
[[nodiscard]] double columnWidth(const QList<double>& lineWidths);

struct Screen
{
    QRectF frame;
    QRectF visible; ///< without panels and docks
};

/// Top-left corner of a w × h bubble for the pointer p: 14 pt right of and
/// 22 pt below the pointer, kept 4 pt inside the visible area of the
/// pointer's screen (the main screen when none holds it), flipped above the
/// pointer (bottom 16 pt above it) when it would leave the bottom.
[[nodiscard]] QPointF place(QPointF p, QSizeF size, const QList<Screen>& screens,
                            std::optional<Screen> mainScreen);

} // namespace WarningTipLayout
