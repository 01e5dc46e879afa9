/*
 * Counts the devices of a family, or the live base stations, and turns the numbers into a status
 * line and a colour. of() and zadezavu() fill a SystemCount from the present state; text() and
 * color() then work from those numbers and the time since the start. noteStart() has to run before
 * the 15-second grace can apply, as it sets the process-wide start time that the overloads without
 * an argument read.
 */
#include "session/SystemCounts.h"

#include "foundation/families/OtherSystemKind.h"
#include "foundation/settings/AppLanguage.h"
#include "links/family/FamilyRegistry.h"
#include "platform/Clock.h"
#include "session/SessionManager.h"
#include "zadezavu/store/StationFaces.h"
#include "zadezavu/store/StationIdentity.h"
#include "zadezavu/store/StationState.h"

#include <QDateTime>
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
        // The grace needs nothing online: 0 of 3 reads "connecting… (3 devices)" at 14999 ms and
        // "0 / 3 connected" at 15000 ms, while 1 of 3 shows its numbers at once.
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

SystemCountColor SystemCount::color(qint64 sinceStartMs) const
{
    // Has to come first: with no devices, online equals total as 0 equals 0, and the next test
    // would give green.
    if (total == 0)
        return planned >= 1 ? SystemCountColor::purple : SystemCountColor::secondary;
    if (online == total)
        return SystemCountColor::green;
    if (online != 0)
        return SystemCountColor::orange;
    return sinceStartMs < 15'000 ? SystemCountColor::secondary : SystemCountColor::red;
}

SystemCountColor SystemCount::color() const
{
    return color(SystemCounts::sinceStartMs());
}

namespace SystemCounts {

void noteStart()
{
    systemCountStart() = Clock::shared().monotonicMs();
}

qint64 sinceStartMs()
{
    const std::optional<qint64> start = systemCountStart();
    // Monotonic time keeps the grace independent of changes to the wall clock. Without a noted
    // start the maximum puts the count past the grace.
    return start ? Clock::shared().monotonicMs() - *start : std::numeric_limits<qint64>::max();
}

SystemCount of(OtherSystemKind kind)
{
    SystemCount count;
    // A set, because the same planned device can be listed by the link and stand in the plan too;
    // it then counts once.
    QSet<QString> planned;
    const FamilyRegistry& families = FamilyRegistry::shared();
    const FamilyDescriptor* rules = families.descriptor(kind);
    if (FamilyDevicesRole* link = families.role<FamilyDevicesRole>(kind); link && rules) {
        // One moment for the whole loop, so all devices are judged against the same time.
        const QDateTime now = Clock::shared().now();
        for (const FamilyDevice& device : link->familyDevices()) {
            const QString key = rules->bindingId(device);
            if (SessionManager::isOfflineId(key)) {
                planned.insert(key);
                continue;
            }
            ++count.total;
            if (rules->countsOnline(device, now))
                ++count.online;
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

SystemCount zadezavu(const QList<ReadTab>& listed)
{
    SystemCount count;
    for (const ReadTab& tab : listed) {
        // The test for an empty tab must stay first, as the second one dereferences tab.read.
        if (!tab || StationIdentity::isOffline(*tab.read))
            continue;
        ++count.total;
        if (tab.connection->state().kind() == StationState::ConnectionState::connected)
            ++count.online;
    }
    return count;
}

} // namespace SystemCounts
