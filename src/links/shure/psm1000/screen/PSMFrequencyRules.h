#pragma once

#include "links/shure/psm1000/PSMChannel.h"

#include <QString>
#include <functional>
#include <optional>

/// The frequency sheet's reading of a typed frequency and the line under
/// its field. Plain functions; texts in the current language.
namespace PSMFrequencyRules {

/// Why the channel may not go to a frequency (kHz); none when it may. An
/// empty function: the channel is not known, so only range and raster count.
using Problem = std::function<std::optional<QString>(int kHz)>;

/// The typed text as MHz: commas read as points, blanks and tabs trimmed
/// (line ends are not); none for anything but a finite number.
[[nodiscard]] std::optional<double> readMHz(const QString& text);
/// The typed frequency to send: whole kHz from 470000 to 960000 on the
/// 25 kHz raster that `problem` does not refuse; none otherwise.
[[nodiscard]] std::optional<int> parsedKHz(const QString& text, const Problem& problem);
/// "606,500 MHz · TV 38" for a frequency to send; else the channel's
/// reason for a number it refuses; else the hint.
[[nodiscard]] QString previewText(const QString& text, const Problem& problem, const PSMTVRaster& raster);
/// "Enter a frequency in MHz (470–960, step 0.025)".
[[nodiscard]] QString hint();
/// The field's text for a frequency: "%.3f" MHz with a point in both languages.
[[nodiscard]] QString fieldText(int kHz);

} // namespace PSMFrequencyRules
