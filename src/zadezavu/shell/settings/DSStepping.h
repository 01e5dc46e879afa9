#pragma once

#include <QString>
#include <Qt>
#include <optional>

/// The new value of a stepped number control of the device-settings blocks:
/// rounded to the step (halves away from zero; a step of 0 or less counts
/// as 1), then clamped to the range. An arrow that would not change the
/// value gives nothing. Pure; texts in the current language.
namespace DSStepping {

struct Range
{
    double lower = 0;
    double upper = 0;
};

/// Rounded to the step, then clamped.
[[nodiscard]] double snap(double value, const Range& range, double step);
/// A typed entry: relative adds to the value (0 when unknown).
[[nodiscard]] double typed(std::optional<double> value, double entered, bool relative, const Range& range,
                           double step);
/// An arrow click (direction +1 or −1; shift: ten steps) from the value, or
/// from the lower bound when unknown; nothing when it would not change.
[[nodiscard]] std::optional<double> arrow(std::optional<double> value, double direction, bool shift,
                                          const Range& range, double step);
/// The desktop's own name of a modifier key ("Shift", "Alt"), for texts
/// that name the key.
[[nodiscard]] QString keyName(Qt::KeyboardModifier modifier);
/// "Gain: one step up (Shift = 10 steps)".
[[nodiscard]] QString upTip(const QString& name);
[[nodiscard]] QString downTip(const QString& name);
/// text + " – can’t be changed: " + reason while read-only, else text.
[[nodiscard]] QString lockTip(const QString& text, const std::optional<QString>& readOnlyReason);
/// "Can’t change: " + reason.
[[nodiscard]] QString lockLine(const QString& reason);

} // namespace DSStepping
