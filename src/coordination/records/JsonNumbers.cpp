#include "coordination/records/JsonNumbers.h"

#include <cmath>

namespace JsonNumbers {

std::optional<qint64> wholeNumber(const JSONValue& value)
{
    if (!value.isNumber())
        return std::nullopt;
    const double d = *value.doubleValue();
    if (!std::isfinite(d) || std::floor(d) != d || std::fabs(d) >= 9.2e18)
        return std::nullopt;
    return static_cast<qint64>(d);
}

std::optional<qint64> wholeNumber(const std::optional<JSONValue>& value)
{
    return value ? wholeNumber(*value) : std::nullopt;
}

} // namespace JsonNumbers
