#pragma once

#include "foundation/kit/BatteryLevel.h"

#include <QRectF>
#include <QString>
#include <optional>

/// The geometry and texts of the small horizontal battery symbol, in points
/// from its top-left corner; everything follows from its height.
///
///     BatteryGlyph::layout(50, BatteryLevel::mid, 10).fill   // 1.5, 1.5, 9 × 7
struct BatteryGlyph
{
    double frameWidth = 0;            ///< room the symbol takes: 2.1·h + 3
    QRectF outline;                   ///< 2.1·h × h, corner radius 2.5, stroked 1 pt
    std::optional<QRectF> fill;       ///< the charge; a 1.5 pt sliver at 0 %
    std::optional<QRectF> unknownBar; ///< the grey dash instead of a fill
    QRectF terminal;                  ///< the knob right of the outline
    double outlineOpacity = 0.9;      ///< 0.5 for an unknown charge

    [[nodiscard]] static BatteryGlyph layout(std::optional<qint64> percent, BatteryLevel level,
                                             double height);

    /// "85 %", or "–" when absent or outside 0…100.
    [[nodiscard]] static QString percentText(std::optional<qint64> percent);
    /// "Battery 85 % · 3 h 10 min" in the current language; the number is
    /// written even outside 0…100.
    [[nodiscard]] static QString tooltip(std::optional<qint64> percent,
                                         const std::optional<QString>& runtime);
};
