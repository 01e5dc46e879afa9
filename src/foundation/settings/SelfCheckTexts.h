#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

/// The value texts of every self-check report, the families' parts of them
/// included: C locale whatever the interface language, and the status words
/// of a step the check judges itself.
namespace SelfCheckTexts {

inline const QString ok = QStringLiteral("OK  ");
inline const QString fail = QStringLiteral("FAIL");
/// A step whose precondition is missing.
inline const QString skip = QStringLiteral("SKIP");

/// ok or fail.
[[nodiscard]] QString status(bool passed);
/// The text, "-" when absent.
[[nodiscard]] QString text(const std::optional<QString>& value);
[[nodiscard]] QString flag(bool on);
/// ["a", "b"]: each text in double quotes, "[]" when empty.
[[nodiscard]] QString list(const QStringList& texts);
/// The shortest text that reads back as the same value, always with a
/// fractional part ("0.0", "-62.5", "1e+20" stays as it is).
[[nodiscard]] QString number(double value);
/// [1.0, -62.5]: "[]" when empty.
[[nodiscard]] QString numbers(const QList<double>& values);

} // namespace SelfCheckTexts
