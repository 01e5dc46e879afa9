#pragma once

#include <QString>
#include <QStringList>
#include <optional>

/// The rules of the two feedback sheets, apart from their widgets: the
/// kinds with their placeholders, when Send is allowed, how the fields are
/// trimmed before they go, and a message's status line.
namespace FeedbackForm {

/// The kinds in the order of the chooser's segments: "bug", "idea", "question".
[[nodiscard]] QStringList kinds();
/// What the empty message box shows for a kind (by exact comparison: "bug",
/// "question", and every other value as a suggestion).
[[nodiscard]] QString placeholder(const QString& kind);

/// The message as it goes: white space and line breaks off both ends.
[[nodiscard]] QString messageText(const QString& text);
/// A name or e-mail as it goes: spaces and tabs (not line breaks) off both ends.
[[nodiscard]] QString fieldText(const QString& text);
/// Send is allowed while nothing is being sent and the message holds at
/// least 3 characters as the user sees them (grapheme clusters).
[[nodiscard]] bool canSend(const QString& text, bool sending);

/// The status label, with " · in version " and the version when a fix is
/// named: "Resolved · in version 1.5".
[[nodiscard]] QString statusLine(const QString& status, const std::optional<QString>& fixedIn);

} // namespace FeedbackForm
