#pragma once

#include "zadezavu/records/Antenna.h"

#include <QString>
#include <optional>

/// The frequency scan page's antenna and scanner row without its widgets:
/// the facts an antenna's segment and the scan switch follow, the
/// overload button's target, and every tooltip. IDs are shown upper-case.
namespace ScanToolbarTexts {

inline constexpr double kRefLevelMin = -15;
inline constexpr double kRefLevelMax = 15;
inline constexpr double kSweepTimeMin = 2;
inline constexpr double kSweepTimeMax = 60;

/// A record whose state is none of "Unconnected", "Error" and "?".
[[nodiscard]] bool connected(const std::optional<Antenna>& antenna);
/// One of its bindings is "Scan" (the segment's orange).
[[nodiscard]] bool anyBindingScans(const std::optional<Antenna>& antenna);

[[nodiscard]] QString segmentTip(const QString& id, bool connected, bool scanning, bool selected);
/// The switch's tooltip while the station may be written.
[[nodiscard]] QString scanToggleTip(const QString& id, const std::optional<Antenna>& antenna);
/// A level or time as the scanner row and its CSV show it: cut towards zero
/// to a whole number; "0" for NaN and infinities, and the number's own form
/// for one beyond any whole number (a station may report anything).
[[nodiscard]] QString wholeText(double value);
[[nodiscard]] QString refLevelLabel(double dBm);
[[nodiscard]] QString refLevelTip(double dBm);
[[nodiscard]] QString sweepTimeLabel(double seconds);
[[nodiscard]] QString sweepTimeTip(double seconds);
[[nodiscard]] QString rbwTip(const QString& rbw);
/// min(refLevel + 5, 15) while the scanner reports an overload below 15 dBm.
[[nodiscard]] std::optional<double> overloadTarget(const QString& state, double refLevel);
[[nodiscard]] QString overloadText(double target);
[[nodiscard]] QString overloadTip(double refLevel, double target);
[[nodiscard]] QString resetTip();
[[nodiscard]] QString saveCSVTip(bool hasSweep);

} // namespace ScanToolbarTexts
