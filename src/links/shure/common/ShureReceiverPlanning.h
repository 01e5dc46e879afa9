#pragma once

#include "links/family/Family.h"
#include "links/family/FamilyRecords.h"

#include <QList>
#include <QString>
#include <optional>

/// What planning asks of a Shure receiver family, for its manager
/// (ShureReceiverManager): the planned receivers ("offline-…") of the work
/// session kept beside the real ones, the channel writes planning makes by
/// "<family>/" id, the receivers discovery found and taking one in, and
/// discovery started while planning waits for one. Owned by the manager.
/// GUI thread.
template<class Manager> class ShureReceiverPlanning final : public FamilyRolePart, public FamilyPlanningRole
{
public:
    explicit ShureReceiverPlanning(Manager& receivers)
        : m_receivers(receivers)
    {
    }

    /// A planned receiver of the work session; nothing when the id is held
    /// (its saved name and model stay).
    void addOfflineDevice(const QString& id, const QString& name, const QString& product)
    {
        Manager& m = m_receivers;
        if (m.m_placeholders.holds(id))
            return;
        m.m_placeholders.add(id);
        m.keepNameAndModel(id, name, product);
        m.renewUnit(id);
        m.publish();
    }
    void addOfflineDevice(const SessionDevice& device) override
    {
        addOfflineDevice(device.id, device.name, device.product);
    }
    void dropOfflineDevice(const QString& id) override { m_receivers.removeHost(id); }
    void publishPlanned(const QList<SessionDevice>& planned) override
    {
        Manager& m = m_receivers;
        m.m_placeholders.publish(planned);
        // Planned receivers the engine never connects still need a record.
        for (const QString& host : m.hosts())
            m.unit(host);
        m.publish();
    }
    /// Starts discovery (never stopped by the bar).
    bool beginWaitingSearch() override
    {
        m_receivers.discovery().start();
        return false;
    }
    void writeChannelName(const QString& channelId, const QString& name) override
    {
        if (const auto c = m_receivers.channel(withoutFamilyPrefix(channelId, Manager::kFamilyWord.word())))
            m_receivers.setName(*c, name);
    }
    void writeChannelFrequency(const QString& channelId, qint64 kHz) override
    {
        if (const auto c = m_receivers.channel(withoutFamilyPrefix(channelId, Manager::kFamilyWord.word())))
            m_receivers.setFrequency(*c, kHz);
    }
    void addFound(const QString& id, const QString& host, const std::optional<QString>& password) override
    {
        Q_UNUSED(password);
        (void)m_receivers.addHost(host.isEmpty() ? id : host);
    }
    [[nodiscard]] QList<FamilyFound> foundDevices() const override
    {
        return m_receivers.discovery().familyFound();
    }

private:
    Manager& m_receivers;
};
