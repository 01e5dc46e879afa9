#include "devices/MonitorStore.h"

#include "platform/Clock.h"
#include "zadezavu/records/MobileDevice.h"

#include <cmath>

MonitorStore::MonitorStore(QObject* parent)
    : QObject(parent)
{
}

const QStringList& MonitorStore::keys()
{
    static const QStringList k{
        QStringLiteral("micLevel"),        QStringLiteral("iemLevel"), QStringLiteral("rssi"),
        QStringLiteral("micLqi"),          QStringLiteral("iemLqi"),   QStringLiteral("interference"),
        QStringLiteral("batteryFillLevel")};
    return k;
}

void MonitorStore::sample(const QList<MobileDevice>& devices)
{
    const QDateTime now = Clock::shared().now();
    for (const MobileDevice& device : devices) {
        Sample s{now, {}};
        for (const QString& key : keys()) {
            const std::optional<JSONValue> v = device.json[key];
            if (!v || !v->isNumber())
                continue;
            const std::optional<double> d = v->doubleValue();
            if (d && std::isfinite(*d))
                s.values.insert(key, *d);
        }
        QList<Sample>& list = m_series[device.id];
        list.append(std::move(s));
        if (list.size() > kMaxSamples)
            list.remove(0, list.size() - kMaxSamples);
    }
    ++m_sampleCount;
    Q_EMIT sampled();
}
