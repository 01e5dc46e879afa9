#pragma once

#include "foundation/data/JSONValue.h"
#include "records/zadezavu/MobileDevice.h"

#include <QList>
#include <QString>
#include <optional>

/// The rules of the dB value control for one or more devices: its value
/// texts, the value table, the checked and focused rows, the relative
/// steps and its tooltip. Pure functions, the current language.
namespace GroupDbFaderRules {

/// The record whose members decide a key's range: the first SEK's, else
/// the first device's; empty without devices.
[[nodiscard]] JSONValue::Object context(const QList<MobileDevice>& members);
/// The value the members share as a number (a number, or a numeric text);
/// nothing when they differ, miss it or hold something else.
[[nodiscard]] std::optional<double> commonValue(const QString& key, const QList<MobileDevice>& members);

/// "MUTE" at or below -100 and a "+" above 0 for the headphone volume keys;
/// the number and " dB" otherwise.
[[nodiscard]] QString dbText(const QString& key, double value);
/// v rounded to the nearest multiple of step, halves away from zero.
[[nodiscard]] double snapped(double value, double step);
/// The table from upper down to lower by step, each snapped.
[[nodiscard]] QList<double> values(double lower, double upper, double step);
/// Whether the row of value is the checked one (less than half a step away).
[[nodiscard]] bool isSelected(std::optional<double> current, double value, double step);
/// The value the table scrolls to.
[[nodiscard]] double focusValue(std::optional<double> current, double lower, double upper, double step);
/// The changes of the relative row: −3, −1, +1, +3 for step 1, else ±2 and ±1 steps.
[[nodiscard]] QList<double> relativeDeltas(double step);
/// "−3", "+0.5" (a true minus sign).
[[nodiscard]] QString deltaTitle(double delta);
[[nodiscard]] QString deltaTip(double delta);

/// The control's tooltip.
[[nodiscard]] QString tip(const QString& key, const QString& label, std::optional<double> current,
                          qsizetype memberCount, const std::optional<QString>& readOnlyReason,
                          const QString& scopeNote);
/// The popover heading: label, " · ", the one device's name or the count.
[[nodiscard]] QString heading(const QString& label, const QList<MobileDevice>& members);

} // namespace GroupDbFaderRules
