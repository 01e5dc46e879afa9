#include "session/SystemCounts.h"

#include "foundation/settings/AppLanguage.h"
#include "links/family/FamilyRegistry.h"
#include "platform/Clock.h"
#include "session/SessionManager.h"

#include <QSet>
#include <QStringList>
#include <limits>
#include <optional>

namespace {

std::optional<qint64>& systemCountStart()
{
    static std::optional<qint64> start;
    return start;
}

} // namespace

QString SystemCount::text(qint64 sinceStartMs) const
{
    QStringList parts;
    if (total >= 1) {
        const QString n = QString::number(total);
        if (online == 0 && sinceStartMs < 15'000)
            parts.append(total == 1 ? L("ühendan… (1 seade)", "connecting… (1 device)")
                                    : L("ühendan… (", "connecting… (") + n + L(" seadet)", " devices)"));
        else if (online == total)
            parts.append(n + L(" ühendatud", " connected"));
        else
            parts.append(QString::number(online) + QStringLiteral(" / ") + n + L(" ühendatud", " connected"));
    }
    if (planned >= 1)
        parts.append(QString::number(planned) + L(" offline-seadet", " offline devices"));
    if (parts.isEmpty())
        return L("Seadmeid pole lisatud", "No devices added");
    return parts.join(QStringLiteral(" · "));
}

QString SystemCount::text() const
{
    return text(SystemCounts::sinceStartMs());
}

namespace SystemCounts {

void noteStart()
{
    systemCountStart() = Clock::shared().monotonicMs();
}

qint64 sinceStartMs()
{
    const std::optional<qint64> start = systemCountStart();
    return start ? Clock::shared().monotonicMs() - *start : std::numeric_limits<qint64>::max();
}

SystemCount of(OtherSystemKind kind)
{
    SystemCount count;
    QSet<QString> planned;
    if (const FamilyDevicesRole* link = FamilyRegistry::shared().role<FamilyDevicesRole>(kind)) {
        const QList<SessionDevice> devices = link->sessionDevices();
        count.total = int(devices.size());
        count.online = link->onlineDeviceCount();
        for (const SessionDevice& device : devices) {
            if (SessionManager::isOfflineId(device.id))
                planned.insert(device.id);
        }
    }
    // Families whose link does not list planned devices still have them in the plan.
    for (const SessionDevice& device : SessionManager::shared().planned().value(kind.rawValue())) {
        if (SessionManager::isOfflineId(device.id))
            planned.insert(device.id);
    }
    count.planned = int(planned.size());
    return count;
}

} // namespace SystemCounts
