#include "zadezavu/shell/tiles/TileSummary.h"

#include "foundation/kit/BatteryLevel.h"
#include "foundation/settings/AppLanguage.h"
#include "platform/Clock.h"

#include <algorithm>
#include <cmath>

namespace {

QString joined(const QStringList& parts)
{
    return parts.join(QString::fromUtf8(TileSummary::kSeparator));
}

QString num(qint64 n)
{
    return QString::number(n);
}

bool seenWithin(const std::optional<QDateTime>& lastSeen, const QDateTime& now, qint64 limitMs)
{
    return lastSeen && lastSeen->isValid() && lastSeen->msecsTo(now) < limitMs;
}

QString warningsPart(qint64 w)
{
    if (w == 1)
        return L("1 hoiatus", "1 warning");
    return num(w) + L(" hoiatust", " warnings");
}

} // namespace

TileSummary TileSummary::devices(const DeviceFacts& facts, const QList<MobileDevice>& devices)
{
    const qint64 red = BatteryLevel::redThreshold();
    qint64 online = 0;
    qint64 warnings = 0;
    bool anyLow = false;
    std::optional<qint64> lowest;
    for (const MobileDevice& device : devices) {
        const bool isOnline = device.hasRadioContact();
        const std::optional<qint64> battery = device.battery();
        bool lowBattery = false;
        if (isOnline) {
            ++online;
            if (battery) {
                lowest = lowest ? std::min(*lowest, *battery) : *battery;
                lowBattery = *battery >= 0 && *battery <= 100 && *battery <= red;
                anyLow = anyLow || lowBattery;
            }
        }
        const std::optional<int> interference = facts.interferenceLevel(device);
        if (facts.firmwareWarning(device) || (interference && *interference >= 2) || lowBattery)
            ++warnings;
    }

    QStringList parts;
    parts << num(devices.size()) + L(" seadet", " devices");
    parts << num(online) + L(" ühendatud", " connected");
    if (lowest)
        parts << L("madalaim aku ", "lowest battery ") + num(*lowest) + QStringLiteral(" %");
    parts << warningsPart(warnings);
    return {joined(parts), anyLow ? 2 : (warnings > 0 ? 1 : 0)};
}

TileSummary TileSummary::chargers(const QList<Charger>& chargers)
{
    const QDateTime now = Clock::shared().now();
    qint64 online = 0;
    qint64 batteries = 0;
    qint64 charging = 0;
    qint64 problems = 0;
    for (const Charger& charger : chargers) {
        if (!charger.error && seenWithin(charger.lastSeen, now, kChargerOnlineMs))
            ++online;
        for (const ChargerBay& bay : charger.bays) {
            batteries += bay.present ? 1 : 0;
            charging += bay.present && bay.charging ? 1 : 0;
        }
        if (charger.warnings && !charger.warnings->isEmpty())
            ++problems;
        if (charger.error)
            ++problems;
    }
    const qint64 n = chargers.size();
    QStringList parts;
    parts << num(n) + L(" laadijat", " chargers");
    if (online != n)
        parts << num(online) + L(" võrgus", " online");
    parts << num(batteries) + L(" akut", " batteries");
    if (charging >= 1)
        parts << num(charging) + L(" laeb", " charging");
    return {joined(parts), online < n || problems > 0 ? 1 : 0};
}

TileSummary TileSummary::d6000(const QList<D6000Receiver>& receivers)
{
    const QDateTime now = Clock::shared().now();
    qint64 online = 0;
    qint64 channels = 0;
    qint64 muted = 0;
    qint64 warnings = 0;
    for (const D6000Receiver& receiver : receivers) {
        if (seenWithin(receiver.lastSeen, now, kD6000OnlineMs))
            ++online;
        for (const D6000Channel& channel : receiver.channels) {
            ++channels;
            muted += channel.mute.value_or(false) ? 1 : 0;
            warnings += channel.warnings.isEmpty() ? 0 : 1;
        }
    }
    const qint64 n = receivers.size();
    QStringList parts;
    parts << num(online) + QStringLiteral(" / ") + num(n) + L(" vastuvõtjat võrgus", " receivers online");
    parts << num(channels) + L(" kanalit", " channels");
    if (muted > 0)
        parts << num(muted) + QStringLiteral(" MUTE");
    parts << warningsPart(warnings);
    return {joined(parts), online < n || warnings > 0 ? 1 : 0};
}

TileSummary TileSummary::psm1000(const QList<PSMTransmitter>& transmitters, const QList<PSMChannel>& channels)
{
    const QDateTime now = Clock::shared().now();
    qint64 online = 0;
    for (const PSMTransmitter& tx : transmitters) {
        if (tx.connected && seenWithin(tx.lastSeen, now, kPSMOnlineMs))
            ++online;
    }
    qint64 rfMuted = 0;
    for (const PSMChannel& channel : channels)
        rfMuted += channel.rfMute.value_or(false) ? 1 : 0;
    const qint64 n = transmitters.size();
    QStringList parts;
    parts << num(online) + QStringLiteral(" / ") + num(n) + L(" saatjat võrgus", " transmitters online");
    parts << num(channels.size()) + L(" kanalit", " channels");
    if (rfMuted > 0)
        parts << num(rfMuted) + QStringLiteral(" RF MUTE");
    return {joined(parts), online < n ? 1 : 0};
}

TileSummary TileSummary::temperatures(const StationTemperature& station, const QList<Antenna>& antennas)
{
    QStringList parts;
    int level = 0;
    const QString baseStation = QStringLiteral("Base Station ");
    if (station.celsius && std::isfinite(*station.celsius)) {
        // Rounded for display only; the threshold sees the reading itself.
        const double shown = std::round(*station.celsius * 10.0) / 10.0;
        parts << baseStation + JSONValue::format(shown) + QStringLiteral(" °C");
        level = *station.celsius >= kHotCelsius ? 1 : 0;
    } else if (station.state) {
        parts << baseStation + *station.state;
    }
    if (station.warning)
        level = 2;

    std::optional<double> hottest;
    QString hottestId;
    for (const Antenna& antenna : antennas) {
        const std::optional<JSONValue> state = antenna.json[QStringLiteral("state")];
        const std::optional<QString> stateText = state ? state->stringValue() : std::nullopt;
        if (!stateText || *stateText == QLatin1String("Unconnected") || *stateText == QLatin1String("Error"))
            continue;
        const std::optional<JSONValue> t = antenna.json[QStringLiteral("temperature")];
        const std::optional<double> celsius = t ? t->doubleValue() : std::nullopt;
        if (celsius && std::isfinite(*celsius) && *celsius > -1000 && (!hottest || *celsius > *hottest)) {
            hottest = celsius;
            hottestId = antenna.id.toUpper();
        }
        const std::optional<JSONValue> warn = antenna.json[QStringLiteral("warningHighTemperature")];
        if (warn && warn->boolValue().value_or(false))
            level = 2;
    }
    if (hottest) {
        parts << L("kuumim antenn ", "hottest antenna ") + hottestId + QStringLiteral(" ") +
                     JSONValue::format(*hottest) + QStringLiteral(" °C");
    }
    if (parts.isEmpty())
        return {L("andmed puuduvad", "no data"), level};
    return {joined(parts), level};
}
