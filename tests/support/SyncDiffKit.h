#pragma once

#include "foundation/families/OtherSystems.h"
#include "foundation/families/SystemAccess.h"
#include "platform/Clock.h"
#include "session/SessionManager.h"
#include "session/SessionSync.h"
#include "support/SessionTestKit.h"

/// Name differences on the session kit's fake links: switches the family on
/// with the access given, gives its fake a live device "<kind>-rx" with
/// `count` channels named "Live n" and plans the same channels named "Plan
/// n", so SessionSync::diffs() holds `count` name rows of that family.
inline void planNameDifferences(SessionTestKit& kit, OtherSystemKind kind, int count, SystemAccess access)
{
    OtherSystems::shared().setEnabled(true, kind);
    OtherSystems::shared().setAccess(access, kind);
    const QString id = kind.rawValue() + QStringLiteral("-rx");
    FamilyDevice device;
    device.id = id;
    device.host = id;
    device.connected = true;
    device.lastSeen = Clock::shared().now();
    for (int n = 1; n <= count; ++n) {
        const QString key = SessionSync::channelKey(kind, id, n);
        device.channels.append({key, n, QStringLiteral("Live %1").arg(n), std::nullopt});
        SessionManager::shared().setPlanned(kind, id, id, QString(), key, n, QStringLiteral("Plan %1").arg(n),
                                            std::nullopt, std::nullopt);
    }
    kit.link(kind).held = {device};
}
