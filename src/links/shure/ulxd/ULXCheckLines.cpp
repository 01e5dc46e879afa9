#include "links/shure/ulxd/ULXCheckLines.h"

#include "foundation/settings/SelfCheckTexts.h"
#include "links/shure/common/ShureCheckLines.h"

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
    return ShureCheckLines::device(
        device, now, {},
        QStringLiteral(" hd=") + ulxCheckHighDensity(device) + QStringLiteral(" enc=") +
            ulxCheckOptional(device, &ULXDevice::encryption) + QStringLiteral(" dante=") +
            (device ? device->danteName : QStringLiteral("-")));
}

QString channel(const ULXChannel& channel)
{
    return ShureCheckLines::channel(channel, channel.tx.type,
                                    QStringLiteral(" pwr=") + SelfCheckTexts::text(channel.tx.rfPower));
}

QString meters(const ULXChannel& channel)
{
    return QStringLiteral("meters ant=") + channel.antenna + QStringLiteral(" rf=") +
           SelfCheckTexts::number(channel.rfDbm.value_or(0.0)) + QStringLiteral(" audio=") +
           SelfCheckTexts::number(channel.audioDbfs.value_or(0.0));
}

QString readBack(const ULXChannel& channel)
{
    return ShureCheckLines::readBack(channel, {});
}

QString settings(const std::optional<ULXDevice>& device)
{
    return QStringLiteral("device hd=") + ulxCheckHighDensity(device) + QStringLiteral(" enc=") +
           ulxCheckOptional(device, &ULXDevice::encryption) + QStringLiteral(" regen=") +
           ulxCheckOptional(device, &ULXDevice::regenerate) + QStringLiteral(" sum=") +
           ulxCheckOptional(device, &ULXDevice::summing);
}

} // namespace ULXCheckLines
