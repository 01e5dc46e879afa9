#pragma once

#include "foundation/params/NumberEntryLogic.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

/// Texts and tick positions of a fader from its range and unit: dB-style
/// values ("-12 dB"), balance values ("L 5", "C", "R 5") and plain numbers.
/// A balance range has no unit, a negative lower bound and an upper bound of
/// minus the lower one (e.g. −50…50). Pure functions, any thread.
namespace FaderStyle {

using Formatter = std::function<QString(double)>;

[[nodiscard]] bool isBalanceRange(double lower, double upper, const QString& unit);
/// The read-out text: balanceText for a balance range, else the number with
/// the unit after a space (no unit: the number alone).
[[nodiscard]] Formatter format(double lower, double upper, const QString& unit);
/// A tick label: "L"/"C"/"R" for a balance range, else the number.
[[nodiscard]] Formatter tickLabel(double lower, double upper, const QString& unit);
/// Tick values in increasing order; −6/−10…42 is [lower, 0, 12, 24, 42],
/// otherwise multiples of 12 (span ≤ 80) or 24.
[[nodiscard]] QList<double> ticks(double lower, double upper, const QString& unit);
/// "C" for |v| below 0.5, else "L n" or "R n" with n = |v| rounded.
[[nodiscard]] QString balanceText(double v);

} // namespace FaderStyle

/// Where things are on a fader track, in pixels, and the values a pointer
/// gives. The knob centre runs from knob/2 to width − knob/2.
struct FaderGeometry
{
    double lower = 0;
    double upper = 1;
    double knob = 16; ///< knob diameter

    /// Knob centre of v (limited to the range) on a track width wide.
    [[nodiscard]] double x(double v, double width) const;
    /// The value under pointer x (the knob centre follows the pointer),
    /// snapped to step and limited.
    [[nodiscard]] double valueAt(double pointerX, double width, double step) const;
    /// The fine-mode value: a tenth of the normal speed from startValue.
    [[nodiscard]] double fineValue(double startValue, double translationX, double width, double step) const;
    /// raw snapped to step (when above 0, halves away from zero) and limited.
    [[nodiscard]] double snapped(double raw, double step) const;
};

/// The reader of a fader's typed entry: balance words everywhere; on a
/// dB-like fader (its lowest value reads "dB", "mute", "off" or "∞") mute
/// words give the lowest value.
[[nodiscard]] NumberEntryParse::Reader faderEntryParse(double lower, const FaderStyle::Formatter& format);
