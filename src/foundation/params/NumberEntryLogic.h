#pragma once

#include <QString>
#include <functional>
#include <optional>

/// The readers of typed numbers. Lenient on purpose: units and letters
/// around the number are dropped, a comma is a decimal point, typographic
/// minus signs are minus. Pure functions, locale-independent, any thread.
namespace NumberEntryParse {

/// A caller's reader tried before the built-in one.
using Reader = std::function<std::optional<double>(const QString&)>;

/// What interpret() read: the number and whether the text asked for a
/// change relative to the current value (a leading "Δ", "∆" or "±").
struct Input
{
    double value = 0;
    bool relative = false;
};

/// "−" and "–" become "-", no-break spaces spaces, "," a point; trimmed.
[[nodiscard]] QString normalize(const QString& text);
/// The number in text after dropping trailing units and leading letters;
/// nothing when unreadable, infinite or NaN.
[[nodiscard]] std::optional<double> number(const QString& text);
/// "C"/"center"/"keskel" = 0, "L 5"/"5L" = −5, "R5"/"5 R" = +5; nothing for
/// a plain number (left to the caller's fallback).
[[nodiscard]] std::optional<double> balance(const QString& text);
/// A typed entry: the custom reader first, then number().
[[nodiscard]] std::optional<Input> interpret(const QString& text, const Reader& custom = {});
/// A mute word ("mute", "-inf", "väljas", …) gives muteValue, else number().
[[nodiscard]] std::optional<double> dbOrMute(const QString& text, double muteValue);

} // namespace NumberEntryParse

/// Rounding to a step and the text of a stepped value.
namespace NumberEntryMath {

/// Fraction digits a step needs: the smallest k ≤ 5 with step × 10^k whole
/// (within 1e-7); 6 when none is.
[[nodiscard]] int decimals(double step);
/// value rounded to a multiple of step (halves away from zero), free of
/// binary noise; an unusable step (not finite, not above 0) returns value.
[[nodiscard]] double round(double value, double step);
/// value with the step's decimals (2 for an unusable step), never "-0",
/// "+" in front of a positive result when sign is set.
[[nodiscard]] QString string(double value, double step, bool sign);
/// " dB" of "-12 dB": what follows the last digit, with one leading space;
/// empty when nothing follows.
[[nodiscard]] QString unitSuffix(const QString& text);
/// The step the number entry works with: an unusable step counts as 1.
[[nodiscard]] double effectiveStep(double step);
/// value limited to lo…hi (NaN gives lo).
[[nodiscard]] double clamp(double value, double lo, double hi);

} // namespace NumberEntryMath

/// What a number entry knows while it edits: the current value (nothing when
/// several devices differ), the range and step of absolute entries, an
/// optional reader and whether relative changes go to the caller as such.
struct NumberEntryLogic
{
    std::optional<double> value;
    double lower = 0;
    double upper = 0;
    double step = 1;
    NumberEntryParse::Reader parse;
    bool allowsRelative = false;

    /// The outcome of a finished entry: what to commit, whether to beep and
    /// which toast to show (empty for none).
    struct Outcome
    {
        std::optional<double> commit;
        bool relative = false;
        bool beep = false;
        QString toast;
    };

    /// The field's text after count arrow steps (Shift makes count ±10).
    [[nodiscard]] QString stepped(const QString& text, int count) const;
    /// Reads the finished text. shownText is the caller's display text (it
    /// supplies the unit of the "Value limited" toast); option is whether Alt
    /// was held when the entry finished.
    [[nodiscard]] Outcome apply(const QString& text, bool option, const QString& shownText) const;
    /// The absolute commit of v: rounded, limited with a toast, and nothing
    /// when it equals the current value.
    [[nodiscard]] Outcome commitAbsolute(double v, const QString& shownText) const;

    /// The text put into the field when editing starts.
    [[nodiscard]] QString initialText() const;
    /// Width of the in-place editor in points: (longest text + 3) × 8, 52…130.
    [[nodiscard]] static double editorWidth(const QString& initialText, const QString& shownText);
    /// Hover help of the entry in the current language.
    [[nodiscard]] static QString tipText(bool disabled, const std::optional<QString>& disabledReason,
                                         bool allowsRelative, bool valueAbsent);
};
