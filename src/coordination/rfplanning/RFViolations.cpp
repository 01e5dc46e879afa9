// Why an RF channel breaks its station's licence zones, and the fixes.

#include "coordination/rfplanning/RFPlanning.h"

#include "foundation/settings/AppLanguage.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kRasterMHz = 0.025;
constexpr double kFitEpsilon = 0.000001;

bool zoneHoldsSpan(const RFRestrictionZone& zone, double centerMHz, double widthMHz)
{
    return centerMHz - widthMHz / 2.0 >= zone.startMHz - kFitEpsilon &&
           centerMHz + widthMHz / 2.0 <= zone.endMHz + kFitEpsilon;
}

/// Halves away from zero, on the 25 kHz raster.
double onRaster(double mhz)
{
    return std::round(mhz / kRasterMHz) * kRasterMHz;
}

/// A number in its short form: whole numbers without a point.
QString shortNumber(double value)
{
    return JSONValue::format(value);
}

QString spanText(double lo, double hi)
{
    return RFPlanning::decimalText(lo, 3) + QStringLiteral("\u2013") + RFPlanning::decimalText(hi, 3);
}

std::optional<qint64> wholeMember(const JSONValue& json, const char* name)
{
    const std::optional<JSONValue> member = json[name];
    return member ? member->intValue() : std::nullopt;
}

std::optional<double> numberMember(const JSONValue& json, const char* name)
{
    const std::optional<JSONValue> member = json[name];
    return member ? member->doubleValue() : std::nullopt;
}

} // namespace

QString RFViolationFix::memberKey() const
{
    switch (m_kind) {
    case Kind::power: return QStringLiteral("txPower");
    case Kind::bandwidth: return QStringLiteral("bandwidthMode");
    case Kind::frequency: return QStringLiteral("frequency");
    }
    return {};
}

QString RFViolationFix::label() const
{
    switch (m_kind) {
    case Kind::power: return QStringLiteral("RF Power");
    case Kind::bandwidth: return QStringLiteral("Bandwidth");
    case Kind::frequency: return L("Sagedus", "Frequency");
    }
    return {};
}

QString RFViolationFix::valueText() const
{
    switch (m_kind) {
    case Kind::power: return QString::number(qint64(m_value)) + QStringLiteral(" mW");
    case Kind::bandwidth: return QString::number(qint64(m_value) / 1000) + QStringLiteral(" MHz");
    case Kind::frequency: return RFPlanning::decimalText(m_value / 1000.0, 3) + QStringLiteral(" MHz");
    }
    return {};
}

QString RFViolationFix::actionText() const
{
    const QString value = valueText();
    switch (m_kind) {
    case Kind::power:
        return L(QStringLiteral("Vähenda RF Power ") + value + QStringLiteral(" peale"),
                 QStringLiteral("Lower RF Power to ") + value);
    case Kind::bandwidth:
        return L(QStringLiteral("Sea Bandwidth ") + value + QStringLiteral(" peale"),
                 QStringLiteral("Set Bandwidth to ") + value);
    case Kind::frequency:
        return L(QStringLiteral("Nihuta sagedus ") + value + QStringLiteral(" peale"),
                 QStringLiteral("Shift the frequency to ") + value);
    }
    return {};
}

QString RFViolation::id() const
{
    switch (kind) {
    case Kind::frequency: return QStringLiteral("frequency");
    case Kind::bandwidth: return QStringLiteral("bandwidth");
    case Kind::power: return QStringLiteral("power");
    case Kind::unknown: return QStringLiteral("unknown");
    }
    return {};
}

std::optional<double> RFPlanning::nearestFittingMHz(double wantMHz, double bandwidthMHz,
                                                    const QList<RFRestrictionZone>& zones,
                                                    std::optional<qint64> channelId,
                                                    const QList<RFChannel>& channels)
{
    if (!std::isfinite(wantMHz) || !std::isfinite(bandwidthMHz))
        return std::nullopt;
    std::optional<double> best;
    for (const RFRestrictionZone& zone : zones) {
        const double lo = zone.startMHz + bandwidthMHz / 2.0;
        const double hi = zone.endMHz - bandwidthMHz / 2.0;
        if (hi < lo - 0.000000001)
            continue;
        const double loR = std::ceil(lo / kRasterMHz - kFitEpsilon) * kRasterMHz;
        const double hiR = std::floor(hi / kRasterMHz + kFitEpsilon) * kRasterMHz;
        if (hiR < loR - 0.000000001)
            continue;
        const double candidate = std::clamp(onRaster(std::clamp(wantMHz, loR, hiR)), loR, hiR);
        if (!best || std::abs(candidate - wantMHz) < std::abs(*best - wantMHz))
            best = candidate;
    }
    if (!best)
        return std::nullopt;
    if (channelId && !channels.isEmpty() &&
        !overlapIfSet(*channelId, *best, bandwidthMHz, channels).isEmpty()) {
        QList<double> centers;
        for (int n = 21; n <= 69; ++n)
            centers.append(306.0 + 8.0 * n);
        std::stable_sort(centers.begin(), centers.end(), [wantMHz](double a, double b) {
            return std::abs(a - wantMHz) < std::abs(b - wantMHz);
        });
        for (const double c : centers) {
            const bool fits =
                std::any_of(zones.cbegin(), zones.cend(), [c, bandwidthMHz](const RFRestrictionZone& z) {
                    return zoneHoldsSpan(z, c, bandwidthMHz);
                });
            if (fits && overlapIfSet(*channelId, c, bandwidthMHz, channels).isEmpty())
                return c;
        }
    }
    return best;
}

