/*
 * Keeps a copy of the session's plan and lays it over the receivers the manager holds, so that one
 * that is not online still shows its planned name, product and channels. A new plan replaces the
 * copy and is laid at once; a planned receiver added on its own is held first and then gets the
 * same treatment. Edits to planned channels go out through PlanWrites and leave the copy alone, so
 * they show up here only once the plan is published again. The remaining calls pass found devices,
 * channel writes and change signals between the family interface and the manager or the discovery.
 */
#include "links/sennheiser/ewdx/EWDXPlanning.h"

#include "links/sennheiser/ewdx/EWDXDiscovery.h"
#include "links/sennheiser/ewdx/EWDXManager.h"
#include "platform/SharedInstance.h"
#include "records/session/PlanWrites.h"

#include <algorithm>

namespace {

// Product written with a channel edit when the plan has no entry for the receiver to take one
// from.
const QString& ewdxPlannedProduct()
{
    static const QString product = QStringLiteral("EWDX2CHS");
    return product;
}

} // namespace

EWDXPlanning::EWDXPlanning(EWDXManager& manager)
    : m_manager(manager)
{
}

std::optional<SessionDevice> EWDXPlanning::plannedDevice(const QString& id) const
{
    for (const SessionDevice& planned : m_plan) {
        if (planned.id == id)
            return planned;
    }
    return std::nullopt;
}

bool EWDXPlanning::plannedOnly(const QString& host) const
{
    // An online record wins even if the plan lists the same id. A host the manager does not hold,
    // or holds offline, is decided by the plan alone.
    if (const std::optional<EWDXDevice> record = m_manager.device(host); record && record->online)
        return false;
    return plannedDevice(host).has_value();
}

void EWDXPlanning::setPlanned(const EWDXChannel& channel, const std::optional<QString>& name,
                              const std::optional<qint64>& kHz)
{
    // Without a plan entry the device id doubles as the host, so the edit still names a receiver.
    const std::optional<SessionDevice> planned = plannedDevice(channel.deviceId);
    PlanWrites::setPlanned(
        OtherSystemKind::ewdx, channel.deviceId, planned ? planned->host : channel.deviceId,
        planned ? planned->product : ewdxPlannedProduct(), channel.id, channel.index, name, kHz);
}

void EWDXPlanning::plannedChanged()
{
    for (const QString& host : m_manager.hosts()) {
        const std::optional<EWDXDevice> record = m_manager.device(host);
        // An online receiver reports its own values, and laying the plan over it would overwrite
        // them.
        if (!record || record->online)
            continue;
        const std::optional<SessionDevice> planned = plannedDevice(host);
        if (!planned)
            continue;
        // Name and product are filled only where empty, so what the record already knows stays.
        // The channel names and frequencies below are replaced each time.
        m_manager.update(host, [&planned](EWDXDevice& d) {
            if (d.name.isEmpty())
                d.name = planned->name;
            if (d.product.isEmpty())
                d.product = planned->product;
        });
        QList<EWDXChannel> laid;
        for (const SessionChannel& plan : planned->channels) {
            // Starts from the held channel so that fields the plan does not carry survive. A fresh
            // one gets its id from host and index, which is why plan.key is put over it next:
            // later lookups use that key.
            EWDXChannel next = m_manager.channel(plan.key).value_or(EWDXChannel::fresh(host, plan.index));
            next.id = plan.key;
            next.name = plan.name;
            next.frequencyKHz = plan.frequencyKHz;
            laid.append(next);
            m_manager.strips().rememberChannel(plan.key);
        }
        m_manager.layChannels(laid);
    }
}

void EWDXPlanning::addOfflineDevice(const QString& id)
{
    const std::optional<SessionDevice> planned = plannedDevice(id);
    const bool held = m_manager.holdNew(id, [&planned](EWDXDevice& d) {
        if (planned) {
            d.name = planned->name;
            d.product = planned->product;
        }
    });
    // The record starts without channels from the plan; laying the plan adds them. A receiver that
    // was held already is left as it is.
    if (held)
        plannedChanged();
}

void EWDXPlanning::addOfflineDevice(const SessionDevice& device)
{
    // The session hands the new device over before it publishes its plan.
    const auto it =
        std::ranges::find_if(m_plan, [&device](const SessionDevice& d) { return d.id == device.id; });
    // Appended so that plannedDevice() finds it in the call below. The next publishPlanned()
    // replaces the whole list, so this entry does not end up doubled.
    if (it == m_plan.end())
        m_plan.append(device);
    addOfflineDevice(device.id);
}

void EWDXPlanning::dropOfflineDevice(const QString& id)
{
    m_manager.removeDevice(id);
}

void EWDXPlanning::publishPlanned(const QList<SessionDevice>& planned)
{
    m_plan = planned;
    plannedChanged();
}

QList<FamilyFound> EWDXPlanning::foundDevices() const
{
    QList<FamilyFound> out;
    // Listing what was found does not need a search to exist; without one the answer is an empty
    // list.
    if (!SharedInstance<EWDXDiscovery>::exists())
        return out;
    for (const EWDXFound& f : EWDXDiscovery::shared().found())
        out.append({f.address(), f.hostName, f.ip, f.service, f.product, f.legacy,
                    EWDXManager::isAdded(f, m_manager.devices())});
    return out;
}

void EWDXPlanning::addFound(const QString& id, const QString& host, const std::optional<QString>& password)
{
    Q_UNUSED(id);
    m_manager.addDevice(host, password.value_or(QString()));
}

void EWDXPlanning::writeChannelName(const QString& channelId, const QString& name)
{
    // An id the manager no longer holds drops the write silently.
    if (const std::optional<EWDXChannel> c = m_manager.channel(channelId))
        m_manager.writes().setChannel(*c, JSONObject{{QStringLiteral("name"), JSONValue(name)}});
}

void EWDXPlanning::writeChannelFrequency(const QString& channelId, qint64 kHz)
{
    if (const std::optional<EWDXChannel> c = m_manager.channel(channelId))
        m_manager.writes().setFrequency(*c, kHz);
}

bool EWDXPlanning::beginWaitingSearch()
{
    EWDXDiscovery::shared().start(false);
    return false;
}

void EWDXPlanning::watchChannels(QObject* context, const std::function<void()>& onChange)
{
    QObject::connect(&m_manager, &EWDXManager::channelsChanged, context, onChange);
}
