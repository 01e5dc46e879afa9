/*
 * Holds an ordered id list mirrored in user defaults and, in memory only, a plan of device details
 * keyed by id. The two change separately: add and remove store the list at once, while publish and
 * keep touch just the plan. sessionDevices joins them for ids that begin with "offline-", and
 * devices turns that result into FamilyDevice records.
 */
#include "links/family/PlannedPlaceholders.h"

#include "platform/UserDefaults.h"

PlannedPlaceholders::PlannedPlaceholders(QString key)
    : m_key(std::move(key))
{
    reload();
}

void PlannedPlaceholders::reload()
{
    m_ids.clear();
    for (const QVariant& item : UserDefaults::standard().array(m_key).value_or(QVariantList{})) {
        // Entries that are not strings are skipped and a repeated id keeps its first place. With
        // the same test in add, an id is held once at most, so remove need take out only one
        // match.
        if (item.metaType().id() == QMetaType::QString && !m_ids.contains(item.toString()))
            m_ids.append(item.toString());
    }
}

bool PlannedPlaceholders::add(const QString& id)
{
    if (m_ids.contains(id))
        return false;
    m_ids.append(id);
    store();
    return true;
}

bool PlannedPlaceholders::remove(const QString& id)
{
    if (!m_ids.removeOne(id))
        return false;
    store();
    return true;
}

void PlannedPlaceholders::publish(const QList<SessionDevice>& planned)
{
    m_plan.clear();
    for (const SessionDevice& device : planned)
        keep(device);
}

void PlannedPlaceholders::keep(const SessionDevice& device)
{
    // The first device under an id wins, also when publish is given the same id twice.
    if (!m_plan.contains(device.id))
        m_plan.insert(device.id, device);
}

std::optional<SessionDevice> PlannedPlaceholders::planned(const QString& id) const
{
    const auto it = m_plan.constFind(id);
    return it == m_plan.cend() ? std::nullopt : std::optional(it.value());
}

QList<FamilyDevice> PlannedPlaceholders::devices() const
{
    QList<FamilyDevice> out;
    for (const SessionDevice& planned : sessionDevices()) {
        FamilyDevice device{planned.id, planned.host, planned.name, planned.product,
                            false,      std::nullopt, std::nullopt, {}};
        for (const SessionChannel& channel : planned.channels)
            device.channels.append(
                FamilyChannel{channel.key, channel.index, channel.name, channel.frequencyKHz});
        out.append(device);
    }
    return out;
}

QList<SessionDevice> PlannedPlaceholders::sessionDevices() const
{
    QList<SessionDevice> out;
    for (const QString& id : m_ids) {
        if (!id.startsWith(QLatin1String("offline-")))
            continue;
        // An id without a plan yields a default device, so a held placeholder is still listed,
        // just without details.
        SessionDevice device = m_plan.value(id);
        device.id = id;
        device.host = id;
        out.append(device);
    }
    return out;
}

QList<SessionDevice> sessionDevicesOf(const QList<FamilyDevice>& devices)
{
    QList<SessionDevice> out;
    for (const FamilyDevice& d : devices) {
        SessionDevice device{d.id, d.host, d.name, d.model, {}};
        for (const FamilyChannel& c : d.channels)
            device.channels.append(SessionChannel{c.id, c.index, c.name, c.frequencyKHz});
        out.append(device);
    }
    return out;
}

void PlannedPlaceholders::store() const
{
    UserDefaults::standard().set(m_key, QVariant(QVariantList(m_ids.cbegin(), m_ids.cend())));
}

bool PlannedPlaceholders::addPlanned(const SessionDevice& device)
{
    // Must come first, so that sessionDevices below already lists the new id and the loop can put
    // the device in its place.
    if (!add(device.id))
        return false;
    QList<SessionDevice> plan;
    for (const SessionDevice& held : sessionDevices())
        plan.append(held.id == device.id ? device : held);
    // Replaces the whole plan; keep alone would leave an older entry under this id in force.
    publish(plan);
    return true;
}
