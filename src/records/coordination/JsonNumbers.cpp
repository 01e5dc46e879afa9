#include "records/coordination/JsonNumbers.h"

#include <cmath>

namespace JsonNumbers {

std::optional<qint64> wholeNumber(const JSONValue& value)
{
    if (!value.isNumber())
        return std::nullopt;
    const double d = *value.doubleValue();
    // Beyond 2^53 a double no longer holds every integer, and the engine's
    // differences and intermodulation sums of such values would overflow.
    constexpr double kLargestExact = 9007199254740992.0;
    if (!std::isfinite(d) || std::floor(d) != d || std::fabs(d) > kLargestExact)
        return std::nullopt;
    return static_cast<qint64>(d);
}

std::optional<qint64> wholeNumber(const std::optional<JSONValue>& value)
{
    return value ? wholeNumber(*value) : std::nullopt;
}

} // namespace JsonNumbers
