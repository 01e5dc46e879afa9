#pragma once

#include <QString>
#include <optional>

/// Number texts every Shure link shows the same way.
namespace ShureFormat {

/// kHz as MHz with exactly three decimals ("%.3f"), a decimal comma in
/// Estonian: 630125 → "630.125" / "630,125".
[[nodiscard]] QString mhz(qint64 kHz);

/// A battery's run time in minutes as hours and minutes ("%d:%02d": 125 →
/// "2:05"); none for a negative value (one of the devices' special codes).
[[nodiscard]] std::optional<QString> hoursMinutes(qint64 minutes);

} // namespace ShureFormat
