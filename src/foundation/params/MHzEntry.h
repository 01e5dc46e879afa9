#pragma once

#include <QString>
#include <optional>

/// The reader of a planned channel's frequency as typed, in MHz: blanks at
/// both ends dropped, a decimal comma read as a point, the whole rest a
/// number in the C locale (whatever the process locale), valid only above
/// 50 and below 3000 MHz. Strict on purpose: units, group separators and
/// stray letters make the text invalid. Pure functions, any thread.
namespace MHzEntry {

/// Nothing but blanks (or nothing at all): the channel has no frequency.
[[nodiscard]] bool isEmpty(const QString& text);
/// The frequency in whole kHz, halves rounded away from zero; nothing for
/// an empty, unreadable or out-of-range text.
[[nodiscard]] std::optional<qint64> kHz(const QString& text);
/// A text that holds something and no valid frequency.
[[nodiscard]] inline bool isInvalid(const QString& text)
{
    return !isEmpty(text) && !kHz(text);
}
/// kHz as MHz with exactly three decimals and a point ("600.000").
[[nodiscard]] QString mhzText(qint64 kHz);

} // namespace MHzEntry
