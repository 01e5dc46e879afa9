// The planned-device side of SessionManager: offline devices, renames,
// removal, binding onto live devices and live values taken into the plan.

#include "links/family/FamilyRegistry.h"
#include "session/SessionManager.h"
#include "session/SessionSync.h"

#include <QSet>

QString SessionManager::intentText(BindIntent intent)
{
    return intent == BindIntent::send ? QStringLiteral("send") : QStringLiteral("adopt");
}

// The family is part of the key, so the same device id in two families keeps two separate intents.
QString SessionManager::intentKey(OtherSystemKind kind, const QString& deviceId)
{
    return kind.rawValue() + QLatin1Char('|') + deviceId;
}

void SessionManager::removeBindIntent(const QString& key)
{
    m_bindIntents.remove(key);
}

void SessionManager::clearBindIntents()
{
    m_bindIntents.clear();
}

// Draws ids until one is free. An id is "offline-" and the first eight hex digits of a UUID in
// lower case: 3F2A91C0-… gives offline-3f2a91c0. Eight digits can repeat, hence the comparison
// with the taken ones. The loop has no other way out, so m_uuidSource, when set, must sooner or
// later return a new value.
QString SessionManager::newOfflineId() const
{
    // Ids that are taken: every planned device and every device a link holds.
    QSet<QString> taken;
    for (const QList<SessionDevice>& list : m_planned) {
        for (const SessionDevice& device : list)
            taken.insert(device.id);
    }
    for (const OtherSystemKind kind : SessionSync::systems()) {
        if (const FamilyDevicesRole* link = FamilyRegistry::shared().role<FamilyDevicesRole>(kind)) {
            for (const FamilyDevice& device : link->familyDevices()) {
                taken.insert(device.host);
                taken.insert(device.id);
            }
        }
    }
    while (true) {
        const QUuid uuid = m_uuidSource ? m_uuidSource() : QUuid::createUuid();
        const QString id = QStringLiteral("offline-") + uuid.toString(QUuid::WithoutBraces).left(8).toLower();
        if (!taken.contains(id))
            return id;
    }
}

QString SessionManager::addOfflineDevice(OtherSystemKind kind, const QString& name, const QString& product,
                                         int channelCount)
{
    const QString id = newOfflineId();
    // The id doubles as the host, since an offline device has no address yet.
    SessionDevice device{id, id, name, product, {}};
    const qint64 first = FamilyRegistry::shared().descriptor(kind)->firstChannelIndex();
    // Counts from the family's first index: a first index of 0 with four channels gives 0 to 3, a
    // first index of 1 with two gives 1 and 2. A negative count gives a device without channels.
    for (qint64 n = first; n < first + qMax(0, channelCount); ++n)
        device.channels.append(
            SessionChannel{SessionSync::channelKey(kind, id, n), n, QString(), std::nullopt});
    m_planned[kind.rawValue()].append(device);
    // After the plan holds it: a link may read the new device back from there.
    if (FamilyPlanningRole* link = FamilyRegistry::shared().role<FamilyPlanningRole>(kind))
        link->addOfflineDevice(device);
    plannedListChanged(kind);
    return id;
}

// An unknown id returns early, without announcing a change.
void SessionManager::renamePlannedDevice(OtherSystemKind kind, const QString& id, const QString& name)
{
    auto list = m_planned.find(kind.rawValue());
    if (list == m_planned.end())
        return;
    const auto device = std::ranges::find_if(*list, [&id](const SessionDevice& d) { return d.id == id; });
    if (device == list->end())
        return;
    device->name = name;
    plannedListChanged(kind);
}

void SessionManager::removePlanned(OtherSystemKind kind, const QString& id)
{
    if (auto list = m_planned.find(kind.rawValue()); list != m_planned.end())
        list->removeIf([&id](const SessionDevice& d) { return d.id == id; });
    // Only offline devices are dropped from the link; for any other id just the plan entry goes.
    // The change is announced even if nothing matched.
    if (isOfflineId(id)) {
        if (FamilyPlanningRole* link = FamilyRegistry::shared().role<FamilyPlanningRole>(kind))
            link->dropOfflineDevice(id);
    }
    plannedListChanged(kind);
}

// Moves an offline device's plan to the device `to`. Channel keys contain the device id, so each
// is built anew, while index, name and frequency are carried over. An unknown offline id changes
// nothing, and no intent is stored.
void SessionManager::bind(OtherSystemKind kind, const QString& offlineId, const QString& to,
                          const QString& host, std::optional<BindIntent> then)
{
    auto list = m_planned.find(kind.rawValue());
    if (list == m_planned.end())
        return;
    const auto offline =
        std::ranges::find_if(*list, [&offlineId](const SessionDevice& d) { return d.id == offlineId; });
    if (offline == list->end())
        return;
    SessionDevice bound{to, host, offline->name, offline->product, {}};
    for (const SessionChannel& channel : offline->channels) {
        bound.channels.append(SessionChannel{SessionSync::channelKey(kind, to, channel.index), channel.index,
                                             channel.name, channel.frequencyKHz});
    }
    if (then)
        m_bindIntents.insert(intentKey(kind, to), *then);
    // `bound` must be complete before this line, because removing entries invalidates `offline`.
    // An entry already planned for `to` goes as well, so the id stays unique and the offline
    // device's plan wins.
    list->removeIf([&](const SessionDevice& d) { return d.id == offlineId || d.id == to; });
    list->append(bound);
    // The plan is stored under its new id before the link lets go of the offline device.
    persistPlanned();
    if (FamilyPlanningRole* link = FamilyRegistry::shared().role<FamilyPlanningRole>(kind))
        link->dropOfflineDevice(offlineId);
    plannedListChanged(kind);
}

// Overwrites only the values that are given; a nullopt leaves the planned one as it is. The device
// and the channel must already be in the plan, otherwise nothing is changed or announced.
void SessionManager::adoptLive(OtherSystemKind kind, const QString& deviceId, const QString& channelKey,
                               const std::optional<QString>& name, const std::optional<qint64>& frequencyKHz)
{
    auto list = m_planned.find(kind.rawValue());
    if (list == m_planned.end())
        return;
    const auto device =
        std::ranges::find_if(*list, [&deviceId](const SessionDevice& d) { return d.id == deviceId; });
    if (device == list->end())
        return;
    const auto channel = std::ranges::find_if(
        device->channels, [&channelKey](const SessionChannel& c) { return c.key == channelKey; });
    if (channel == device->channels.end())
        return;
    if (name)
        channel->name = *name;
    if (frequencyKHz)
        channel->frequencyKHz = *frequencyKHz;
    plannedListChanged(kind);
}
