/*
 * Fills a table of callbacks through which a page shared by several families lists EW-DX channels,
 * reads their values and sends them commands. No channel data is kept here: each callback asks the
 * shared manager afresh, and one given a channel id that no longer exists returns no value or does
 * nothing. Commands leave through the manager's writes without touching a local value, so the page
 * learns of the result by reading again when a signal joined in watch fires.
 */
#include "links/sennheiser/ewdx/screen/EWDXStripChannels.h"

#include "foundation/data/JSONValue.h"
#include "foundation/families/OtherSystems.h"
#include "links/sennheiser/ewdx/EWDXDiscovery.h"
#include "links/sennheiser/ewdx/EWDXManager.h"

FamilyStripChannels ewdxStripChannels()
{
    FamilyStripChannels channels;
    channels.channelIds = [] {
        QStringList ids;
        for (const EWDXChannel& channel : EWDXManager::shared().strips().orderedChannels())
            ids.append(channel.id);
        return ids;
    };
    // The result is a snapshot copied field by field; it does not follow later changes, so a
    // viewer has to ask again.
    channels.channel = [](const QString& id) -> std::optional<FamilyStripChannel> {
        const EWDXManager& ew = EWDXManager::shared();
        const std::optional<EWDXChannel> channel = ew.channel(id);
        if (!channel)
            return std::nullopt;
        const std::optional<EWDXDevice> device = ew.device(channel->deviceId);
        FamilyStripChannel out;
        out.id = channel->id;
        out.deviceId = channel->deviceId;
        out.badge = QStringLiteral("EW-DX");
        // Falls back to the deviceId both when the device record is missing and when its name is
        // empty. The index counts from 0, so index 1 on a receiver named RACK gives "RACK · CH 2".
        const QString receiver = device && !device->name.isEmpty() ? device->name : channel->deviceId;
        out.title = receiver + QStringLiteral(" · CH ") + QString::number(channel->index + 1);
        out.name = channel->name;
        out.kHz = channel->frequencyKHz;
        out.muted = channel->mute;
        // A planned receiver takes its name and frequency into the plan whatever the access.
        if (!channel->deviceId.startsWith(QLatin1String("offline-")))
            out.blocked = ew.writes().writeBlockReason();
        return out;
    };
    channels.deviceIds = [] {
        QStringList ids;
        for (const EWDXDevice& device : EWDXManager::shared().devices())
            ids.append(device.host);
        return ids;
    };
    channels.identify = [](const QString& id) {
        if (const std::optional<EWDXChannel> channel = EWDXManager::shared().channel(id))
            EWDXManager::shared().writes().identify(*channel);
    };
    channels.setMute = [](const QString& id, bool on) {
        if (const std::optional<EWDXChannel> channel = EWDXManager::shared().channel(id))
            EWDXManager::shared().writes().setChannel(*channel,
                                                      JSONObject{{QStringLiteral("mute"), JSONValue(on)}});
    };
    channels.setName = [](const QString& id, const QString& name) {
        if (const std::optional<EWDXChannel> channel = EWDXManager::shared().channel(id))
            EWDXManager::shared().writes().setChannel(*channel,
                                                      JSONObject{{QStringLiteral("name"), JSONValue(name)}});
    };
    channels.setKHz = [](const QString& id, qint64 kHz) {
        if (const std::optional<EWDXChannel> channel = EWDXManager::shared().channel(id))
            EWDXManager::shared().writes().setFrequency(*channel, kHz);
    };
    // The context object bounds the lifetime of all four connections: Qt drops them when it is
    // destroyed, so whatever the callback captures has to live at least as long as the context. A
    // second call with the same context connects again, and the callback then runs twice per
    // signal.
    channels.watch = [](QObject* context, std::function<void()> changed) {
        EWDXManager* ew = &EWDXManager::shared();
        QObject::connect(ew, &EWDXManager::devicesChanged, context, changed);
        QObject::connect(ew, &EWDXManager::channelsChanged, context, changed);
        QObject::connect(ew, &EWDXManager::channelOrderChanged, context, changed);
        // Access decides the blocked reason, which can change while no device or channel does, so
        // it needs its own signal.
        QObject::connect(&OtherSystems::shared(), &OtherSystems::accessChanged, context, changed);
    };
    channels.start = [] {
        EWDXManager::shared().start();
        EWDXDiscovery::shared().start(false);
    };
    channels.stop = [] {
        EWDXManager::shared().stop();
        EWDXDiscovery::shared().stop();
    };
    return channels;
}
