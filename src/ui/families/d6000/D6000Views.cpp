/*
 * Hands the Digital 6000's widgets to pages shared by the families, mostly as closures those pages
 * call when they need a section, a strip or a window. The closures ask the manager's shared
 * instance for its data at the time of the call, so no receiver state is kept here. The hub
 * section borrows the tile section's closures, and strips go through one helper both when they are
 * made and when they are updated. registerIn puts the parts together, adds the page and moves the
 * whole into the registry.
 */
#include "ui/families/d6000/D6000Views.h"

#include "devices/DeviceGroupStore.h"
#include "foundation/settings/AppLanguage.h"
#include "foundation/settings/AppSettings.h"
#include "links/sennheiser/d6000/D6000Manager.h"
#include "links/sennheiser/d6000/screen/D6KStripChannels.h"
#include "ui/families/FamilyViewRegistry.h"
#include "ui/families/PlanningAwareInspector.h"
#include "ui/families/d6000/CoordD6KScanCard.h"
#include "ui/families/d6000/D6000Inspector.h"
#include "ui/families/d6000/D6000TilesSection.h"
#include "ui/families/d6000/D6000View.h"
#include "ui/families/d6000/D6KScanWindow.h"
#include "ui/families/d6000/D6KStrip.h"
#include "ui/kit/chrome/CollapsibleTileSection.h"
#include "ui/kit/chrome/DeviceGroupHeader.h"
#include "ui/kit/chrome/SoftBackground.h"
#include "ui/shell/ShellSlots.h"
#include "zadezavu/shell/tiles/TileSummary.h"

#include <QLocale>

