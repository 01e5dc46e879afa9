#include "coordination/live/PlenqoLiveItem.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

namespace {

bool plannedOrSimulated(const QString& deviceId)
{
    return deviceId.startsWith(QLatin1String("offline-")) || deviceId.startsWith(QLatin1String("sim-"));
}

std::optional<double> highestLevel(const QList<double>& levels)
{
    std::optional<double> best;
    for (const double level : levels) {
        if (std::isfinite(level) && (!best || level > *best))
            best = level;
    }
    return best;
}

std::optional<QString> percentText(std::optional<int> percent)
{
    if (!percent)
        return std::nullopt;
    return QString::number(*percent) + u'%';
}

/// The device name of a Shure receiver: its own, else the model (or the
/// model its channel count implies) and its id.
QString shureDeviceName(const LiveChannelReading& r, OtherSystemKind family)
{
    const QString name = r.deviceName.trimmed();
    if (!name.isEmpty())
        return name;
    QString model = r.model.trimmed();
    if (model.isEmpty()) {
        if (family == OtherSystemKind::ulxd)
            model = r.deviceChannels == 2   ? QStringLiteral("ULXD4D")
                    : r.deviceChannels == 4 ? QStringLiteral("ULXD4Q")
                                            : QStringLiteral("ULXD4");
        else
            model = r.deviceChannels == 2 ? QStringLiteral("AD4D") : QStringLiteral("AD4Q");
    }
    return model + u' ' + r.deviceId;
}

} // namespace

JSONValue PlenqoLiveItem::toJSON() const
{
    JSONValue::Object o{{QStringLiteral("id"), id},           {QStringLiteral("system"), system},
                        {QStringLiteral("device"), device},   {QStringLiteral("host"), host},
                        {QStringLiteral("channel"), channel}, {QStringLiteral("name"), name},
                        {QStringLiteral("kHz"), kHz}};
    if (onAir)
        o.insert(QStringLiteral("onAir"), *onAir);
    if (rfDbm)
        o.insert(QStringLiteral("rfDbm"), *rfDbm);
    if (battery)
        o.insert(QStringLiteral("battery"), *battery);
    return JSONValue(std::move(o));
}

std::optional<PlenqoLiveItem> PlenqoLiveItem::fromReading(OtherSystemKind family, const LiveChannelReading& r)
{
    if (plannedOrSimulated(r.deviceId) || !r.frequencyKHz)
        return std::nullopt;

    PlenqoLiveItem item;
    item.system = family.rawValue();
    item.id = item.system + u'/' + r.channelId;
    item.name = r.name;
    item.kHz = *r.frequencyKHz;
    std::optional<double> level = highestLevel(r.rfLevelsDbm);
    std::optional<QString> battery = percentText(r.batteryPercent);

    switch (family) {
    case OtherSystemKind::d6000:
        item.host = r.host.value_or(QString());
        item.device = r.deviceName.isEmpty() ? item.host : r.deviceName;
        item.channel = QStringLiteral("RX ") + QString::number(r.index);
        item.onAir = (r.transmitter && !r.transmitter->isEmpty()) || (r.linkQuality && *r.linkQuality > 0);
        battery = r.batteryText;
        break;
    case OtherSystemKind::ewdx:
        item.host = r.host.value_or(r.deviceId);
        item.device = r.host && !r.deviceName.isEmpty() ? r.deviceName : r.deviceId;
        item.channel = QStringLiteral("CH ") + QString::number(qint64(r.index) + 1);
        item.onAir = r.transmitter.has_value();
        break;
    case OtherSystemKind::ulxd:
    case OtherSystemKind::axient: {
        const QLatin1String unknown(family == OtherSystemKind::ulxd ? "UNKN" : "UNKNOWN");
        item.host = r.deviceId;
        item.device = shureDeviceName(r, family);
        item.channel = QStringLiteral("CH ") + QString::number(r.index);
        item.onAir = r.transmitter && *r.transmitter != unknown;
        break;
    }
    case OtherSystemKind::psm1000:
        item.host = r.deviceId;
        item.device = r.deviceName.isEmpty() ? r.deviceId : r.deviceName;
        item.channel = QStringLiteral("CH ") + QString::number(r.index);
        if (r.rfMuted)
            item.onAir = !*r.rfMuted;
        level.reset();
        battery.reset();
        break;
    case OtherSystemKind::l6000:
    case OtherSystemKind::sbc:
    case OtherSystemKind::dante: return std::nullopt;
    }

    if (item.onAir.value_or(false)) {
        item.rfDbm = level;
        item.battery = battery;
    }
    return item;
}