QList<RFViolation> RFPlanning::violationReasons(const JSONValue& channel,
                                                const std::optional<JSONValue>& restrictions,
                                                std::optional<qint64> channelId,
                                                const QList<RFChannel>& channels)
{
    const std::optional<JSONValue> flag = channel["rfRestrictionViolation"];
    const bool flagged = flag && flag->boolValue().value_or(false);
    const QList<RFRestrictionZone> zones = restrictionZones(restrictions);
    const std::optional<qint64> id = channelId ? channelId : wholeMember(channel, "rfChannelId");
    const std::optional<double> frequencyKHz = numberMember(channel, "frequency");
    const std::optional<double> rawBandwidthKHz = numberMember(channel, "bandwidthMode");
    const std::optional<qint64> powerMW = wholeMember(channel, "txPower");

    QList<RFViolation> reasons;
    if (frequencyKHz && *frequencyKHz > 0.0 && !zones.isEmpty()) {
        const double x = *frequencyKHz / 1000.0;
        const double width = rawBandwidthKHz ? *rawBandwidthKHz / 1000.0 : 8.0;
        const double half = width / 2.0;

        std::optional<RFRestrictionZone> zone;
        for (const RFRestrictionZone& z : zones) {
            if (zoneHoldsSpan(z, x, width)) {
                zone = z;
                break;
            }
        }
        if (!zone) {
            std::optional<RFRestrictionZone> named;
            for (const RFRestrictionZone& z : zones) {
                if (z.startMHz - kFitEpsilon <= x && x <= z.endMHz + kFitEpsilon) {
                    named = z;
                    zone = z;
                    break;
                }
            }
            if (!named) {
                double nearest = 0.0;
                for (const RFRestrictionZone& z : zones) {
                    const double distance = z.startMHz > x ? z.startMHz - x : x - z.endMHz;
                    if (!named || distance < nearest) {
                        named = z;
                        nearest = distance;
                    }
                }
            }
            const QString span = spanText(x - half, x + half);
            const QString allowed = spanText(named->startMHz, named->endMHz);
            RFViolation reason{
                RFViolation::Kind::frequency,
                L(QStringLiteral("Kanali riba ") + span +
                      QStringLiteral(" MHz ulatub lubatud sagedusalast välja (lubatud ala ") + allowed +
                      QStringLiteral(" MHz)"),
                  QStringLiteral("Channel span ") + span +
                      QStringLiteral(" MHz extends outside the allowed frequency zone (allowed zone ") +
                      allowed + QStringLiteral(" MHz)")),
                std::nullopt};
            if (const std::optional<double> f = nearestFittingMHz(x, width, zones, id, channels))
                reason.fix = RFViolationFix::frequency(double(mhzToKHz(*f)));
            reasons.append(reason);
        }

        if (zone && zone->bandwidthLimitKHz && rawBandwidthKHz &&
            *rawBandwidthKHz > *zone->bandwidthLimitKHz + 0.5) {
            const double limit = *zone->bandwidthLimitKHz;
            const QString have = shortNumber(*rawBandwidthKHz / 1000.0);
            const QString allowed = shortNumber(limit / 1000.0);
            RFViolation reason{
                RFViolation::Kind::bandwidth,
                L(QStringLiteral("Bandwidth ") + have + QStringLiteral(" MHz on suurem kui ala piir ") +
                      allowed + QStringLiteral(" MHz"),
                  QStringLiteral("Bandwidth ") + have + QStringLiteral(" MHz is above the zone limit of ") +
                      allowed + QStringLiteral(" MHz")),
                std::nullopt};
            for (const qint64 kHz : allBandwidthsKHz()) {
                if (double(kHz) <= limit + 0.5)
                    reason.fix = RFViolationFix::bandwidth(kHz);
            }
            reasons.append(reason);
        }

        if (zone && zone->powerLimitMW && powerMW && double(*powerMW) > *zone->powerLimitMW + 0.01) {
            const double limit = *zone->powerLimitMW;
            const QString allowed = shortNumber(std::round(limit * 10.0) / 10.0);
            const QString have = QString::number(*powerMW);
            RFViolation reason{
                RFViolation::Kind::power,
                L(QStringLiteral("RF Power ") + have + QStringLiteral(" mW on suurem kui ala piir ") +
                      allowed + QStringLiteral(" mW"),
                  QStringLiteral("RF Power ") + have + QStringLiteral(" mW is above the zone limit of ") +
                      allowed + QStringLiteral(" mW")),
                std::nullopt};
            for (const qint64 mW : allPowersMW()) {
                if (double(mW) <= limit + 0.01)
                    reason.fix = RFViolationFix::power(mW);
            }
            reasons.append(reason);
        }
    }
    if (flagged && reasons.isEmpty()) {
        reasons.append(
            {RFViolation::Kind::unknown,
             L("Baasjaam teatab litsentsi rikkumisest, aga põhjust andmetest ei leia – kontrolli WebUI-s",
               "The base station reports a licence violation, but the reason cannot be found in the "
               "data – check in the WebUI"),
             std::nullopt});
    }
    return reasons;
}

QString RFPlanning::violationTipText(const QList<RFViolation>& violations)
{
    QStringList lines;
    for (const RFViolation& v : violations) {
        lines << QStringLiteral("\u26A0 ") + v.text;
        QString action;
        if (v.fix)
            action = v.fix->actionText();
        else if (v.kind == RFViolation::Kind::unknown)
            action = L("Kontrolli Bandwidth, RF Power ja sagedust WebUI-s",
                       "Check Bandwidth, RF Power and frequency in the WebUI");
        else
            action = L("Sobivat väärtust ei leitud – muuda kanalit käsitsi",
                       "No suitable value found – change the channel by hand");
        lines << QStringLiteral("\u2192 ") + action;
    }
    return lines.join(QLatin1Char('\n'));
}
