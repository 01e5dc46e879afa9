// Planned Digital 6000 receivers, found ones taken in, and the channel
// edits that go into the plan.

#include "links/sennheiser/d6000/D6KPlanning.h"

#include "links/sennheiser/d6000/D6000Manager.h"
#include "records/session/PlanWrites.h"

D6KPlanning::D6KPlanning(D6000Manager& manager)
    : m_manager(manager)
{
}

QList<FamilyFound> D6KPlanning::foundDevices() const
{
    QList<FamilyFound> out;
    for (const D6KCandidate& c : m_manager.candidates()) {
        // A typed address that did not answer, or a device of another kind, is no receiver to add.
        if (c.error)
            continue;
        const bool held = m_manager.selectedIds().contains(c.id) || m_manager.removedIds().contains(c.id);
        out.append({c.id, c.host, c.host, c.name, c.product, false, held});
    }
    return out;
}

void D6KPlanning::addFound(const QString& id, const QString& host, const std::optional<QString>& password)
{
    Q_UNUSED(host);
    Q_UNUSED(password);
    m_manager.setSelected(id, true);
}

void D6KPlanning::writeChannelName(const QString& channelId, const QString& name)
{
    if (const std::optional<D6KChannel> c = m_manager.channel(channelId))
        m_manager.writes().setName(*c, name);
}

void D6KPlanning::writeChannelFrequency(const QString& channelId, qint64 kHz)
{
    if (const std::optional<D6KChannel> c = m_manager.channel(channelId))
        m_manager.writes().setCarrier(*c, kHz);
}

void D6KPlanning::addOfflineDevice(const SessionDevice& device)
{
    if (m_manager.placeholders().addPlanned(device))
        Q_EMIT m_manager.selectedIdsChanged();
    m_manager.publishReceivers();
}

void D6KPlanning::dropOfflineDevice(const QString& id)
{
    m_manager.setSelected(id, false);
}

void D6KPlanning::publishPlanned(const QList<SessionDevice>& planned)
{
    m_manager.placeholders().publish(planned);
    m_manager.publishReceivers();
}

void D6KPlanning::addOfflineReceiver(const QString& id)
{
    if (!m_manager.placeholders().add(id))
        return;
    Q_EMIT m_manager.selectedIdsChanged();
    m_manager.publishReceivers();
}

bool D6KPlanning::setPlanned(const D6KChannel& channel, const std::optional<QString>& name,
                             const std::optional<qint64>& kHz)
{
    if (!m_manager.plannedOnly(channel.receiverId))
        return false;
    const std::optional<SessionDevice> planned = m_manager.placeholders().planned(channel.receiverId);
    const QString product =
        planned && !planned->product.isEmpty() ? planned->product : QStringLiteral("EM 6000");
    // The session keeps the channels in index order, stores the plan and
    // publishes it back to this manager.
    PlanWrites::setPlanned(OtherSystemKind::d6000, channel.receiverId,
                           planned ? planned->host : channel.receiverId, product, channel.id, channel.index,
                           name, kHz);
    m_manager.publishReceivers();
    return true;
}
