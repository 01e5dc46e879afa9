#pragma once

#include <QString>

/// Number texts every Shure link shows the same way.
namespace ShureFormat {

/// kHz as MHz with exactly three decimals ("%.3f"), a decimal comma in
/// Estonian: 630125 → "630.125" / "630,125".
[[nodiscard]] QString mhz(qint64 kHz);

} // namespace ShureFormat
