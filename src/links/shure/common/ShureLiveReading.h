#pragma once

#include "links/family/FamilyRecords.h"

#include <QString>
#include <optional>
#include <utility>

/// What every Shure line family reads alike of one channel for the live
/// reports: the device's name and channel count, the channel's place, name
/// and frequency. The family adds what only it reports (battery, RF mute).
template<class Channel, class Device>
[[nodiscard]] LiveChannelReading shureLiveReading(const Channel& c, const std::optional<Device>& device,
                                                  QString model)
{
    LiveChannelReading reading;
    reading.deviceId = c.deviceId;
    reading.deviceName = device ? device->deviceName : QString();
    reading.model = std::move(model);
    reading.deviceChannels = device ? int(device->channels.size()) : 0;
    reading.host = c.deviceId;
    reading.channelId = c.id;
    reading.index = c.index;
    reading.name = c.name;
    if (c.frequencyKHz)
        reading.frequencyKHz = *c.frequencyKHz;
    return reading;
}
