#pragma once

#include <QString>

/// The cleaning rule of a name field: device-name characters only (or, with
/// sanitising off, no line breaks) and never more than 16 characters, counted
/// as user-perceived characters. Pure functions, any thread.
namespace DeviceNameRule {

/// The result of one change: the text to keep, whether a single character too
/// many was refused (beep) and whether a longer change was cut (toast).
struct Result
{
    QString text;
    bool blocked = false;
    bool shortened = false;
};

/// text without the characters outside the device-name set, order kept.
[[nodiscard]] QString allowedOnly(const QString& text);
/// text without line-break characters (LF, VT, FF, CR, NEL, LS, PS).
[[nodiscard]] QString withoutLineBreaks(const QString& text);
/// Number of user-perceived characters.
[[nodiscard]] qsizetype characterCount(const QString& text);
/// The first count user-perceived characters.
[[nodiscard]] QString firstCharacters(const QString& text, qsizetype count);
/// Cleans newText, the field's text after a change of oldText.
[[nodiscard]] Result process(const QString& oldText, const QString& newText, bool sanitize);

} // namespace DeviceNameRule
