#pragma once

#include "links/shure/common/ShureFormat.h"

#include <QList>
#include <QString>
#include <algorithm>
#include <optional>

/// The channel list of a Shure receiver record (Axient Digital, ULX-D):
/// channels "<host>/<n>" numbered from 1, each with `id`, `deviceId` and
/// `index`, and the texts every such channel shows. Pure functions.
///
///     channels = ShureReceiverChannels::make<ULXChannel>(host, 4);
///     ShureReceiverChannels::find(channels, 2);   // the channel numbered 2, or nullptr
namespace ShureReceiverChannels {

/// A fresh channel `index` of the receiver at `host`.
template<class Channel> [[nodiscard]] Channel makeOne(const QString& host, int index)
{
    Channel channel;
    channel.id = host + u'/' + QString::number(index);
    channel.deviceId = host;
    channel.index = index;
    return channel;
}

/// max(count, 1) fresh channels of the receiver at `host`, numbered from 1.
template<class Channel> [[nodiscard]] QList<Channel> make(const QString& host, int count)
{
    const int n = std::max(count, 1);
    QList<Channel> channels;
    channels.reserve(n);
    for (int i = 1; i <= n; ++i)
        channels.append(makeOne<Channel>(host, i));
    return channels;
}

/// The channel with this number; nullptr for none.
template<class Channels> [[nodiscard]] auto* find(Channels& channels, int index)
{
    const auto it = std::ranges::find(channels, index, [](const auto& c) { return c.index; });
    return it == std::ranges::end(channels) ? nullptr : &*it;
}

/// The channel's name as the family trims it; "CH <index>" when that is empty.
[[nodiscard]] inline QString displayName(const QString& trimmedName, int index)
{
    return trimmedName.isEmpty() ? QStringLiteral("CH ") + QString::number(index) : trimmedName;
}

/// "630.125 MHz" (a decimal comma in Estonian); "– MHz" without a frequency.
[[nodiscard]] inline QString frequencyText(std::optional<int> kHz)
{
    return kHz ? ShureFormat::mhz(*kHz) + QStringLiteral(" MHz") : QStringLiteral("– MHz");
}

} // namespace ShureReceiverChannels
