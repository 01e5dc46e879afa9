#include "links/shure/axient/AXCheckLines.h"

#include "foundation/settings/SelfCheckTexts.h"
#include "links/shure/common/ShureCheckLines.h"

namespace AXCheckLines {

QString device(const std::optional<AXDevice>& device, const QDateTime& now)
{
    return ShureCheckLines::device(
        device, now, QStringLiteral(" band=") + SelfCheckTexts::text(device ? device->band : std::nullopt),
        {});
}

QString channel(const AXChannel& channel)
{
    const auto slot = channel.activeSlot();
    return ShureCheckLines::channel(
        channel, channel.tx.model,
        QStringLiteral(" slot=") +
            (slot ? QString::number(slot->first) + QLatin1Char(':') + slot->second.status
                  : QStringLiteral("-")));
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
    return ShureCheckLines::readBack(
        channel, QStringLiteral(" txname=") + channel.tx.name + QStringLiteral(" slotPower=") +
                     SelfCheckTexts::text(slot ? slot->second.powerMode : std::nullopt) + QLatin1Char('/') +
                     QString::number(slot ? slot->second.powerMW.value_or(-1) : -1));
}

} // namespace AXCheckLines
