#pragma once

#include <QList>
#include <QString>
#include <optional>

/// The rules of a drawn thermometer and of every temperature shown against
/// a warning limit: the colour class, the scale, the bulb label, the pulse
/// and the hover text. Pure functions.
namespace ThermometerScale {

/// No value; below the limit − 10; from the limit − 10; from the limit.
enum class Heat { none, ok, warm, hot };
[[nodiscard]] Heat heat(std::optional<double> celsius, double warnAt);

/// A value that can be shown: present and finite.
[[nodiscard]] std::optional<double> usable(std::optional<double> celsius);

/// The top of the scale: max(40, limit + 15), never above kMaxTop, so an
/// absurd limit from a device cannot make the scale unbounded.
inline constexpr double kMaxTop = 200;
[[nodiscard]] double top(double warnAt);
/// Where t lies on a scale of that top, 0…1 (0 for zero or negative).
[[nodiscard]] double ratio(double celsius, double top);
/// The tick values (multiples of 10 from 10 up to, not including, the top).
[[nodiscard]] QList<int> ticks(double top);
[[nodiscard]] inline bool longTick(int value)
{
    return value % 20 == 0;
}

/// The value rounded half away from zero to a whole number ("-5" with the
/// ASCII minus), or "–" without a value.
[[nodiscard]] QString bulbLabel(std::optional<double> celsius);
/// Rounded half away from zero to one decimal.
[[nodiscard]] double tenths(double celsius);
/// Fill opacity at time t (seconds): 0.65 + 0.35 × cos(2.4 t).
[[nodiscard]] double pulse(double seconds);

/// The thermometer's own hover text, in the current language.
[[nodiscard]] QString tipText(std::optional<double> celsius, double warnAt);
/// The tip turns into a warning bubble from the limit − 10.
[[nodiscard]] bool tipWarns(std::optional<double> celsius, double warnAt);

} // namespace ThermometerScale
