#include "links/shure/psm1000/PSMDevice.h"

#include "links/shure/common/PSMParse.h"
#include "links/shure/psm1000/PSMProtocol.h"

PSMDevice::PSMDevice(const QString& host)
    : id(host)
{
    for (int number : PSMProtocol::channelNumbers()) {
        PSMChannel channel;
        channel.id = host + u'/' + QString::number(number);
        channel.deviceId = host;
        channel.index = number;
        channels.append(channel);
    }
}

QString PSMDevice::displayName() const
{
    const QString trimmed = PSMParse::trimBlanks(deviceName);
    if (!trimmed.isEmpty())
        return trimmed;
    return QStringLiteral("P10T ") + id;
}
