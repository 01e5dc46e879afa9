#pragma once

#include "coordination/rules/RegionRules.h"

#include <QColor>
#include <QList>
#include <QString>
#include <optional>

struct ScanResult;

/// One terrestrial TV channel: its number and its edges (MHz). The country's
/// raster (the selected country rule's `tv`, channel 21 at 470 MHz, 8 MHz
/// wide without one) ends at 790 MHz: no channel starts there or above, and
/// no frequency from 790 MHz up lies in one. A raster whose width is 0 or
/// less, and a bound that is not a number, give no channel. Pure but for
/// reading the selected country and the interface language at each call.
struct TVChannel
{
    int number = 21;
    double centerMHz = 474.0;
    double startMHz = 470.0;
    double endMHz = 478.0; ///< excluded: a frequency on it lies in the next channel

    /// The levels of one channel over a sweep, dBm.
    struct Stats
    {
        double mean = 0.0; ///< of the RMS levels
        double max = -200.0;
        friend bool operator==(const Stats&, const Stats&) = default;
    };
    /// The occupancy word in the interface language and its colour.
    struct Verdict
    {
        QString text;
        QColor color;
    };

    static constexpr double kRasterEndMHz = 790.0;

    friend bool operator==(const TVChannel&, const TVChannel&) = default;

    /// The selected country's raster, or channel 21 at 470 MHz, 8 MHz wide.
    [[nodiscard]] static TVRaster raster();
    /// The channel that holds the frequency (a boundary belongs to the upper one).
    [[nodiscard]] static std::optional<TVChannel> at(double mhz);
    [[nodiscard]] static std::optional<TVChannel> at(double mhz, const TVRaster& raster);
    /// Every channel reaching into lo…hi that starts below hi and 790 MHz,
    /// ascending; from the channel holding lo (the first one when lo lies below).
    [[nodiscard]] static QList<TVChannel> all(double loMHz, double hiMHz);
    [[nodiscard]] static QList<TVChannel> all(double loMHz, double hiMHz, const TVRaster& raster);
    /// Mean RMS and highest peak of the sweep's points inside the channel;
    /// `peak` is aligned with the points (a peak hold), an index past its end
    /// takes the RMS level. Nothing without a step above 0, without RMS
    /// levels or without a point inside.
    [[nodiscard]] static std::optional<Stats> stats(const TVChannel& channel, const ScanResult& result,
                                                    const QList<double>& peak);
    /// "occupied" above −75 dBm, "weak signal" above −88, else (or not a number) "free".
    [[nodiscard]] static Verdict verdict(double dBm);
};
