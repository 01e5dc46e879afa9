#include "coordination/live/PlenqoLiveItem.h"

#include "links/family/FamilyRegistry.h"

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
    const FamilyDescriptor* rules = FamilyRegistry::shared().descriptor(family);
    const std::optional<FamilyLiveReport> report = rules ? rules->liveReport(r) : std::nullopt;
    if (!report)
        return std::nullopt;
    item.host = report->host;
    item.device = report->device;
    item.channel = report->channel;
    item.onAir = report->onAir;
    const std::optional<double> level =
        report->reportsLevel ? highestLevel(r.rfLevelsDbm) : std::optional<double>();
    const std::optional<QString> battery = report->battery;

    if (item.onAir.value_or(false)) {
        item.rfDbm = level;
        item.battery = battery;
    }
    return item;
}
