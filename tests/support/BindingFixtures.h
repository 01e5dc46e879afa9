#pragma once

#include "links/family/FamilyRecords.h"
#include "platform/Clock.h"

#include <QString>

/// Real devices for tests of binding planned devices, as a family's link
/// lists them: held at `host` (also its id), named "Unit <last number>",
/// heard now and connected while `live`; or found on the network and not
/// added, named "Found <last number>".
namespace BindingFixtures {

inline FamilyDevice held(const QString& host, bool live, QList<FamilyChannel> channels = {})
{
    FamilyDevice device;
    device.id = host;
    device.host = host;
    device.name = QStringLiteral("Unit ") + host.section(u'.', -1);
    device.connected = live;
    device.lastSeen = Clock::shared().now();
    device.channels = std::move(channels);
    return device;
}

inline FamilyFound found(const QString& host, const QString& product = {})
{
    return {{}, host, host, QStringLiteral("Found ") + host.section(u'.', -1), product, false, false};
}

} // namespace BindingFixtures
