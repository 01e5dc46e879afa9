/*
 * Answers questions about planned and real devices by combining three sources on each call: the
 * devices a family's link holds, the rules in its descriptor and the plan in the session manager.
 * Small helpers fetch and filter the held devices, and the public functions build the lists for
 * binding from them. Devices are matched by the identifier the descriptor gives for binding, which
 * has to equal the id used in the plan. Results are copies and reflect the moment of the call.
 */
#include "session/SessionSync.h"

#include "foundation/settings/AppLanguage.h"
#include "links/family/FamilyRegistry.h"
#include "platform/Clock.h"
#include "session/SessionManager.h"
#include "zadezavu/rules/DeviceOrder.h"

#include <algorithm>

namespace {

// The kind must have a descriptor in the registry, because the pointer is dereferenced directly.
// isLive() does its own lookup and answers false when there is none.
const FamilyDescriptor& syncRules(OtherSystemKind kind)
{
    return *FamilyRegistry::shared().descriptor(kind);
}

QList<FamilyDevice> syncFamilyDevices(OtherSystemKind kind)
{
    // Families that do not take part in planning count as holding nothing, even if their link has
    // devices.
    if (!SessionSync::systems().contains(kind))
        return {};
    const FamilyDevicesRole* devices = FamilyRegistry::shared().role<FamilyDevicesRole>(kind);
    return devices ? devices->familyDevices() : QList<FamilyDevice>{};
}

std::optional<FamilyDevice> syncFindDevice(OtherSystemKind kind, const QString& deviceId)
{
    for (const FamilyDevice& device : syncFamilyDevices(kind)) {
        if (syncRules(kind).bindingId(device) == deviceId)
            return device;
    }
    return std::nullopt;
}

/// The held devices no planned device carries the identifier of, kept by `keep`.
QList<SessionSync::Candidate> syncCandidates(OtherSystemKind kind,
                                             const std::function<bool(const FamilyDevice&)>& keep)
{
    // Ids are collected once into a set, so each held device needs just one lookup. `keep` is
    // asked only about devices that are not planned.
    QSet<QString> planned;
    for (const SessionDevice& device : SessionManager::shared().planned().value(kind.rawValue()))
        planned.insert(device.id);
    const FamilyDescriptor& rules = syncRules(kind);
    QList<SessionSync::Candidate> out;
    for (const FamilyDevice& device : syncFamilyDevices(kind)) {
        if (!planned.contains(rules.bindingId(device)) && keep(device)) {
            const FamilyCandidate c = rules.candidate(device);
            out.append({c.id, c.host, c.name});
        }
    }
    return out;
}

SessionSync::Waiting syncHeldOption(const SessionSync::Candidate& candidate,
                                    SessionSync::Waiting::Status status)
{
    // The link holds these devices already, so there is no product to show and no password to ask
    // for.
    return {candidate.id, candidate.host, candidate.name, QString(), status, false};
}

} // namespace

