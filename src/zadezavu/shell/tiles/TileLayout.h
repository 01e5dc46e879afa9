#pragma once

#include <QtGlobal>

class AppSettings;

/// The one source of a Zadezavu device tile's size: every grid of such
/// tiles, the settings preview included, frames all its tiles to width() ×
/// height(), worked out from the tile switches alone (never from a device),
/// so the grid stays even. A tile is a square of the base side until its
/// content no longer fits; it grows sideways only for the parameter column.
/// Every table is indexed by the size clamped to 0…2 (7 reads as 2, −1 as 0).
/// Cheap to make and ask: no allocation, the settings are read on each call.
///
///     TileLayout(1, settings).width()   // 215, or 351 with a parameter row on
class TileLayout
{
public:
    TileLayout(qint64 size, const AppSettings& settings)
        : m_index(indexOf(size))
        , m_s(&settings)
    {
    }

    /// The size clamped to 0…2.
    [[nodiscard]] static int indexOf(qint64 size) { return size < 0 ? 0 : (size > 2 ? 2 : int(size)); }
    [[nodiscard]] int index() const { return m_index; }
    [[nodiscard]] bool large() const { return m_index == 2; }

    /// How many of the five MIC and the four IEM row switches are on.
    [[nodiscard]] int micParamRows() const;
    [[nodiscard]] int iemParamRows() const;
    /// Any parameter row or the capsule line is on: the tile gets its
    /// parameter column.
    [[nodiscard]] bool hasParams() const;
    [[nodiscard]] double paramHeight() const;
    [[nodiscard]] double width() const;
    [[nodiscard]] double height() const;

    // The size tables of a tile (points).
    [[nodiscard]] double baseSide() const { return kBase[m_index]; }
    /// The width the parameter column takes (its share of the width less 10).
    [[nodiscard]] double paramColumnWidth() const { return kParamExtra[m_index] - 10; }
    [[nodiscard]] double meterHeight() const { return kMeter[m_index]; }
    [[nodiscard]] double batteryIconSize() const { return kBatteryIcon[m_index]; }
    /// The signal block's font size (also its line unit).
    [[nodiscard]] double signalFont() const { return kSignal[m_index]; }
    [[nodiscard]] double paramRowHeight() const { return large() ? 15 : 14; }
    [[nodiscard]] double paramHeaderHeight() const { return large() ? 14 : 13; }
    [[nodiscard]] double paramTextSize() const { return large() ? 11 : 10; }
    [[nodiscard]] double paramHeaderTextSize() const { return large() ? 10 : 9; }
    [[nodiscard]] double paramPhonesIconSize() const { return large() ? 11 : 10; }

private:
    [[nodiscard]] double contentHeight() const;

    static constexpr double kBase[3] = {170, 215, 275};
    static constexpr double kParamExtra[3] = {122, 136, 152};
    static constexpr double kNameBig[3] = {26, 30, 40};
    static constexpr double kNameSmall[3] = {18, 21, 25};
    static constexpr double kMeter[3] = {46, 64, 86};
    static constexpr double kBatteryLine[3] = {18, 22, 28};
    static constexpr double kSignal[3] = {10, 12, 14};
    static constexpr double kBatteryIcon[3] = {13, 16, 19};

    int m_index;
    const AppSettings* m_s;
};
