#pragma once

#include "foundation/kit/StripStyle.h"
#include "links/shure/psm1000/PSMChannel.h"

#include <QString>
#include <optional>

/// What a PSM 1000 channel strip says, from the channel's record: its
/// subtitle, alert, value lines and the help of its controls (a control
/// that cannot write says why instead). Texts in the current language.
namespace PSMStripTexts {

/// "<transmitter> CH<index>".
[[nodiscard]] QString subtitle(const QString& transmitterName, int index);
/// The channel's warnings as the strip's alert: red while RF is muted, else orange.
[[nodiscard]] std::optional<StripAlert> alert(const PSMChannel& channel);
/// The line under the frequency: TV channel and group/channel joined by
/// " · ", or a single space so the line keeps its height.
[[nodiscard]] QString subLine(const PSMChannel& channel, const PSMTVRaster& raster);
/// "-12 dB", "–" when not reported.
[[nodiscard]] QString inputLevel(const std::optional<int>& dB);
/// "Aux −10 dBV", "Line +4 dBu", another value as it is, "–" when not reported.
[[nodiscard]] QString lineLevel(const std::optional<int>& level);
/// "Mono", "Stereo", …, "–" when not reported.
[[nodiscard]] QString txMode(const std::optional<int>& mode);
/// "RF Normal", "RF –" when not reported.
[[nodiscard]] QString power(const std::optional<int>& mW);
/// "raw <L> / <R>".
[[nodiscard]] QString rawLine(const PSMChannel& channel);

/// What committing a typed input level sends: the value rounded (halves
/// away from zero); nothing when it equals the known level.
[[nodiscard]] std::optional<int> inputCommit(const std::optional<int>& level, double typed);

[[nodiscard]] QString stripHelp(bool readOnly);
[[nodiscard]] QString frequencyHelp(const std::optional<QString>& blockReason);
[[nodiscard]] QString inputHelp(const std::optional<QString>& blockReason);
[[nodiscard]] QString powerHelp(const std::optional<int>& mW, const std::optional<QString>& blockReason);
/// For a transmitter that refused an RF power change over the network.
[[nodiscard]] QString fixedPowerHelp(const std::optional<int>& mW);
[[nodiscard]] QString muteHelp(const std::optional<bool>& rfMute, const std::optional<QString>& blockReason);
/// The frequency-change notice and how to hide it.
[[nodiscard]] QString resyncHelp(const PSMFreqChange& change);

} // namespace PSMStripTexts
