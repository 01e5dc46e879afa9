#pragma once

#include "links/dante/network/DanteRecords.h"

/// A receive channel as a Dante device reports it: subscribed to txChannel
/// on txDevice (empty: none, or the channel's own device), with the
/// subscription status (9: subscribed unicast, 3: failed, 2: being set up)
/// and a receive status that reads as resolved.
inline DanteRxChannel danteRx(int number, const QString& name, const QString& txChannel = {},
                              const QString& txDevice = {}, int subscriptionStatus = 0)
{
    DanteRxChannel channel;
    channel.number = number;
    channel.name = name;
    if (!txChannel.isEmpty())
        channel.txChannel = txChannel;
    if (!txDevice.isEmpty())
        channel.txDevice = txDevice;
    channel.rxStatus = 0x0101;
    channel.subscriptionStatus = subscriptionStatus;
    return channel;
}
