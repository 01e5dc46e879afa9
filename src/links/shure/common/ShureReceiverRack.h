#pragma once

#include "links/family/Family.h"
#include "links/shure/common/PSMCommandKind.h"
#include "links/shure/common/ShureReceiverWrites.h"

#include <QSet>
#include <QString>
#include <QStringList>

/// The rack order of a Shure receiver family, for its manager
/// (ShureReceiverManager): the receivers by their first channel in display
/// order, with their display name and product label; flashing one ("SET
/// FLASH ON"); its channels in its own order. Owned by the manager. GUI thread.
template<class Manager> class ShureReceiverRack final : public FamilyRolePart, public FamilyRackRole
{
public:
    explicit ShureReceiverRack(Manager& receivers)
        : m_receivers(receivers)
    {
    }

    [[nodiscard]] QList<FamilyDevice> rackReceivers() const override
    {
        QList<FamilyDevice> out;
        QSet<QString> taken;
        for (const auto& channel : m_receivers.orderedChannels()) {
            if (taken.contains(channel.deviceId))
                continue;
            const auto d = m_receivers.device(channel.deviceId);
            if (!d)
                continue;
            taken.insert(d->id);
            out.append(FamilyDevice{
                d->id, d->id, d->displayName(), d->productLabel(), d->connected, d->lastSeen, {}, {}});
        }
        return out;
    }
    void identifyReceiver(const QString& id) override
    {
        m_receivers.engine().send(PSMCommandKind::identify, id, ShureReceiverWrites::identifyReceiverLine());
    }
    [[nodiscard]] QStringList rackChannelIds(const QString& id) const override
    {
        QStringList ids;
        if (const auto d = m_receivers.device(id)) {
            for (const auto& channel : d->channels)
                ids.append(channel.id);
        }
        return ids;
    }
    void setRackOrder(const QStringList& ids) override { m_receivers.setChannelOrder(ids); }

private:
    Manager& m_receivers;
};
