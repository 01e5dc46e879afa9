/*
 * Fills one FamilyViews record with callbacks and hands it to the registry under the ewdx kind. No
 * widget is built at registration: the hub section, strips, inspector and page are made later,
 * when the stored lambdas are called. Those lambdas capture nothing, and the ones that need
 * channel or device state ask EWDXManager::shared() at that moment, so they work from its current
 * state.
 */
#include "ui/families/ewdx/EWDXViews.h"

#include "links/sennheiser/ewdx/EWDXManager.h"
#include "links/sennheiser/ewdx/screen/EWDXStripChannels.h"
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
    section.content = [](int, qint64 tileSize, AppModel* app) -> QWidget* {
        return new EWDXTilesSection(tileSize, app);
    };
    section.refresh = [](CollapsibleTileSection& shown) {
        shown.setTitle(QStringLiteral("EW-DX"));
        shown.setSummary(SystemCounts::of(OtherSystemKind::ewdx).text(), 0);
    };
    return section;
}

FamilyStripViews ewdxStrips()
{
    FamilyStripViews views{ewdxStripChannels()};
    // An id the manager does not know gives nullptr instead of a strip, so the caller has to
    // accept a null result.
    views.strip = [](const QString& id, StripSize size, QWidget* parent) -> ChannelStripFrame* {
        const EWDXManager& ew = EWDXManager::shared();
        const std::optional<EWDXChannel> channel = ew.channel(id);
        return channel ? new EWDXStrip(*channel, ew.device(channel->deviceId), size, parent) : nullptr;
    };
    // Walks the manager's channels, not the hash. A channel without a strip gives null from
    // value(), the cast passes the null on and the channel is skipped. A strip whose channel is no
    // longer listed is left as it was.
    views.updateStrips = [](const QHash<QString, ChannelStripFrame*>& strips) {
        const EWDXManager& ew = EWDXManager::shared();
        for (const EWDXChannel& channel : ew.strips().orderedChannels()) {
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
