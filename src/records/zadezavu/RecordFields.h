#pragma once

#include "foundation/data/JSONValue.h"

#include <QString>
#include <optional>

/// The reading rules shared by the typed accessors of base-station records.
/// Each is total: a missing member, a member of another kind, or a record
/// that is not an object gives the fallback or nothing, never an error.
namespace RecordFields {

/// The member's text when it is a JSON string, else the fallback.
[[nodiscard]] QString text(const JSONValue& json, const char* key, const QString& fallback = {});
/// The member as JSONValue::intValue() reads it: a number, or a text holding a
/// decimal number, rounded half away from zero; nothing when it is not finite,
/// outside the 64-bit range or of another kind.
[[nodiscard]] std::optional<qint64> integer(const JSONValue& json, const char* key);
/// A kilohertz member (number or decimal text) in megahertz.
[[nodiscard]] std::optional<double> megahertz(const JSONValue& json, const char* key);

} // namespace RecordFields