namespace SessionSync {

QList<OtherSystemKind> systems()
{
    return FamilyRegistry::shared().ordered(FamilyOrder::planning);
}

QString channelKey(OtherSystemKind kind, const QString& deviceId, qint64 index)
{
    return syncRules(kind).channelKey(deviceId, index);
}

QString Waiting::statusText(Status status)
{
    switch (status) {
    case Status::online: return L("võrgus", "online");
    case Status::waiting: return L("leitud võrgust – lisatakse", "found on the network – will be added");
    case Status::disconnected:
        return L("ühenduseta – sünkroniseerub, kui tuleb võrku", "disconnected – syncs when it comes online");
    }
    // Reached only by a value outside the enumeration. With no default case, a compiler can warn
    // when a new status lacks its text.
    return {};
}

bool isLive(OtherSystemKind kind, const FamilyDevice& device)
{
    const FamilyDescriptor* rules = FamilyRegistry::shared().descriptor(kind);
    return rules && rules->isLive(device, Clock::shared().now());
}

std::optional<QList<LiveChannel>> liveChannels(OtherSystemKind kind, const QString& deviceId)
{
    const std::optional<FamilyDevice> device = syncFindDevice(kind, deviceId);
    // No value and an empty list mean different things: the first is a device that is not held or
    // not live, the second a live one without channels. allPlannedOnly() relies on this.
    if (!device || !isLive(kind, *device))
        return std::nullopt;
    const FamilyDescriptor& rules = syncRules(kind);
    QList<LiveChannel> out;
    for (const FamilyChannel& channel : rules.bindingOrder(device->channels))
        out.append(LiveChannel{channel.id, channel.index, rules.channelLabel(channel.index), channel.name,
                               channel.frequencyKHz});
    return out;
}

bool allPlannedOnly(OtherSystemKind kind, const QSet<QString>& channelIds)
{
    if (channelIds.isEmpty())
        return false;
    for (const QString& channelId : channelIds) {
        // Cuts at the last slash, so a device id may contain slashes itself: "rack/a/2" belongs to
        // device "rack/a". Without a slash the whole text is taken as the device id.
        const qsizetype slash = channelId.lastIndexOf(QLatin1Char('/'));
        const QString deviceId = slash < 0 ? channelId : channelId.left(slash);
        // One channel that fails is enough for false. The optional is tested for presence, so a
        // live device with no channels also counts as live.
        if (!SessionManager::shared().plannedDevice(kind, deviceId) || liveChannels(kind, deviceId))
            return false;
    }
    return true;
}

QList<Waiting> waiting(OtherSystemKind kind)
{
    if (!systems().contains(kind))
        return {};
    const FamilyPlanningRole* planning = FamilyRegistry::shared().role<FamilyPlanningRole>(kind);
    if (!planning)
        return {};
    const FamilyDescriptor& rules = syncRules(kind);
    QList<Waiting> out;
    for (const FamilyFound& found : planning->foundDevices()) {
        // Held devices are left out here because bindOptions() gets them from the two candidate
        // lists and would show them twice.
        if (found.held)
            continue;
        // The family's rules can turn a found device down by returning nothing; it is then not
        // listed.
        if (const std::optional<FamilyWaitingDevice> w = rules.waitingDevice(found))
            out.append({w->id, w->host, w->name, w->product, Waiting::Status::waiting, w->needsPassword});
    }
    return out;
}

QList<Candidate> bindCandidates(OtherSystemKind kind)
{
    return syncCandidates(kind, [kind](const FamilyDevice& device) { return isLive(kind, device); });
}

QList<Candidate> disconnectedCandidates(OtherSystemKind kind)
{
    return syncCandidates(kind, [kind](const FamilyDevice& device) {
        // The placeholder test catches an offline device that the link holds but the plan no
        // longer has; it is no real target to bind to.
        return !isLive(kind, device) && !SessionManager::isOfflineId(syncRules(kind).bindingId(device));
    });
}

QList<Waiting> bindOptions(OtherSystemKind kind)
{
    QList<Waiting> out;
    for (const Candidate& candidate : bindCandidates(kind))
        out.append(syncHeldOption(candidate, Waiting::Status::online));
    out.append(waiting(kind));
    for (const Candidate& candidate : disconnectedCandidates(kind))
        out.append(syncHeldOption(candidate, Waiting::Status::disconnected));
    // Status decides first, by its enum value, so an online device comes before a waiting one
    // whatever their hosts are. Changing the enum values changes this order. The stable sort
    // leaves entries with equal hosts in the order they were appended.
    std::stable_sort(out.begin(), out.end(), [](const Waiting& a, const Waiting& b) {
        if (a.status != b.status)
            return a.status < b.status;
        return DeviceOrder::naturalCompare(a.host, b.host) < 0;
    });
    return out;
}

void addWaiting(OtherSystemKind kind, const Waiting& entry, const std::optional<QString>& password)
{
    if (!systems().contains(kind))
        return;
    if (FamilyPlanningRole* planning = FamilyRegistry::shared().role<FamilyPlanningRole>(kind))
        planning->addFound(entry.id, entry.host,
                           syncRules(kind).addTakesPassword() ? password : std::nullopt);
}

QString deviceName(OtherSystemKind kind, const QString& deviceId)
{
    const std::optional<FamilyDevice> device = syncFindDevice(kind, deviceId);
    // Only held devices are searched, so a device known from the plan alone gives back its id, not
    // its planned name.
    if (!device)
        return deviceId;
    return syncRules(kind).deviceName(*device, deviceId);
}

} // namespace SessionSync
