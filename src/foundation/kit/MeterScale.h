#pragma once

#include <array>

/// Where a level in dBFS sits along a meter, and the colour class it takes.
/// Shared by every meter of the Zadezavu pages so their bars agree.
namespace MeterScale {

/// The tick marks of every meter scale in dBFS, top to bottom.
inline constexpr std::array<double, 9> kTicks{0, -3, -6, -12, -18, -30, -42, -66, -90};

/// 0…1 along the meter, linear between the calibration points from 0 dB
/// (1.0) down to -120 dB (0.0); 1 at and above 0 dB; 0 below -120 dB and
/// for a value that is not finite.
[[nodiscard]] double position(double dbfs);

enum class LevelColor { green, yellow, red };
/// Red from -3 dBFS up, yellow from -12 up to below -3, green below -12
/// (and for a value that is not finite).
[[nodiscard]] LevelColor levelColor(double dbfs);

} // namespace MeterScale
