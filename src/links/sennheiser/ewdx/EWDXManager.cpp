#include "links/sennheiser/ewdx/EWDXManager.h"

#include "foundation/settings/AppLanguage.h"
#include "platform/SharedInstance.h"

EWDXManager& EWDXManager::shared()
{
    return SharedInstance<EWDXManager>::get();
}

QList<CoordChannel> EWDXManager::coordinationChannels() const
{
    return {};
}

QList<LiveChannelReading> EWDXManager::liveChannels() const
{
    return {};
}

QCoro::Task<CoordFamilyLink::DeployResult> EWDXManager::deployFrequency(QString id, qint64 kHz)
{
    Q_UNUSED(kHz);
    Q_UNUSED(id);
    co_return std::unexpected(L("EW-DX kanalit ei leitud", "EW-DX channel not found"));
}

std::optional<FamilyDevice> EWDXManager::device(const QString& host) const
{
    for (const FamilyDevice& device : familyDevices()) {
        if (device.host == host)
            return device;
    }
    return std::nullopt;
}

std::optional<FamilyChannel> EWDXManager::channel(const QString& id) const
{
    for (const FamilyDevice& device : familyDevices()) {
        for (const FamilyChannel& channel : device.channels) {
            if (channel.id == id)
                return channel;
        }
    }
    return std::nullopt;
}

QStringList EWDXManager::channelIds() const
{
    QStringList ids;
    for (const FamilyDevice& device : familyDevices()) {
        for (const FamilyChannel& channel : device.channels)
            ids.append(channel.id);
    }
    return ids;
}
