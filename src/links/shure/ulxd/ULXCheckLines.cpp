#include "links/shure/ulxd/ULXCheckLines.h"

#include "foundation/settings/SelfCheckTexts.h"
#include "links/shure/common/ShureReceiverRecords.h"

namespace {

QString ulxCheckHighDensity(const std::optional<ULXDevice>& device)
{
    return device && device->highDensity ? SelfCheckTexts::flag(*device->highDensity) : QStringLiteral("-");
}

QString ulxCheckOptional(const std::optional<ULXDevice>& device, std::optional<QString> ULXDevice::*field)
{
    return SelfCheckTexts::text(device ? (*device).*field : std::nullopt);
}

} // namespace

namespace ULXCheckLines {

QString device(const std::optional<ULXDevice>& device, const QDateTime& now)
{
    const bool connected = device && ShureReceiverRecords::isLive(*device, now);
    const auto text = [&device](QString ULXDevice::*field) {
        return device ? (*device).*field : QStringLiteral("-");
    };
    return QStringLiteral("connected=") + SelfCheckTexts::flag(connected) + QStringLiteral(" model=") +
           text(&ULXDevice::model) + QStringLiteral(" name=") + text(&ULXDevice::deviceName) +
           QStringLiteral(" fw=") + text(&ULXDevice::firmware) + QStringLiteral(" hd=") +
           ulxCheckHighDensity(device) + QStringLiteral(" enc=") +
           ulxCheckOptional(device, &ULXDevice::encryption) + QStringLiteral(" dante=") +
           text(&ULXDevice::danteName) + QStringLiteral(" channels=") +
           QString::number(device ? device->channels.size() : 0);
}

QString channel(const ULXChannel& channel)
{
    return QStringLiteral("ch1 name=") + channel.name + QStringLiteral(" f=") +
           QString::number(channel.frequencyKHz.value_or(0)) + QStringLiteral(" gain=") +
           QString::number(channel.gainDb.value_or(-99)) + QStringLiteral(" tx=") +
           SelfCheckTexts::text(channel.tx.type) + QLatin1Char('/') + channel.tx.name +
           QStringLiteral(" batt=") + QString::number(channel.tx.batteryPercent.value_or(-1)) +
           QStringLiteral(" mins=") + QString::number(channel.tx.batteryMinutes.value_or(-1)) +
           QStringLiteral(" pwr=") + SelfCheckTexts::text(channel.tx.rfPower);
}

QString meters(const ULXChannel& channel)
{
    return QStringLiteral("meters ant=") + channel.antenna + QStringLiteral(" rf=") +
           SelfCheckTexts::number(channel.rfDbm.value_or(0.0)) + QStringLiteral(" audio=") +
           SelfCheckTexts::number(channel.audioDbfs.value_or(0.0));
}

QString readBack(const ULXChannel& channel)
{
    return QStringLiteral("after name=") + channel.name + QStringLiteral(" f=") +
           QString::number(channel.frequencyKHz.value_or(0)) + QStringLiteral(" gain=") +
           QString::number(channel.gainDb.value_or(-99)) + QStringLiteral(" mute=") +
           SelfCheckTexts::flag(channel.mute.value_or(false));
}

QString settings(const std::optional<ULXDevice>& device)
{
    return QStringLiteral("device hd=") + ulxCheckHighDensity(device) + QStringLiteral(" enc=") +
           ulxCheckOptional(device, &ULXDevice::encryption) + QStringLiteral(" regen=") +
           ulxCheckOptional(device, &ULXDevice::regenerate) + QStringLiteral(" sum=") +
           ulxCheckOptional(device, &ULXDevice::summing);
}

} // namespace ULXCheckLines
