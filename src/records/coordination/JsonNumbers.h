#pragma once

#include "foundation/data/JSONValue.h"

#include <optional>

namespace JsonNumbers {

/// A JSON number that is whole and at most 2^53 in magnitude; texts,
/// fractions and larger numbers are refused, as an integer member of a
/// record must be.
[[nodiscard]] std::optional<qint64> wholeNumber(const JSONValue& value);
[[nodiscard]] std::optional<qint64> wholeNumber(const std::optional<JSONValue>& value);

} // namespace JsonNumbers
