#include "zadezavu/shell/tiles/TemperatureReading.h"

#include "foundation/kit/ThermometerScale.h"
#include "foundation/settings/AppLanguage.h"
#include "zadezavu/store/StationRead.h"

#include <cmath>

std::optional<double> temperatureNumber(const std::optional<JSONValue>& value)
{
    if (!value || !(value->isNumber() || value->isString()))
        return std::nullopt;
    return ThermometerScale::usable(value->doubleValue());
}

namespace {

std::optional<QString> readingStateText(const std::optional<JSONValue>& value)
{
    if (!value)
        return std::nullopt;
    const std::optional<QString> text = value->stringValue();
    if (!text || text->isEmpty() || value->doubleValue())
        return std::nullopt;
    return text;
}

} // namespace

bool TemperatureReading::warns(const QString& state)
{
    const QString s = state.toLower();
    for (const char* word : {"warn", "high", "hot", "crit", "over", "error"}) {
        if (s.contains(QLatin1String(word)))
            return true;
    }
    return false;
}

TemperatureReading TemperatureReading::fromDocument(const std::optional<JSONValue>& document)
{
    TemperatureReading r;
    if (!document)
        return r;
    if (document->isNumber()) {
        r.celsius = ThermometerScale::usable(document->doubleValue());
        return r;
    }
    if (document->isString()) {
        r.state = document->stringValue();
        r.warning = warns(*r.state);
        return r;
    }
    if (!document->isObject())
        return r;
    const JSONValue& doc = *document;
    for (const char* key : {"temperature", "temp", "value", "celsius"}) {
        if ((r.celsius = temperatureNumber(doc[key])))
            break;
    }
    for (const char* key : {"state", "tempState", "value", "status"}) {
        if ((r.state = readingStateText(doc[key])))
            break;
    }
    if (!r.celsius) {
        const JSONValue::Object members = doc.objectValue().value_or(JSONValue::Object{});
        for (auto it = members.begin(); it != members.end() && !r.celsius; ++it) {
            if (it.key().toLower().contains(QLatin1String("temp")))
                r.celsius = temperatureNumber(it.value());
        }
    }
    r.warning = warns(r.state.value_or(QString()));
    return r;
}

TemperatureReading TemperatureReading::baseStation(const StationRead& store)
{
    return fromDocument(store.resource(QStringLiteral("/api/health/tempstateoverall")));
}

std::optional<double> TemperatureReading::mobileDevice(const MobileDevice& device)
{
    const JSONValue::Object members = device.json.objectValue().value_or(JSONValue::Object{});
    for (auto it = members.begin(); it != members.end(); ++it) {
        const QString key = it.key().toLower();
        if (!key.contains(QLatin1String("temp")))
            continue;
        if (key.contains(QLatin1String("high")) || key.contains(QLatin1String("warn")) ||
            key.contains(QLatin1String("limit")) || key.contains(QLatin1String("max")))
            continue;
        if (const std::optional<double> c = temperatureNumber(it.value()))
            return c;
    }
    return std::nullopt;
}

QString TemperatureReading::compactValue() const
{
    if (celsius)
        return JSONValue::format(ThermometerScale::tenths(*celsius)) + QStringLiteral(" °C");
    return state.value_or(QStringLiteral("–"));
}

bool TemperatureReading::compactWarns() const
{
    return warning || (celsius && *celsius >= kStationWarm);
}

QString TemperatureReading::compactTip() const
{
    const QString v = compactValue();
    if (warning || (celsius && *celsius >= kStationLimit)) {
        return L("Baasjaam on liiga kuum (" + v +
                     ").\nKontrolli ventilatsiooni (õhuavad vabad) ja ümbritsevat temperatuuri.",
                 "The base station is too hot (" + v +
                     ").\nCheck ventilation (vents unobstructed) and ambient temperature.");
    }
    if (celsius && *celsius >= kStationWarm) {
        return L("Baasjaama temperatuur " + v +
                     " – läheneb hoiatuse piirile 75 °C.\nJälgi ventilatsiooni ja ümbritsevat temperatuuri.",
                 "Base station temperature " + v +
                     " – approaching the 75 °C warning limit.\nKeep an eye on ventilation and ambient "
                     "temperature.");
    }
    return L("Baasjaama temperatuur: " + v + " (/api/health/tempstateoverall)",
             "Base station temperature: " + v + " (/api/health/tempstateoverall)");
}
