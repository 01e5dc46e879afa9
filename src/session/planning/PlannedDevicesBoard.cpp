/*
 * Answers questions about the planned devices by reading SessionSync and SessionManager afresh, so
 * a caller sees a changed plan at its next call. The Tab order and the offline check both walk
 * families() and then devices() of each, and so share one order.
 */
#include "session/planning/PlannedDevicesBoard.h"

#include "session/SessionManager.h"
#include "session/SessionSync.h"

namespace PlannedDevicesBoard {

QList<OtherSystemKind> families()
{
    return SessionSync::systems();
}

QList<SessionDevice> devices(OtherSystemKind kind)
{
    return SessionManager::shared().planned().value(kind.rawValue());
}

DeviceState state(OtherSystemKind kind, const SessionDevice& device)
{
    // Live is tested first: a device with an "offline-" id whose channels are live counts as live.
    if (SessionSync::liveChannels(kind, device.id))
        return DeviceState::live;
    return SessionManager::isOfflineId(device.id) ? DeviceState::offline : DeviceState::planned;
}

QString fieldId(const QString& prefix, OtherSystemKind kind, const QString& key)
{
    return prefix + QLatin1Char('|') + kind.rawValue() + QLatin1Char('|') + key;
}

QStringList tabOrder()
{
    // Two lists filled in one walk keep names ahead of frequencies: device d1 with channels a and
    // b gives dn d1, n a, n b, f a, f b.
    QStringList names;
    QStringList frequencies;
    for (const OtherSystemKind kind : families()) {
        for (const SessionDevice& device : devices(kind)) {
            names.append(fieldId(QStringLiteral("dn"), kind, device.id));
            for (const SessionChannel& channel : device.channels) {
                names.append(fieldId(QStringLiteral("n"), kind, channel.key));
                frequencies.append(fieldId(QStringLiteral("f"), kind, channel.key));
            }
        }
    }
    return names + frequencies;
}

bool hasOfflineDevice()
{
    for (const OtherSystemKind kind : families()) {
        for (const SessionDevice& device : devices(kind)) {
            if (SessionManager::isOfflineId(device.id))
                return true;
        }
    }
    return false;
}

} // namespace PlannedDevicesBoard
