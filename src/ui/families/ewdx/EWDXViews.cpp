#include "ui/families/ewdx/EWDXViews.h"

#include "foundation/data/JSONValue.h"
#include "foundation/families/OtherSystems.h"
#include "links/sennheiser/ewdx/EWDXDiscovery.h"
#include "links/sennheiser/ewdx/EWDXManager.h"
#include "session/SystemCounts.h"
#include "ui/families/FamilyViewRegistry.h"
#include "ui/families/PlanningAwareInspector.h"
#include "ui/families/ewdx/EWDXInspector.h"
#include "ui/families/ewdx/EWDXStrip.h"
#include "ui/families/ewdx/EWDXTilesSection.h"
#include "ui/families/ewdx/EWDXView.h"
#include "ui/kit/chrome/CollapsibleTileSection.h"
#include "ui/shell/ShellSlots.h"

namespace {

FamilyHubSection ewdxHubSection()
{
    FamilyHubSection section;
    section.word = QStringLiteral("ewdx");
    section.rank = 1;
    section.hasDevices = [] { return !EWDXManager::shared().devices().isEmpty(); };
    section.content = [](int, qint64 tileSize) -> QWidget* { return new EWDXTilesSection(tileSize); };
    section.refresh = [](CollapsibleTileSection& shown) {
        shown.setTitle(QStringLiteral("EW-DX"));
        shown.setSummary(SystemCounts::of(OtherSystemKind::ewdx).text(), 0);
    };
    return section;
}

FamilyStripViews ewdxStrips()
{
    FamilyStripViews views;
    views.channelIds = [] {
        QStringList ids;
        for (const EWDXChannel& channel : EWDXManager::shared().orderedChannels())
            ids.append(channel.id);
        return ids;
    };
    views.channel = [](const QString& id) -> std::optional<FamilyStripChannel> {
        const EWDXManager& ew = EWDXManager::shared();
        const std::optional<EWDXChannel> channel = ew.channel(id);
        if (!channel)
            return std::nullopt;
        const std::optional<EWDXDevice> device = ew.device(channel->deviceId);
        FamilyStripChannel out;
        out.id = channel->id;
        out.deviceId = channel->deviceId;
        out.badge = QStringLiteral("EW-DX");
        const QString receiver = device && !device->name.isEmpty() ? device->name : channel->deviceId;
        out.title = receiver + QStringLiteral(" · CH ") + QString::number(channel->index + 1);
        out.name = channel->name;
        out.kHz = channel->frequencyKHz;
        out.muted = channel->mute;
        // A planned receiver takes its name and frequency into the plan whatever the access.
        if (!channel->deviceId.startsWith(QLatin1String("offline-")))
            out.blocked = ew.writeBlockReason();
        return out;
    };
    views.deviceIds = [] {
        QStringList ids;
        for (const EWDXDevice& device : EWDXManager::shared().devices())
            ids.append(device.host);
        return ids;
    };
    views.identify = [](const QString& id) {
        if (const std::optional<EWDXChannel> channel = EWDXManager::shared().channel(id))
            EWDXManager::shared().identify(*channel);
    };
    views.setMute = [](const QString& id, bool on) {
        if (const std::optional<EWDXChannel> channel = EWDXManager::shared().channel(id))
            EWDXManager::shared().setChannel(*channel, JSONObject{{QStringLiteral("mute"), JSONValue(on)}});
    };
    views.setName = [](const QString& id, const QString& name) {
        if (const std::optional<EWDXChannel> channel = EWDXManager::shared().channel(id))
            EWDXManager::shared().setChannel(*channel, JSONObject{{QStringLiteral("name"), JSONValue(name)}});
    };
    views.setKHz = [](const QString& id, qint64 kHz) {
        if (const std::optional<EWDXChannel> channel = EWDXManager::shared().channel(id))
            EWDXManager::shared().setFrequency(*channel, kHz);
    };
    views.watch = [](QObject* context, std::function<void()> changed) {
        EWDXManager* ew = &EWDXManager::shared();
        QObject::connect(ew, &EWDXManager::devicesChanged, context, changed);
        QObject::connect(ew, &EWDXManager::channelsChanged, context, changed);
        QObject::connect(ew, &EWDXManager::channelOrderChanged, context, changed);
        QObject::connect(&OtherSystems::shared(), &OtherSystems::accessChanged, context, changed);
    };
    views.start = [] {
        EWDXManager::shared().start();
        EWDXDiscovery::shared().start(false);
    };
    views.stop = [] {
        EWDXManager::shared().stop();
        EWDXDiscovery::shared().stop();
    };
    views.strip = [](const QString& id, StripSize size, QWidget* parent) -> ChannelStripFrame* {
        const EWDXManager& ew = EWDXManager::shared();
        const std::optional<EWDXChannel> channel = ew.channel(id);
        return channel ? new EWDXStrip(*channel, ew.device(channel->deviceId), size, parent) : nullptr;
    };
    views.updateStrips = [](const QHash<QString, ChannelStripFrame*>& strips) {
        const EWDXManager& ew = EWDXManager::shared();
        for (const EWDXChannel& channel : ew.orderedChannels()) {
            if (auto* strip = qobject_cast<EWDXStrip*>(strips.value(channel.id)))
                strip->setChannel(channel, ew.device(channel.deviceId));
        }
    };
    views.inspector = [](const QSet<QString>& ids, QWidget* parent) -> QWidget* {
        auto* wrapper = new PlanningAwareInspector(OtherSystemKind::ewdx,
                                                   new EWDXInspector(EWDXManager::shared(), ids), parent);
        wrapper->setChannelIds(ids);
        return wrapper;
    };
    return views;
}

} // namespace

void EWDXViews::registerIn(FamilyViewRegistry& registry)
{
    FamilyViews views;
    views.hubSection = ewdxHubSection();
    views.strips = ewdxStrips();
    views.page = [](const ShellContext&, QWidget* parent) -> QWidget* { return EWDXScreen::make(parent); };
    registry.add(OtherSystemKind::ewdx, std::move(views));
}
