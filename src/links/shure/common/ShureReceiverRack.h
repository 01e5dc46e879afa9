#pragma once

#include "links/family/Family.h"
#include "links/shure/common/PSMCommandKind.h"
#include "links/shure/common/ShureReceiverWrites.h"

#include <QSet>
#include <QString>
#include <QStringList>

/// The rack order of a Shure receiver family, for a manager with
/// orderedChannels(), device(), send() and setChannelOrder(): the receivers
/// by their first channel in display order, with their display name and
/// product label; flashing one ("SET FLASH ON"); its channels in its own
/// order.
///
///     class ULXDManager final : public ShureLineManager<ULXReceiver>,
///                               public ShureReceiverRack<ULXDManager> { … };
template<class Manager> class ShureReceiverRack : public FamilyRackRole
{
public:
    [[nodiscard]] QList<FamilyDevice> rackReceivers() const override
    {
        QList<FamilyDevice> out;
        QSet<QString> taken;
        for (const auto& channel : self().orderedChannels()) {
            if (taken.contains(channel.deviceId))
                continue;
            const auto d = self().device(channel.deviceId);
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
        self().send(PSMCommandKind::identify, id, ShureReceiverWrites::identifyReceiverLine());
    }
    [[nodiscard]] QStringList rackChannelIds(const QString& id) const override
    {
        QStringList ids;
        if (const auto d = self().device(id)) {
            for (const auto& channel : d->channels)
                ids.append(channel.id);
        }
        return ids;
    }
    void setRackOrder(const QStringList& ids) override { self().setChannelOrder(ids); }

private:
    Manager& self() { return static_cast<Manager&>(*this); }
    const Manager& self() const { return static_cast<const Manager&>(*this); }
};
