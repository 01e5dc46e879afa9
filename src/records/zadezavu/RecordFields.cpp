#include "records/zadezavu/RecordFields.h"

#include <cmath>

namespace RecordFields {

QString text(const JSONValue& json, const char* key, const QString& fallback)
{
    const auto member = json[key];
    if (!member)
        return fallback;
    return member->stringValue().value_or(fallback);
}

std::optional<qint64> integer(const JSONValue& json, const char* key)
{
    const auto member = json[key];
    return member ? member->intValue() : std::nullopt;
}

std::optional<double> megahertz(const JSONValue& json, const char* key)
{
    const auto member = json[key];
    const auto kHz = member ? member->doubleValue() : std::nullopt;
    if (!kHz || !std::isfinite(*kHz))
        return std::nullopt;
    return *kHz / 1000.0;
}

} // namespace RecordFields
