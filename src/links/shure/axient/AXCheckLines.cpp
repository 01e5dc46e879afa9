#include "links/shure/axient/AXCheckLines.h"

#include "foundation/settings/SelfCheckTexts.h"
#include "links/shure/common/ShureReceiverRecords.h"

namespace AXCheckLines {

QString device(const std::optional<AXDevice>& device, const QDateTime& now)
{
    const bool connected = device && ShureReceiverRecords::isLive(*device, now);
    const auto text = [&device](QString AXDevice::*field) {
        return device ? (*device).*field : QStringLiteral("-");
    };
    return QStringLiteral("connected=") + SelfCheckTexts::flag(connected) + QStringLiteral(" model=") +
           text(&AXDevice::model) + QStringLiteral(" name=") + text(&AXDevice::deviceName) +
           QStringLiteral(" band=") + SelfCheckTexts::text(device ? device->band : std::nullopt) +
           QStringLiteral(" fw=") + text(&AXDevice::firmware) + QStringLiteral(" channels=") +
           QString::number(device ? device->channels.size() : 0);
}

QString channel(const AXChannel& channel)
{
    const auto slot = channel.activeSlot();
    return QStringLiteral("ch1 name=") + channel.name + QStringLiteral(" f=") +
           QString::number(channel.frequencyKHz.value_or(0)) + QStringLiteral(" gain=") +
           QString::number(channel.gainDb.value_or(-99)) + QStringLiteral(" tx=") +
           SelfCheckTexts::text(channel.tx.model) + QLatin1Char('/') + channel.tx.name +
           QStringLiteral(" batt=") + QString::number(channel.tx.batteryPercent.value_or(-1)) +
           QStringLiteral(" mins=") + QString::number(channel.tx.batteryMinutes.value_or(-1)) +
           QStringLiteral(" slot=") +
           (slot ? QString::number(slot->first) + QLatin1Char(':') + slot->second.status
                 : QStringLiteral("-"));
}

QString meters(const AXChannel& channel)
{
    QList<double> rssi;
    for (const std::optional<double>& reading : channel.rssi) {
        if (reading)
            rssi.append(*reading);
    }
    return QStringLiteral("meters q=") + QString::number(channel.quality.value_or(-1)) +
           QStringLiteral(" rms=") + SelfCheckTexts::number(channel.audioRms.value_or(0.0)) +
           QStringLiteral(" rssi=") + SelfCheckTexts::numbers(rssi) + QStringLiteral(" ant=") +
           channel.antennas;
}

QString slotName(const AXChannel& channel)
{
    const auto slot = channel.activeSlot();
    return QStringLiteral("slot name=") + (slot ? slot->second.name : QStringLiteral("-"));
}

QString readBack(const AXChannel& channel)
{
    const auto slot = channel.activeSlot();
    return QStringLiteral("after name=") + channel.name + QStringLiteral(" f=") +
           QString::number(channel.frequencyKHz.value_or(0)) + QStringLiteral(" gain=") +
           QString::number(channel.gainDb.value_or(-99)) + QStringLiteral(" mute=") +
           SelfCheckTexts::flag(channel.mute.value_or(false)) + QStringLiteral(" txname=") + channel.tx.name +
           QStringLiteral(" slotPower=") +
           SelfCheckTexts::text(slot ? slot->second.powerMode : std::nullopt) + QLatin1Char('/') +
           QString::number(slot ? slot->second.powerMW.value_or(-1) : -1);
}

} // namespace AXCheckLines
