/*
 * Fills a FamilyStripChannels with functions that read and command the shared D6000Manager. The
 * functions capture nothing and look the channel up by id on each call, so no record is held
 * between calls. A page gets the ids, asks for each channel's values, and uses watch() to learn
 * when to read again.
 */
#include "links/sennheiser/d6000/screen/D6KStripChannels.h"

#include "devices/DeviceGroupStore.h"
#include "foundation/families/OtherSystems.h"
#include "links/sennheiser/d6000/D6000Manager.h"

FamilyStripChannels d6000StripChannels()
{
    FamilyStripChannels channels;
    channels.channelIds = [] {
        QStringList ids;
        for (const D6KStripItem& item : D6000Manager::shared().strips().stripItems())
            ids.append(item.id());
        return ids;
    };
    // Gives a copy of the present values, or nothing for an id the manager does not know; the copy
    // does not follow later changes.
    channels.channel = [](const QString& id) -> std::optional<FamilyStripChannel> {
        const D6000Manager& d6k = D6000Manager::shared();
        const std::optional<D6KChannel> channel = d6k.channel(id);
        if (!channel)
            return std::nullopt;
        const std::optional<D6KReceiver> receiver = d6k.receiver(channel->receiverId);
        FamilyStripChannel out;
        out.id = channel->id;
        out.deviceId = channel->receiverId;
        out.badge = QStringLiteral("EM 6000");
        // Without a receiver record the name part is empty, so the title for index 2 is " · RX 2".
        out.title = (receiver ? receiver->name : QString()) + QStringLiteral(" · RX ") +
                    QString::number(channel->index);
        out.name = channel->name;
        out.kHz = channel->carrierKHz;
        // A mute state not yet reported shows as unmuted.
        out.muted = channel->mute.value_or(false);
        out.blocked = d6k.writes().writeBlockReason(channel->receiverId);
        return out;
    };
    channels.deviceIds = [] {
        QStringList ids;
        for (const D6KReceiver& receiver : D6000Manager::shared().receivers())
            ids.append(receiver.id);
        return ids;
    };
    // This and the three commands below do nothing, and report nothing, when the id no longer has
    // a channel.
    channels.identify = [](const QString& id) {
        if (const std::optional<D6KChannel> channel = D6000Manager::shared().channel(id))
            D6000Manager::shared().writes().identify(*channel);
    };
    channels.setMute = [](const QString& id, bool on) {
        if (const std::optional<D6KChannel> channel = D6000Manager::shared().channel(id))
            D6000Manager::shared().writes().setMute(*channel, on);
    };
    channels.setName = [](const QString& id, const QString& name) {
        if (const std::optional<D6KChannel> channel = D6000Manager::shared().channel(id))
            D6000Manager::shared().writes().setName(*channel, name);
    };
    channels.setKHz = [](const QString& id, qint64 kHz) {
        if (const std::optional<D6KChannel> channel = D6000Manager::shared().channel(id))
            D6000Manager::shared().writes().setCarrier(*channel, kHz);
    };
    // The connections end with context, so changed may use it without disconnecting by hand.
    // Calling watch() twice with one context connects twice, and changed then runs twice per
    // signal.
    channels.watch = [](QObject* context, std::function<void()> changed) {
        D6000Manager* d6k = &D6000Manager::shared();
        QObject::connect(d6k, &D6000Manager::receiversChanged, context, changed);
        QObject::connect(d6k, &D6000Manager::selectedIdsChanged, context, changed);
        QObject::connect(d6k, &D6000Manager::channelOrderChanged, context, changed);
        QObject::connect(d6k, &D6000Manager::lockedIdsChanged, context, changed);
        // These two signals come from outside the manager; without them a change there would not
        // reach the page.
        QObject::connect(&DeviceGroupStore::shared(), &DeviceGroupStore::groupsChanged, context, changed);
        QObject::connect(&OtherSystems::shared(), &OtherSystems::accessChanged, context, changed);
    };
    channels.start = [] { D6000Manager::shared().start(); };
    channels.stop = [] { D6000Manager::shared().stop(); };
    return channels;
}
