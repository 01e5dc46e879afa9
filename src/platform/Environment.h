#pragma once

#include <QHash>
#include <QString>
#include <optional>

/// Reads the process environment. Tests install an override map so that
/// self-check switches and overrides can be exercised without touching the
/// real environment of the test process.
namespace Environment {

/// The variable's value, or nothing when it is not set (an empty value is
/// returned as an empty text, not as nothing).
[[nodiscard]] std::optional<QString> value(const QString& name);

/// Replaces the environment seen by value(); nothing restores the real one.
void setOverride(std::optional<QHash<QString, QString>> variables);

} // namespace Environment
