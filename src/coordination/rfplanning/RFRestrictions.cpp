// The licence zones of "/api/rf/restrictions" and the antennas' interference
// reports.

#include "coordination/rfplanning/RFPlanning.h"

#include <algorithm>
#include <cmath>

namespace {

const QStringList& zoneListNames()
{
    static const QStringList names{QStringLiteral("allowedFreq"), QStringLiteral("allowedFrequencies"),
                                   QStringLiteral("allowedRanges"), QStringLiteral("zones"),
                                   QStringLiteral("ranges")};
    return names;
}

const QStringList& powerLimitNames()
{
    static const QStringList names{QStringLiteral("powerLimit"),   QStringLiteral("maxPower"),
                                   QStringLiteral("txPowerLimit"), QStringLiteral("maxTxPower"),
                                   QStringLiteral("powerMax"),     QStringLiteral("txPowerMax")};
    return names;
}

std::optional<double> numericMember(const JSONValue& json, const QString& name)
{
    const std::optional<JSONValue> member = json[name];
    return member ? member->doubleValue() : std::nullopt;
}

/// An edge in Hz, kHz or MHz, told by its size, in kHz.
double edgeKHz(double value)
{
    if (value > 10'000'000.0)
        return value / 1000.0;
    if (value <= 10'000.0)
        return value * 1000.0;
    return value;
}

/// A bandwidth limit in MHz, kHz or Hz, told by its size, in kHz.
double bandwidthLimitToKHz(double value)
{
    if (value < 100.0)
        return value * 1000.0;
    if (value > 100'000.0)
        return value / 1000.0;
    return value;
}

QList<JSONValue> allowedFreqEntries(const std::optional<JSONValue>& json)
{
    if (!json)
        return {};
    const std::optional<JSONValue> list = (*json)["allowedFreq"];
    return list ? list->arrayValue().value_or(JSONValue::Array{}) : JSONValue::Array{};
}

} // namespace

std::optional<double> RFPlanning::firstDouble(const JSONValue& json, const QStringList& names)
{
    for (const QString& name : names) {
        if (const std::optional<double> value = numericMember(json, name))
            return value;
    }
    return std::nullopt;
}

std::optional<double> RFPlanning::powerLimitMW(const JSONValue& json)
{
    for (const QString& name : powerLimitNames()) {
        const std::optional<JSONValue> member = json[name];
        if (!member)
            continue;
        std::optional<double> value;
        QString unit;
        if (member->isObject()) {
            value = numericMember(*member, QStringLiteral("value"));
            if (!value)
                value = numericMember(*member, QStringLiteral("max"));
            if (!value)
                continue;
            const std::optional<JSONValue> unitMember = (*member)["unit"];
            if (unitMember && unitMember->isString())
                unit = unitMember->stringValue()->toLower();
        } else {
            value = member->doubleValue();
            if (!value)
                continue;
        }
        if (unit == u"dbm")
            return std::pow(10.0, *value / 10.0);
        if (unit == u"w")
            return *value * 1000.0;
        if (unit == u"uw" || unit == u"\u00B5w")
            return *value / 1000.0;
        if (*value > 0.0)
            return value;
    }
    return std::nullopt;
}

QList<RFRestrictionZone> RFPlanning::restrictionZones(const std::optional<JSONValue>& json)
{
    if (!json)
        return {};
    JSONValue::Array entries;
    std::optional<double> defaultPower;
    if (json->isArray()) {
        entries = *json->arrayValue();
    } else if (json->isObject()) {
        for (const QString& name : zoneListNames()) {
            const std::optional<JSONValue> list = (*json)[name];
            if (list && list->isArray()) {
                entries = *list->arrayValue();
                break;
            }
        }
        defaultPower = powerLimitMW(*json);
    } else {
        return {};
    }

    static const QStringList lowerNames{QStringLiteral("start"), QStringLiteral("startFrequency"),
                                        QStringLiteral("min"), QStringLiteral("lower"),
                                        QStringLiteral("from")};
    static const QStringList upperNames{QStringLiteral("end"), QStringLiteral("endFrequency"),
                                        QStringLiteral("max"), QStringLiteral("upper"), QStringLiteral("to")};
    static const QStringList bandwidthNames{QStringLiteral("bandwidthLimit"), QStringLiteral("maxBandwidth"),
                                            QStringLiteral("bandwidth")};
    QList<RFRestrictionZone> zones;
    for (const JSONValue& entry : entries) {
        const std::optional<double> lower = firstDouble(entry, lowerNames);
        const std::optional<double> upper = firstDouble(entry, upperNames);
        if (!lower || !upper)
            continue;
        const double startMHz = edgeKHz(*lower) / 1000.0;
        const double endMHz = edgeKHz(*upper) / 1000.0;
        if (!(startMHz < endMHz && endMHz < 1000.0))
            continue;
        RFRestrictionZone zone{startMHz, endMHz, std::nullopt, std::nullopt};
        if (const std::optional<double> limit = firstDouble(entry, bandwidthNames); limit && *limit > 0.0)
            zone.bandwidthLimitKHz = bandwidthLimitToKHz(*limit);
        zone.powerLimitMW = powerLimitMW(entry);
        if (!zone.powerLimitMW)
            zone.powerLimitMW = defaultPower;
        zones.append(zone);
    }
    std::stable_sort(zones.begin(), zones.end(), [](const RFRestrictionZone& a, const RFRestrictionZone& b) {
        return a.startMHz < b.startMHz;
    });
    return zones;
}

QList<KHzRange> RFPlanning::allowedKHzRanges(const std::optional<JSONValue>& json)
{
    QList<KHzRange> out;
    for (const RFRestrictionZone& zone : restrictionZones(json))
        out.append({mhzToKHz(zone.startMHz), mhzToKHz(zone.endMHz)});
    return out;
}

QList<MHzRange> RFPlanning::licenseRanges(const std::optional<JSONValue>& json)
{
    QList<MHzRange> out;
    for (const JSONValue& entry : allowedFreqEntries(json)) {
        const std::optional<double> start = numericMember(entry, QStringLiteral("start"));
        const std::optional<double> end = numericMember(entry, QStringLiteral("end"));
        if (start && end && *end < 1'000'000.0 && *end > *start)
            out.append({*start / 1000.0, *end / 1000.0});
    }
    return out;
}

std::optional<double> RFPlanning::bandwidthLimitKHz(const std::optional<JSONValue>& json,
                                                    std::optional<double> atMHz)
{
    std::optional<double> matching;
    std::optional<double> any;
    for (const JSONValue& entry : allowedFreqEntries(json)) {
        const std::optional<double> raw = numericMember(entry, QStringLiteral("bandwidthLimit"));
        if (!raw || !(*raw > 0.0))
            continue;
        const double limit = bandwidthLimitToKHz(*raw);
        any = std::max(any.value_or(limit), limit);
        if (!atMHz)
            continue;
        const std::optional<double> start = numericMember(entry, QStringLiteral("start"));
        const std::optional<double> end = numericMember(entry, QStringLiteral("end"));
        const double f = *atMHz * 1000.0;
        if (start && end && *start <= f && f <= *end)
            matching = std::max(matching.value_or(limit), limit);
    }
    return matching ? matching : any;
}

QList<qint64> RFPlanning::allowedBandwidthsKHz(const std::optional<JSONValue>& json,
                                               std::optional<double> atMHz, bool allow10)
{
    const std::optional<double> limit = bandwidthLimitKHz(json, atMHz);
    if (!limit)
        return allow10 ? allBandwidthsKHz() : QList<qint64>{6000, 8000};
    QList<qint64> out;
    for (const qint64 kHz : allBandwidthsKHz()) {
        if (double(kHz) <= *limit + 0.5)
            out.append(kHz);
    }
    return out.isEmpty() ? QList<qint64>{6000} : out;
}

// ---- interference reports ---------------------------------------------------------------------

std::optional<double> RFInterferenceData::dBm(const std::optional<JSONValue>& value)
{
    const std::optional<double> number = value ? value->doubleValue() : std::nullopt;
    if (!number)
        return std::nullopt;
    return std::abs(*number) > 300.0 ? *number / 10.0 : *number;
}

RFInterferenceData::RFInterferenceData(const std::optional<JSONValue>& json)
{
    if (!json)
        return;
    if (const std::optional<JSONValue> s = (*json)["severity"]; s && s->isString())
        severity = *s->stringValue();
    totalPowerDBm = (*json)["totalPower"] ? dBm((*json)["totalPower"]) : dBm((*json)["power"]);

    JSONValue::Array list;
    if (const auto main = (*json)["mainInterferers"]; main && main->isArray())
        list = *main->arrayValue();
    else if (const auto other = (*json)["interferers"]; other && other->isArray())
        list = *other->arrayValue();

    static const QStringList frequencyNames{QStringLiteral("frequency"), QStringLiteral("freq"),
                                            QStringLiteral("centerFrequency")};
    for (const JSONValue& entry : list) {
        if (!entry.isObject())
            continue;
        const std::optional<double> frequency = RFPlanning::firstDouble(entry, frequencyNames);
        if (!frequency || !(*frequency > 0.0))
            continue;
        double power = -120.0;
        for (const char* name : {"power", "level", "totalPower"}) {
            if (const std::optional<JSONValue> member = entry[name]) {
                power = dBm(member).value_or(-120.0);
                break;
            }
        }
        interferers.append({edgeKHz(*frequency), power});
    }
    std::stable_sort(interferers.begin(), interferers.end(),
                     [](const RFInterferer& a, const RFInterferer& b) { return a.powerDBm > b.powerDBm; });
}

int RFInterferenceData::level() const
{
    const QString s = severity.toLower();
    if (s == u"low")
        return 1;
    if (s == u"mid" || s == u"medium")
        return 2;
    if (s == u"high")
        return 3;
    return 0;
}

QString RFInterferenceData::text(const RFInterferer& interferer)
{
    // Rounded half away from zero first, so a value written in the report as
    // 612.35 MHz reads 612.4 whatever its binary neighbour is.
    const double mhz = std::round(interferer.frequencyKHz / 100.0) / 10.0;
    return QString::number(interferer.powerDBm, 'f', 0) + QStringLiteral("dBm ") +
           QString::number(mhz, 'f', 1) + QStringLiteral("MHz");
}
