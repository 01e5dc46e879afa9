#pragma once

#include <QSet>
#include <QString>

/// The rule for the names of mobile devices: a base station takes at most 16
/// characters out of a small Latin set.
namespace DeviceName {

/// Longest name a base station keeps, in characters.
inline constexpr qsizetype kMaxLength = 16;
/// Longest name of the base station itself; the same characters are allowed.
inline constexpr qsizetype kStationMaxLength = 32;

/// The 75 allowed characters: A-Z, a-z, 0-9 and - + = * / ; < > # | , . and
/// space. Built once, on first use (thread safe).
[[nodiscard]] const QSet<QChar>& allowed();

/// The allowed characters of text, in their order, cut to kMaxLength.
/// Whole user-perceived characters are judged, so a letter with a diacritic
/// (precomposed or combining, e.g. "õ") is dropped, never reduced to its
/// base letter.
[[nodiscard]] QString sanitize(const QString& text);
/// The same with another length limit (the station's own name).
[[nodiscard]] QString sanitize(const QString& text, qsizetype maxLength);

} // namespace DeviceName
