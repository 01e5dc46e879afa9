#include "coordination/scans/ScanOverlays.h"

namespace ScanOverlays {

QList<LicenseZone> zones(const std::optional<JSONValue>& restrictions)
{
    QList<LicenseZone> out;
    const std::optional<JSONValue> allowed = restrictions ? (*restrictions)["allowedFreq"] : std::nullopt;
    const std::optional<JSONValue::Array> entries = allowed ? allowed->arrayValue() : std::nullopt;
    if (!entries)
        return out;
    for (const JSONValue& entry : *entries) {
        if (!entry.isObject())
            continue;
        const std::optional<double> start = entry["start"] ? entry["start"]->doubleValue() : std::nullopt;
        const std::optional<double> end = entry["end"] ? entry["end"]->doubleValue() : std::nullopt;
        if (!start || !end || !(*end < 1'000'000.0))
            continue;
        const std::optional<double> bandwidth =
            entry["bandwidthLimit"] ? entry["bandwidthLimit"]->doubleValue() : std::nullopt;
        const std::optional<JSONValue> limit = entry["powerLimit"];
        const std::optional<JSONValue> value = limit ? (*limit)["value"] : std::nullopt;
        const std::optional<JSONValue> unit = limit ? (*limit)["unit"] : std::nullopt;
        const QString power = (value ? value->displayString() : QStringLiteral("?")) + QLatin1Char(' ') +
                              (unit && unit->isString() ? *unit->stringValue() : QString());
        out.append({*start / 1000.0, *end / 1000.0, bandwidth.value_or(0.0) / 1000.0, power});
    }
    return out;
}

} // namespace ScanOverlays