namespace {

FamilyTileSection d6000TileSection()
{
    FamilyTileSection section;
    section.id = QStringLiteral("d6000");
    section.rank = 1;
    section.setting = [](const AppSettings& settings) { return settings.tileD6000(); };
    section.hasDevices = [] { return !D6000Manager::shared().selectedIds().isEmpty(); };
    section.content = [](int tileSize, AppModel* app) -> QWidget* {
        return new D6000TilesSection(D6000TilesSection::tileWidth(tileSize), tileSize, app);
    };
    section.followsTileSize = true;
    section.refresh = [](CollapsibleTileSection& shown) {
        const D6000Manager& d6k = D6000Manager::shared();
        shown.setTitle(QStringLiteral("Digital 6000"));
        shown.setIcon(QStringLiteral("dot.radiowaves.left.and.right"));
        QList<TileSummary::D6000Receiver> receivers;
        // Each selected id gives one entry, even when the manager has no receiver for it: with
        // three ids selected and one unknown, the summary gets three entries, one of them left as
        // it was made. Skipping the unknown one would make the summary cover fewer receivers than
        // are selected.
        for (const QString& id : d6k.selectedIds()) {
            const std::optional<D6KReceiver> r = d6k.receiver(id);
            TileSummary::D6000Receiver in;
            if (r) {
                in.lastSeen = r->lastSeen;
                for (const D6KChannel& c : r->channels)
                    in.channels.append({c.mute, c.warnings});
            }
            receivers.append(in);
        }
        shown.setSummary(TileSummary::d6000(receivers));
    };
    // The context is the receiving object of both connections, so they end when it is destroyed
    // and changed is not called on behalf of a section that is gone.
    section.watch = [](QObject* context, std::function<void()> changed) {
        D6000Manager& d6k = D6000Manager::shared();
        QObject::connect(&d6k, &D6000Manager::selectedIdsChanged, context, changed);
        QObject::connect(&d6k, &D6000Manager::receiversChanged, context, changed);
    };
    return section;
}

// Builds a tile section only to borrow its closures. That section is gone on return, so content is
// copied into the new closure's capture; a reference to it would dangle.
FamilyHubSection d6000HubSection()
{
    const FamilyTileSection tiles = d6000TileSection();
    FamilyHubSection section;
    section.word = QStringLiteral("d6000");
    section.rank = 0;
    section.hasDevices = tiles.hasDevices;
    // The hub's setting: 0 small, 2 large, anything else normal.
    section.content = [content = tiles.content](int, qint64 tileSize, AppModel* app) {
        return content(tileSize == 0 ? 0 : tileSize == 2 ? 2 : 1, app);
    };
    section.refresh = tiles.refresh;
    return section;
}

FamilyScanViews d6000ScanViews()
{
    FamilyScanViews views;
    views.card = [](QWidget* parent) -> FamilyScanCard* { return new CoordD6KScanCard(parent); };
    views.window = [](StationTabs& tabs, AppModel& app, QWidget* parent) -> QDialog* {
        return new D6KScanWindow(tabs, app, parent);
    };
    views.sourceLabel = [](const DeviceScanResult& result) -> QString {
        return QStringLiteral("D6000 ") + result.receiverName;
    };
    views.sourceTip = [](const DeviceScanResult& result) -> QString {
        return L("Digital 6000 skaneering ", "Digital 6000 scan ") +
               QLocale().toString(result.date.toLocalTime(), QLocale::ShortFormat);
    };
    return views;
}

// Searches the manager's strip items in order and returns a copy of the match, so the caller holds
// no reference into that list. An id without an item gives nullopt.
std::optional<D6KStripItem> d6000StripItem(const QString& id)
{
    for (const D6KStripItem& item : D6000Manager::shared().strips().stripItems()) {
        if (item.id() == id)
            return item;
    }
    return std::nullopt;
}

// An ungrouped channel gives nullopt, and d6000ShowOnStrip passes that on too, so a strip also
// hears that its channel has left a group.
std::optional<QColor> d6000GroupColor(const QString& channelId)
{
    if (const std::optional<DeviceGroup> group =
            DeviceGroupStore::shared().group(channelId, QStringLiteral("d6000")))
        return DeviceGroupHeader::colorFor(group->colorName);
    return std::nullopt;
}

// Sets all that changes on a strip, for new and existing strips alike, so a value added here
// reaches both. The group colour goes by the channel's id but the block reason by its receiver's
// id.
void d6000ShowOnStrip(D6KStrip& strip, const D6KStripItem& item)
{
    strip.setItem(item);
    strip.setGroupColor(d6000GroupColor(item.id()));
    strip.setBlockReason(D6000Manager::shared().writes().writeBlockReason(item.receiver.id));
}

FamilyStripViews d6000Strips()
{
    FamilyStripViews views{d6000StripChannels()};
    views.strip = [](const QString& id, StripSize size, QWidget* parent) -> ChannelStripFrame* {
        const std::optional<D6KStripItem> item = d6000StripItem(id);
        if (!item)
            return nullptr;
        auto* strip = new D6KStrip(*item, size, D6000Manager::shared(), parent);
        d6000ShowOnStrip(*strip, *item);
        return strip;
    };
    // Goes through the items rather than the strips: a strip whose id has no item any more is left
    // as it is, and an item without a strip finds null in the hash, which the cast passes through.
    views.updateStrips = [](const QHash<QString, ChannelStripFrame*>& strips) {
        for (const D6KStripItem& item : D6000Manager::shared().strips().stripItems()) {
            if (auto* strip = qobject_cast<D6KStrip*>(strips.value(item.id())))
                d6000ShowOnStrip(*strip, item);
        }
    };
    views.inspector = [](const QSet<QString>& ids, QWidget* parent) -> QWidget* {
        auto* wrapper = new PlanningAwareInspector(OtherSystemKind::d6000, new D6000Inspector(ids), parent);
        wrapper->setChannelIds(ids);
        return wrapper;
    };
    return views;
}

} // namespace

void D6000Views::registerIn(FamilyViewRegistry& registry)
{
    // The parts are matched by position, so their order must follow the members of FamilyViews;
    // the empty braces leave the third one at its default.
    FamilyViews views{d6000TileSection(), d6000ScanViews(), {}, d6000HubSection(), d6000Strips()};
    views.page = [](const ShellContext& context, QWidget* parent) -> QWidget* {
        auto* page = new D6000View(&context, parent);
        SoftBackground::apply(page);
        return page;
    };
    registry.add(OtherSystemKind::d6000, std::move(views));
}
