/*
 * Connects the open work's plan with the transmitters the manager holds. The class has no state
 * beyond its reference to the manager: the plan lives in placeholders() and the device data in the
 * transmitter records. Calls that take in or change planned devices finish with publish(), after
 * their changes are in place. The others read the plan or pass the request on to the manager, its
 * channel writes or its discovery.
 */
#include "links/shure/psm1000/PSMPlan.h"

#include "foundation/settings/AppLanguage.h"
#include "links/shure/psm1000/PSM1000Manager.h"
#include "records/session/PlanWrites.h"

#include <algorithm>
#include <limits>

PSMPlan::PSMPlan(PSM1000Manager& psm)
    : m_psm(psm)
{
}

void PSMPlan::addOfflineDevice(const QString& id, const QString& name)
{
    // A second call with a held id changes nothing, not even the name.
    if (m_psm.hosts().contains(id))
        return;
    m_psm.placeholders().add(id);
    m_psm.transmitterFor(id).record().deviceName = name;
    m_psm.publish();
}

void PSMPlan::addOfflineDevice(const SessionDevice& device)
{
    // The session hands the device over before it publishes its plan.
    m_psm.placeholders().keep(device);
    // The early return for a held id lies in the overload called here, so the plan above is kept
    // in either case.
    addOfflineDevice(device.id, device.name);
}

void PSMPlan::dropOfflineDevice(const QString& id)
{
    m_psm.removeHost(id);
}

void PSMPlan::addFound(const QString& id, const QString& host, const std::optional<QString>& password)
{
    Q_UNUSED(id);
    Q_UNUSED(password);
    m_psm.addHost(host);
}

void PSMPlan::writeChannelName(const QString& channelId, const QString& name)
{
    if (const std::optional<PSMChannel> c = m_psm.channel(channelId))
        m_psm.channelWrites().setName(*c, name);
}

// Clamping matters because a plain cast could wrap into a believable value: 4,295,567,296 would
// turn into 600,000 kHz. Clamped, it becomes 2,147,483,647 and stays recognisably out of range.
void PSMPlan::writeChannelFrequency(const QString& channelId, qint64 kHz)
{
    // A value beyond an int is refused as off the grid all the same.
    if (const std::optional<PSMChannel> c = m_psm.channel(channelId))
        m_psm.channelWrites().setFrequency(*c, int(std::clamp<qint64>(kHz, std::numeric_limits<int>::min(),
                                                                      std::numeric_limits<int>::max())));
}

bool PSMPlan::beginWaitingSearch()
{
    return m_psm.discovery().takeShare(false);
}

void PSMPlan::endWaitingSearch()
{
    // Passes the same false as takeShare() did, so both calls concern the same share.
    m_psm.discovery().stop(false);
}

void PSMPlan::publishPlanned(const QList<SessionDevice>& planned)
{
    m_psm.placeholders().publish(planned);
    // Planned transmitters the engine never connects still need a record.
    for (const QString& host : m_psm.hosts())
        m_psm.transmitterFor(host);
    m_psm.publish();
}

// Does not look at the connection itself. The caller must pass only a device that is not
// connected, or the plan would replace its live channel names and frequencies.
void PSMPlan::apply(PSMDevice& device) const
{
    const std::optional<SessionDevice> planned = m_psm.placeholders().planned(device.id);
    if (!planned)
        return;
    // The device's own name wins over the plan, whereas the channels below take the planned name
    // even when they have one.
    if (device.deviceName.isEmpty())
        device.deviceName = planned->name;
    for (PSMChannel& channel : device.channels) {
        for (const SessionChannel& plannedChannel : planned->channels) {
            // Matched by channel id, not by position. A channel the plan does not mention keeps
            // its values, while a matched one with no usable planned frequency loses the one it
            // had.
            if (plannedChannel.key != channel.id)
                continue;
            channel.name = plannedChannel.name;
            // Plan frequencies are whole kHz of a transmitter's band; one
            // that does not fit an int cannot be a P10T frequency.
            channel.frequencyKHz = plannedChannel.frequencyKHz && *plannedChannel.frequencyKHz > 0 &&
                                           *plannedChannel.frequencyKHz <= std::numeric_limits<int>::max()
                                       ? std::optional<int>(int(*plannedChannel.frequencyKHz))
                                       : std::nullopt;
            break;
        }
    }
    // The text goes into the error field only for placeholder ids; a planned transmitter with a
    // real host gets just its names and frequencies.
    if (device.id.startsWith(QLatin1String("offline-")))
        device.error = L("Offline seade (planeeritud)", "Offline device (planned)");
}

QString PSMPlan::product(const QString& host) const
{
    const std::optional<SessionDevice> planned = m_psm.placeholders().planned(host);
    return planned && !planned->product.isEmpty() ? planned->product : QStringLiteral("P10T");
}

bool PSMPlan::plannedOnly(const QString& host) const
{
    // A host without a transmitter record counts as not connected.
    if (const PSMTransmitter* tx = m_psm.transmitter(host); tx && tx->record().connected)
        return false;
    return m_psm.placeholders().planned(host).has_value();
}

bool PSMPlan::setPlanned(const PSMChannel& channel, const std::optional<QString>& name,
                         std::optional<int> kHz)
{
    // False tells the caller that nothing was written to the plan.
    if (!plannedOnly(channel.deviceId))
        return false;
    // plannedOnly() has just found this plan entry, so the empty device is only a fallback. An
    // empty host or product in it is filled in below, with the device id and "P10T".
    const SessionDevice planned = m_psm.placeholders().planned(channel.deviceId).value_or(SessionDevice{});
    // The session keeps the channels sorted and publishes its plan back.
    PlanWrites::setPlanned(OtherSystemKind::psm1000, channel.deviceId,
                           planned.host.isEmpty() ? channel.deviceId : planned.host,
                           planned.product.isEmpty() ? QStringLiteral("P10T") : planned.product, channel.id,
                           channel.index, name, kHz ? std::optional<qint64>(*kHz) : std::nullopt);
    m_psm.publish();
    return true;
}
