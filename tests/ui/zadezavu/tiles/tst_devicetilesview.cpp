// The Device View offscreen on an offline station: empty texts, group
// sections and their collapse state, tiles kept across rebuilds, drops,
// the rename chain, opening a device and the other families' sections.

#include "devices/DeviceGroupSections.h"
#include "foundation/families/OtherSystems.h"
#include "foundation/kit/TileSectionState.h"
#include "foundation/settings/AppSettings.h"
#include "links/sennheiser/d6000/D6000Manager.h"
#include "links/sennheiser/l6000/ChargerManager.h"
#include "platform/SharedInstance.h"
#include "platform/UserDefaults.h"
#include "session/FamilyViewers.h"
#include "support/FixedSizes.h"
#include "support/LiveSwitch.h"
#include "support/OfflineStoreKit.h"
#include "support/StoreTestEnvironment.h"
#include "support/TestFonts.h"
#include "support/TestStore.h"
#include "support/WidgetsQuiet.h"
#include "ui/families/FamilyViewRegistry.h"
#include "ui/kit/chrome/CollapsibleTileSection.h"
#include "ui/kit/chrome/DeviceGroupHeader.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/main/window/PageZoomContainer.h"
#include "ui/zadezavu/devicekit/DeviceNameCell.h"
#include "ui/zadezavu/groups/GroupHeaderActions.h"
#include "ui/zadezavu/tiles/DeviceTile.h"
#include "ui/zadezavu/tiles/DeviceTilesView.h"
#include "zadezavu/shell/tiles/DeviceTilesRules.h"
#include "zadezavu/shell/tiles/TileLayout.h"
#include "zadezavu/stations/StationManager.h"
#include "zadezavu/store/StationIdentity.h"
#include "zadezavu/store/StationLookups.h"
#include "zadezavu/store/StationRead.h"
#include "zadezavu/store/StationWrites.h"

#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

namespace {

// Compared whole with what the view shows, so wording, dash and full stop have to match the page's
// own text; a change there needs the same change here.
const QString kNoDevices = QStringLiteral("No paired devices – add them in Mobile Devices.");
// Shows up once for each open group without members, so an expected list can hold it more than
// once.
const QString kEmptyGroup = QStringLiteral("The group is empty – drag a device onto the header.");

/// The group header titled so, as the view shows it now.
DeviceGroupHeader* tilesHeader(const DeviceTilesView& view, const QString& title)
{
    // findChildren() reaches headers at any depth. The visibility check needs the view to be shown
    // first, because a child of a window that was never shown does not count as visible.
    for (DeviceGroupHeader* header : view.findChildren<DeviceGroupHeader*>())
        if (header->isVisible() && header->title() == title)
            return header;
    // Null means no such header at this moment. The polling checks test for it before reading the
    // header, so a header that is not there yet is simply tried again.
    return nullptr;
}

// Reads the stored collapse state back. A missing key and a stored empty string give the same
// result, and both mean that nothing is collapsed.
QString tilesCollapsed()
{
    return UserDefaults::standard()
        .string(QString::fromLatin1(DeviceTilesRules::kCollapsedKey))
        .value_or(QString());
}

} // namespace

// Each test builds its own store and view on the environment that init() makes. The interface
// scale is the exception: neither init() nor cleanup() touches it, so a test that changes the
// factor has to end at 1.0 or the next one starts at the wrong size.
class TestDeviceTilesView : public QObject
{
    Q_OBJECT
    std::unique_ptr<StoreTestEnvironment> m_env;

    // Builds a group whose members are the keys of the given devices, in the order of the ids. The
    // devices must already be in the kit's store, as the lookup is dereferenced unchecked; an
    // empty list gives an empty group. Each call draws a new UUID, so two groups of the same name
    // are still two different groups.
    DeviceGroup group(OfflineStoreKit& kit, const char* name, const char* color, const QList<qint64>& ids)
    {
        DeviceGroup g{QUuid::createUuid(), QString::fromLatin1(name), QString::fromLatin1(color), {}};
        for (const qint64 id : ids)
            g.members.append(groupMemberKey(*StationLookups::device(kit.store, id)));
        return g;
    }

private Q_SLOTS:
    // Runs once before the first test; the later calls to addRoot() and setFactor() all go to this
    // one shared controller.
    void initTestCase() { UIScaleController::shared().install(); }

    void init()
    {
        // The environment is put in place before the shared objects are reset and is the last
        // thing cleanup() takes away, so the resets on both sides run while one exists.
        m_env = std::make_unique<StoreTestEnvironment>();
        SharedInstance<AppSettings>::reset();
        SharedInstance<DeviceGroupStore>::reset();
        SharedInstance<D6000Manager>::reset();
        SharedInstance<ChargerManager>::reset();
    }
    void cleanup()
    {
        // Lets the event loop turn once, so that posted events and deferred deletions left by the
        // test's widgets are handled while the shared objects and the environment still stand.
        QTest::qWait(1);
        // The managers go before the group store, the reverse of init(). AppSettings is not reset
        // here; the next init() does that before its test reads a setting.
        SharedInstance<ChargerManager>::reset();
        SharedInstance<D6000Manager>::reset();
        SharedInstance<DeviceGroupStore>::reset();
        m_env.reset();
    }

    void emptyStationShowsOnlyTheEmptyText()
    {
        OfflineStoreKit kit;
        // The group is there on purpose: with no devices at all the page shows neither its header
        // nor the empty-group text, only the one line about missing devices.
        DeviceGroupStore::shared().setGroups(StationIdentity::groupsKey(kit.store),
                                             {DeviceGroup{QUuid::createUuid(), "A", "red", {}}});
        DeviceTilesView view(&TestStore::writes(kit.store), nullptr, AppSettings::shared());
        QCOMPARE(view.mainTexts(), QStringList{kNoDevices});
        QCOMPARE(view.countLabel()->text(), "0 / 0 connected");
    }

    void groupsCollapseAndKeepTheirTiles()
    {
        OfflineStoreKit kit;
        const qint64 one = kit.addDevice("SKM", "One");
        const qint64 two = kit.addDevice("SEK", "Two");
        const qint64 loose = kit.addDevice("SKM", "Loose");
        // The devices are added first because group() looks them up. "Loose" is left out of both
        // groups and so brings up the "Ungrouped" section.
        const DeviceGroup band = group(kit, "Band", "green", {one, two});
        const DeviceGroup empty = group(kit, "Choir", "red", {});
        DeviceGroupStore::shared().setGroups(StationIdentity::groupsKey(kit.store), {band, empty});
        DeviceTilesView view(&TestStore::writes(kit.store), nullptr, AppSettings::shared());
        view.resize(900, 700);
        view.show();
        // An open group adds just its title to these texts, and an empty one adds the hint after
        // its title. Groups come in stored order with "Ungrouped" last.
        QCOMPARE(view.mainTexts(), (QStringList{"Band", "Choir", kEmptyGroup, "Ungrouped"}));
        QCOMPARE(view.shownTiles(), (QList<qint64>{one, two, loose}));
        // Kept to compare by address once the group has been closed and opened again.
        DeviceTile* first = view.tile(one);
        QVERIFY(first);

        // Collapsing the band replaces its tiles by one summary row.
        UserDefaults::standard().set(
            QString::fromLatin1(DeviceTilesRules::kCollapsedKey),
            CollapsedGroups::toggled(QString(), DeviceGroupSection{band, {}}.key(), true));
        // No call on the view comes between the write and this check, and nothing is polled: the
        // view has to follow the stored key by the time set() returns.
        QCOMPARE(view.shownTiles(), QList<qint64>{loose});
        // The row is made of the group's name and its counts: two members, and none connected on
        // an offline station.
        QVERIFY(view.mainTexts().contains("Band · 2 devices · 0 connected · 0 warnings"));
        QCOMPARE(view.visibleOrder(), QList<qint64>{loose});
        // An empty value opens every group again.
        UserDefaults::standard().set(QString::fromLatin1(DeviceTilesRules::kCollapsedKey), QString());
        QCOMPARE(view.tile(one), first); // the same tile, not a new one

        // Unpairing every member leaves the header and the empty text.
        DeviceGroupStore::shared().setGroups(StationIdentity::groupsKey(kit.store),
                                             {group(kit, "Band", "green", {}), empty});
        // The devices themselves stay in the store; only the member lists are emptied. That is why
        // both groups show the hint and "Ungrouped" is still there.
        QCOMPARE(view.mainTexts(), (QStringList{"Band", kEmptyGroup, "Choir", kEmptyGroup, "Ungrouped"}));
    }

    void noGroupsIsOneSection()
    {
        OfflineStoreKit kit;
        const qint64 one = kit.addDevice("SKM", "One");
        DeviceTilesView view(&TestStore::writes(kit.store), nullptr, AppSettings::shared());
        view.show();
        // Without groups the tiles stand in a plain tile section found by this key, and it is
        // closed through the section itself, not through the stored list of collapsed groups.
        CollapsibleTileSection* all = view.section(QStringLiteral("devices.all"));
        QVERIFY(all);
        QCOMPARE(view.shownTiles(), QList<qint64>{one});
        // A tile in a closed section does not count as shown. The same section pointer is used to
        // open it again, so closing must not replace the section.
        all->setCollapsed(true);
        QVERIFY(view.shownTiles().isEmpty());
        all->setCollapsed(false);
        QCOMPARE(view.shownTiles(), QList<qint64>{one});
    }

    void dropsAndOpening()
    {
        OfflineStoreKit kit;
        const qint64 one = kit.addDevice("SKM", "One");
        const qint64 two = kit.addDevice("SEK", "Two");
        // The other tests pass no manager. This one needs it to see which section openDevice()
        // switches to.
        StationManager manager;
        DeviceTilesView view(&TestStore::writes(kit.store), &manager, AppSettings::shared());
        // The dropped text must be a device id as a whole: "12a" is refused although it starts
        // with digits, and so is empty text.
        QVERIFY(!view.dropText(one, QStringLiteral("12a")));
        QVERIFY(!view.dropText(one, QString()));
        // A refused drop must leave the order as it was.
        QCOMPARE(kit.store.devices().first().id, one);
        // Dropping the second device on the first puts it in front, so the order one, two becomes
        // two, one. The result only says the drop was taken; the new order in the store is waited
        // for.
        QVERIFY(view.dropText(one, QString::number(two)));
        QTRY_COMPARE(kit.store.devices().first().id, two);

        view.openDevice(one);
        // Opening a device leaves two traces: its id under this key and the manager's section set
        // to devices.
        QCOMPARE(UserDefaults::standard().integer(QStringLiteral("openDevice")), one);
        QVERIFY(manager.section() == AppSection::devices);
    }

    void renameChainSkipsCollapsedGroups()
    {
        OfflineStoreKit kit;
        const qint64 a1 = kit.addDevice("SKM", "A1");
        const qint64 a2 = kit.addDevice("SKM", "A2");
        const qint64 b1 = kit.addDevice("SEK", "B1");
        const qint64 c1 = kit.addDevice("SEK", "C1");
        const DeviceGroup a = group(kit, "A", "green", {a1, a2});
        const DeviceGroup b = group(kit, "B", "red", {b1});
        const DeviceGroup c = group(kit, "C", "blue", {c1});
        DeviceGroupStore::shared().setGroups(StationIdentity::groupsKey(kit.store), {a, b, c});
        // The stored value for one collapsed group is just that group's key. It is written before
        // the view is made, so the view starts with B closed.
        UserDefaults::standard().set(QString::fromLatin1(DeviceTilesRules::kCollapsedKey),
                                     DeviceGroupSection{b, {}}.key());
        DeviceTilesView view(&TestStore::writes(kit.store), nullptr, AppSettings::shared());
        view.show();
        // Editing is started in the name cell, not through the view, which has to notice it and
        // report the tile's id.
        view.tile(a2)->nameCell()->setEditing(true);
        QCOMPARE(view.editingNameId(), std::optional<qint64>(a2));
        // With B closed the chain is a1, a2, c1. One step on from a2 therefore skips b1, whose
        // tile is not shown, and lands on c1.
        view.renameStep(a2, 1);
        QCOMPARE(view.editingNameId(), std::optional<qint64>(c1));
        QVERIFY(view.tile(c1)->nameCell()->isEditing());
        QVERIFY(!view.tile(a2)->nameCell()->isEditing());
        // The chain does not wrap round: a step past the last tile ends the editing.
        view.renameStep(c1, 1);
        QCOMPARE(view.editingNameId(), std::optional<qint64>());
        view.tile(a1)->nameCell()->setEditing(true);
        // The same at the front: one step back from the first tile ends the editing instead of
        // jumping to the last.
        view.renameStep(a1, -1);
        QCOMPARE(view.editingNameId(), std::optional<qint64>());
    }

    void groupHeadersCarryTheGroupsActions()
    {
        OfflineStoreKit kit;
        const qint64 one = kit.addDevice("SKM", "One");
        const qint64 two = kit.addDevice("SKM", "Two");
        const DeviceGroup a = group(kit, "A", "green", {one});
        DeviceGroupStore::shared().setGroups(StationIdentity::groupsKey(kit.store), {a});
        DeviceTilesView view(&TestStore::writes(kit.store), nullptr, AppSettings::shared());
        view.show();
        DeviceGroupHeader* header = tilesHeader(view, "A");
        QVERIFY(header);
        QCOMPARE(header->summaryText(), QStringLiteral("1 devices 0 connected"));
        GroupHeaderActions* actions = GroupHeaderActions::of(header);
        QVERIFY(actions && actions->menuButton() && actions->settingsButton());

        // A dropped id goes to the end of the group.
        QVERIFY(actions->handleDrop({QString::number(two)}));
        // The group store keeps member keys, not ids. The list is read straight after the drop, so
        // the change has to be written by the time handleDrop() returns.
        QCOMPARE(DeviceGroupStore::shared().groups(StationIdentity::groupsKey(kit.store)).first().members,
                 (QStringList{groupMemberKey(*StationLookups::device(kit.store, one)),
                              groupMemberKey(*StationLookups::device(kit.store, two))}));

        // ⌥-click collapses every section through the Device View's own key.
        QTRY_VERIFY(tilesHeader(view, "A") && !tilesHeader(view, "A")->isCollapsed());
        // Both earlier devices are in group A by now. A third one outside it is needed so that a
        // second section exists and collapsing all means more than closing A.
        kit.addDevice("SEK", "Loose");
        QTRY_VERIFY(tilesHeader(view, "Ungrouped"));
        // The header is looked up afresh for each step, since the view may have made new ones
        // after the change before.
        GroupHeaderActions::of(tilesHeader(view, "A"))->toggleAllGroups();
        // The section of devices outside any group is stored under this fixed word, beside the
        // keys of real groups.
        QVERIFY(tilesCollapsed().contains(QStringLiteral("ungrouped")));
        QTRY_VERIFY(tilesHeader(view, "A") && tilesHeader(view, "A")->isCollapsed());
        QTRY_VERIFY(tilesHeader(view, "Ungrouped") && tilesHeader(view, "Ungrouped")->isCollapsed());
        // Called from the other header this time: it makes no difference which one is used. With
        // everything closed the call opens all sections and leaves the stored value empty.
        GroupHeaderActions::of(tilesHeader(view, "Ungrouped"))->toggleAllGroups();
        QCOMPARE(tilesCollapsed(), QString());
        UserDefaults::standard().set(QString::fromLatin1(DeviceTilesRules::kCollapsedKey), QString());
    }

    void collapseFollowsTheTileSections()
    {
        OfflineStoreKit kit;
        const qint64 one = kit.addDevice("SKM", "One");
        const DeviceGroup a = group(kit, "A", "green", {one});
        DeviceGroupStore::shared().setGroups(StationIdentity::groupsKey(kit.store), {a});
        DeviceTilesView view(&TestStore::writes(kit.store), nullptr, AppSettings::shared());
        view.show();
        QSignalSpy folds(&TileSectionState::shared(), &TileSectionState::tileSectionsSetAll);
        // This goes the other way round: folding all tile sections has to write the groups' stored
        // state too, here group A and the ungrouped section.
        TileSectionState::setAll(true);
        QCOMPARE(tilesCollapsed(), DeviceTilesRules::allGroups({a}, true));
        // One group alone leaves the sections as they are.
        folds.clear();
        // Both sections are closed at this point and this opens one of them, which must not send
        // the signal.
        UserDefaults::standard().set(QString::fromLatin1(DeviceTilesRules::kCollapsedKey),
                                     CollapsedGroups::toggled(tilesCollapsed(), "ungrouped", false));
        QCOMPARE(folds.size(), 0);
        // The value is now the one for everything closed, yet only one section differs from the
        // write before. How many sections change at once decides, not the state they end in.
        UserDefaults::standard().set(QString::fromLatin1(DeviceTilesRules::kCollapsedKey),
                                     DeviceTilesRules::allGroups({a}, true));
        QCOMPARE(folds.size(), 0);
        // Several at once: every section follows (and the groups stay as set).
        UserDefaults::standard().set(QString::fromLatin1(DeviceTilesRules::kCollapsedKey), QString());
        // Two sections open in a single write, and the signal comes once, not once per section.
        QCOMPARE(folds.size(), 1);
        QCOMPARE(folds.first().first().toBool(), false);
        // The signal also reaches the view, which copies it to the groups as seen above. That echo
        // must not write anything else over the value just set.
        QCOMPARE(tilesCollapsed(), QString());
    }

    void otherFamiliesSections()
    {
        OtherSystems::shared().setEnabled(true, OtherSystemKind::d6000);
        // Counted without any network work.
        OtherSystems::shared().setAccess(SystemAccess::offline, OtherSystemKind::d6000);
        // The manager takes its selection from the stored key, so the key is written first and
        // then reloaded. The check after it makes sure that a section missing further down is not
        // due to an empty selection.
        UserDefaults::standard().set(D6000Manager::kSelectedKey, QVariantList{QStringLiteral("rx1")});
        D6000Manager::shared().reloadFromDefaults();
        QVERIFY(!D6000Manager::shared().selectedIds().isEmpty());

        // An offline station never shows them.
        OfflineStoreKit kit;
        // The family is switched on and has a selection, so the station being offline is the one
        // reason left for the section to be missing. This view stays alive through the block below
        // and adds no viewers to the counts there.
        DeviceTilesView offline(&TestStore::writes(kit.store), nullptr, AppSettings::shared());
        offline.show();
        QVERIFY(!offline.section(QStringLiteral("d6000")));

        TestStore liveHolder;

        StationRead& live = *liveHolder;
        // Guards the checks below: they mean something only if this store really counts as a live
        // station.
        QVERIFY(!StationIdentity::isOffline(live));
        {
            DeviceTilesView view(&TestStore::writes(live), nullptr, AppSettings::shared());
            view.show();
            QVERIFY(view.section(QStringLiteral("d6000")));
            // The section and its open tiles each count a viewer.
            QTRY_COMPARE(FamilyViewers::count(OtherSystemKind::d6000), 2);
            // Switched off: the section goes and gives its viewer back.
            OtherSystems::shared().setEnabled(false, OtherSystemKind::d6000);
            // The section is gone at once, while its viewers may be given back a little later;
            // that is why the count is polled and the section is not.
            QVERIFY(!view.section(QStringLiteral("d6000")));
            QTRY_COMPARE(FamilyViewers::count(OtherSystemKind::d6000), 0);
            OtherSystems::shared().setEnabled(true, OtherSystemKind::d6000);
            // Counted without any network work.
            OtherSystems::shared().setAccess(SystemAccess::offline, OtherSystemKind::d6000);
            QVERIFY(view.section(QStringLiteral("d6000")));
            QTRY_COMPARE(FamilyViewers::count(OtherSystemKind::d6000), 2);
            // The second way to lose the section: the family stays switched on, but its tile
            // setting is off.
            AppSettings::shared().setTileD6000(false);
            QVERIFY(!view.section(QStringLiteral("d6000")));
        }
        QTRY_COMPARE(FamilyViewers::count(OtherSystemKind::d6000), 0);
    }

    // The chargers stand beside an offline station too; the section and its
    // list each count a viewer, and both give them back.
    void chargersSection()
    {
        OtherSystems::shared().setEnabled(true, OtherSystemKind::l6000);
        OtherSystems::shared().setAccess(SystemAccess::offline, OtherSystemKind::l6000);
        OfflineStoreKit kit;
        {
            // The view is destroyed at the end of this block with its section still showing. The
            // last count therefore proves that destruction alone gives back both viewers.
            DeviceTilesView view(&TestStore::writes(kit.store), nullptr, AppSettings::shared());
            view.show();
            CollapsibleTileSection* chargers = view.section(QStringLiteral("chargers"));
            QVERIFY(chargers);
            QTRY_COMPARE(FamilyViewers::count(OtherSystemKind::l6000), 2);
            // Two viewers are counted by now, yet with access set to offline they must not start
            // the engine.
            QVERIFY(!ChargerManager::shared().engineRunning());
            OtherSystems::shared().setEnabled(false, OtherSystemKind::l6000);
            QVERIFY(!view.section(QStringLiteral("chargers")));
            QTRY_COMPARE(FamilyViewers::count(OtherSystemKind::l6000), 0);
            OtherSystems::shared().setEnabled(true, OtherSystemKind::l6000);
            QVERIFY(view.section(QStringLiteral("chargers")));
            QTRY_COMPARE(FamilyViewers::count(OtherSystemKind::l6000), 2);
        }
        QTRY_COMPARE(FamilyViewers::count(OtherSystemKind::l6000), 0);
    }

    /// The interface scale changed while the page is shown (the settings
    /// window's slider): every tile takes its new size and keeps a cell of
    /// that size of its own, so none overlaps the next or is cut at its
    /// grid's edge; the chargers' note widens with its text and the
    /// temperature strip's values grow with the page. At 100 %, with
    /// everything in view, the page has nothing to scroll below its last row.
    void liveScaleKeepsTilesWhole()
    {
        // Brings the chargers section onto the page; the width of its note is measured at the end.
        OtherSystems::shared().setEnabled(true, OtherSystemKind::l6000);
        OtherSystems::shared().setAccess(SystemAccess::offline, OtherSystemKind::l6000);
        OfflineStoreKit kit;
        QList<qint64> ids;
        for (const char* name : {"One", "Two", "Three", "Four", "Five"})
            ids.append(kit.addDevice("SKM", name));
        // Three tiles in a group and two outside it, so the sizes and places are checked in two
        // separate grids.
        DeviceGroupStore::shared().setGroups(StationIdentity::groupsKey(kit.store),
                                             {group(kit, "Band", "green", {ids[0], ids[1], ids[2]})});
        auto& scale = UIScaleController::shared();
        scale.setFactor(1.0);
        DeviceTilesView view(&TestStore::writes(kit.store), nullptr, AppSettings::shared());
        // The factor is set on the controller, not on the view, so the view has to be registered
        // there as a root to follow it.
        scale.addRoot(&view);
        view.resize(1400, 900);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        // Everything fits: nothing to scroll to below the last row.
        auto* page = view.findChild<QScrollArea*>(QString(), Qt::FindDirectChildrenOnly);
        // A maximum of 0 means the content is no taller than the area showing it. It is polled
        // because the layout may settle only after the window has appeared.
        QTRY_COMPARE(page->verticalScrollBar()->maximum(), 0);

        // What is wrong with the tiles' places at the factor, or nothing.
        const auto misplaced = [&view, &ids](double factor) -> QString {
            // Gives the tile's size at 100 %. UIScale::px() turns it into pixels at the tile's own
            // scale, so a width of 200 would be expected as 300 at 150 %. The factor passed in
            // only labels the message.
            const TileLayout layout(AppSettings::shared().tileSize(), AppSettings::shared());
            QList<QRect> placed;
            for (const qint64 id : ids) {
                DeviceTile* tile = view.tile(id);
                const QSize size(UIScale::px(tile, layout.width()), UIScale::px(tile, layout.height()));
                const QString where = QStringLiteral("tile %1 at %2: %3,%4 %5x%6 in %7x%8")
                                          .arg(id)
                                          .arg(factor)
                                          .arg(tile->x())
                                          .arg(tile->y())
                                          .arg(tile->width())
                                          .arg(tile->height())
                                          .arg(tile->parentWidget()->width())
                                          .arg(tile->parentWidget()->height());
                // A tile's geometry is in its parent's coordinates, so it is compared with the
                // parent's own rectangle; a tile reaching past that would be cut off.
                if (tile->size() != size || !tile->parentWidget()->rect().contains(tile->geometry()))
                    return where;
                // Tiles of different sections have different parents, so their positions can be
                // compared only after mapping them all to the view.
                const QRect onPage(tile->mapTo(&view, QPoint()), tile->size());
                for (const QRect& other : std::as_const(placed)) {
                    // Each tile is checked against those placed before it, so every pair is looked
                    // at once: ten pairs for five tiles. Touching edges are allowed: a tile at x 0
                    // with width 100 covers pixels 0 to 99, and a neighbour at 100 does not
                    // intersect it.
                    if (other.intersects(onPage))
                        return QStringLiteral("overlap: ") + where;
                }
                placed.append(onPage);
            }
            // Empty text means all is well. Returning text instead of a bool puts the faulty
            // tile's numbers into the failure message.
            return QString();
        };
        // The temperature strip's values, at 100 % now.
        const auto valueSizes = [&view] {
            QList<double> sizes;
            for (const QLabel* value :
                 view.temperatures()->findChildren<QLabel*>(QStringLiteral("tempValue")))
                sizes.append(value->font().pointSizeF());
            return sizes;
        };
        const QList<double> at100 = valueSizes();
        // Without any values the loops below would check nothing, and at100.first() would have
        // nothing to return.
        QVERIFY(!at100.isEmpty());
        // Values that change while shown keep their width: fixed-pitch digits.
        for (const QLabel* value : view.temperatures()->findChildren<QLabel*>(QStringLiteral("tempValue")))
            QVERIFY(TestFonts::setInOneWidth(value));
        // Up and then back, so the page has to shrink as well as grow, and the shared factor ends
        // at 1.0 for the tests that follow.
        for (const double factor : {1.5, 1.0}) {
            scale.setFactor(factor);
            QCOMPARE(view.shownTiles(), ids);
            QTRY_COMPARE(misplaced(factor), QString());
            // Every value is held against the first one at 100 %, so they must all share one size:
            // 10 pt there would have to be 15 pt at 150 %. The tolerance takes up rounding.
            for (const double size : valueSizes())
                QVERIFY2(qAbs(size - at100.first() * factor) < 0.01, qPrintable(QString::number(size)));
            // Their thermometers get the room they ask for (drawn smaller in a squeezed row).
            for (const QWidget* t :
                 view.temperatures()->findChildren<QWidget*>(QStringLiteral("thermometer")))
                QTRY_COMPARE(t->height(), UIScale::px(t, 64 * 0.6));
            auto* none = view.findChild<QLabel*>(QStringLiteral("noChargers"));
            QVERIFY(none);
            // Measured with the label's current font, so the note must have widened along with its
            // text or the end would be cut off.
            QVERIFY(none->width() >= none->fontMetrics().horizontalAdvance(none->text()));
        }
    }

    /// A tile takes the scale of the page it is in: in a page at 150 % each
    /// of its rows, columns and fonts is that of a tile made directly in a
    /// window at 150 %, whether its section is grouped or the one of all devices.
    void tileIsLaidOutAtItsPagesScale_data()
    {
        QTest::addColumn<bool>("grouped");
        QTest::newRow("all devices") << false;
        QTest::newRow("group") << true;
    }
    void tileIsLaidOutAtItsPagesScale()
    {
        QFETCH(bool, grouped);
        // Switched on before any tile is made, so that the parameter rows are part of the
        // comparison.
        AppSettings::shared().setTileMicGain(true);
        AppSettings::shared().setTileIemIn(true);
        OfflineStoreKit kit;
        const qint64 ear = kit.addDevice("SEK", "Ear");
        if (grouped)
            DeviceGroupStore::shared().setGroups(StationIdentity::groupsKey(kit.store),
                                                 {group(kit, "Band", "green", {ear})});
        auto& scale = UIScaleController::shared();
        // Set before either window exists: both tiles are made at 150 % from the start, and no
        // live change is involved.
        scale.setFactor(1.5);
        const auto shown = [](QWidget& window, QWidget* content) {
            // The layout makes the content a child of the window. The windows live on the stack
            // and delete the page and the tile with them.
            auto* column = new QVBoxLayout(&window);
            column->addWidget(content);
            window.resize(1200, 800);
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
        };
        QWidget pageWindow;
        scale.addRoot(&pageWindow);
        auto* page =
            new DeviceTilesView(&TestStore::writes(kit.store), nullptr, AppSettings::shared(), &pageWindow);
        shown(pageWindow, page);
        QWidget tileWindow;
        scale.addRoot(&tileWindow);
        auto* alone = new DeviceTile(&kit.store, &TestStore::writes(kit.store), AppSettings::shared(), false,
                                     &tileWindow);
        // No view looks after this tile, so the test hands it the device itself, and below the
        // group colour that the page gives its own tile.
        alone->setDevice(*StationLookups::device(kit.store, ear));
        if (grouped)
            alone->setGroupColor(DeviceGroupHeader::colorFor(QStringLiteral("green")));
        shown(tileWindow, alone);
        // Both sides are read again at every try, so either window may be the later one to settle.
        QTRY_COMPARE(fixedSizesAndTexts(*page->tile(ear)), fixedSizesAndTexts(*alone));
        scale.setFactor(1.0);
    }

    /// Every tile size, with the parameter column or without, grouped or not:
    /// the page made at 100 % and switched live to 150 % is the page made at
    /// 150 %, down to each tile's rows, columns and texts.
    void followsALiveScaleChange_data()
    {
        // The column type has to be the very type that QFETCH asks for, hence the qint64 casts in
        // the rows. The rows are a selection: medium tiles come without parameters only, and large
        // ones without groups only.
        QTest::addColumn<qint64>("tileSize");
        QTest::addColumn<bool>("params");
        QTest::addColumn<bool>("grouped");
        QTest::newRow("small tiles") << qint64(0) << false << true;
        QTest::newRow("medium tiles") << qint64(1) << false << true;
        QTest::newRow("large tiles, no groups") << qint64(2) << false << false;
        QTest::newRow("small tiles, parameters") << qint64(0) << true << true;
        QTest::newRow("large tiles, parameters") << qint64(2) << true << false;
    }
    void followsALiveScaleChange()
    {
        QFETCH(qint64, tileSize);
        QFETCH(bool, params);
        QFETCH(bool, grouped);
        AppSettings& settings = AppSettings::shared();
        settings.setTileSize(tileSize);
        // Walks through pointers to the ten setters and gives them all the same value, so a row
        // runs with every parameter on or every one off.
        for (auto set :
             {&AppSettings::setTileMicGain, &AppSettings::setTileMicLowCut, &AppSettings::setTileMicInput,
              &AppSettings::setTileMicOut, &AppSettings::setTileMicLink, &AppSettings::setTileIemIn,
              &AppSettings::setTileIemBalance, &AppSettings::setTileIemMode, &AppSettings::setTileIemPhones,
              &AppSettings::setTileCapsule})
            (settings.*set)(params);
        OfflineStoreKit kit;
        const qint64 mic = kit.addDevice("SKM", "Vox");
        kit.addDevice("SEK", "Ear");
        if (grouped)
            DeviceGroupStore::shared().setGroups(StationIdentity::groupsKey(kit.store),
                                                 {group(kit, "Band", "green", {mic})});
        // The factory builds a page in whatever window it is given. All its pages share one store
        // and one set of settings, which leaves the scale as the only difference.
        LIVE_SWITCH_COMPARE_PLACES(LiveSwitch::besideFresh(
            [&kit](QWidget& w) {
                return new DeviceTilesView(&TestStore::writes(kit.store), nullptr, AppSettings::shared(), &w);
            },
            {1300, 900}, 50, false));
        UIScaleController::shared().setFactor(1.0);
    }

    /// The tile-size icons are drawn in code: after a live scale change they
    /// are drawn anew at the new size, as on a page built at that scale.
    void tileSizeIconsFollowALiveScaleChange()
    {
        OfflineStoreKit kit;
        const auto iconSizes = [](const QWidget& page) {
            QStringList out;
            // The cast holds because the factory below makes nothing but DeviceTilesView pages.
            for (const QAbstractButton* b : static_cast<const DeviceTilesView&>(page).sizeButtons()) {
                const QList<QSize> sizes = b->icon().availableSizes();
                // A button without an icon still gets an entry, so the list keeps one text per
                // button and the gap shows up in the comparison.
                out.append(
                    sizes.isEmpty()
                        ? QStringLiteral("none")
                        : QStringLiteral("%1x%2").arg(sizes.first().width()).arg(sizes.first().height()));
            }
            return out;
        };
        const auto [changed, made] = fixedSizesBesideMadeAt150(
            1.0,
            [&kit](QWidget& window, bool) {
                return new DeviceTilesView(&TestStore::writes(kit.store), nullptr, AppSettings::shared(),
                                           &window);
            },
            {1000, 700}, 0, iconSizes);
        QCOMPARE(changed, made);
        // Equal lists alone could both be empty or both be wrong, so the result is also pinned
        // down: three buttons, each with an icon of 27x21, which is 1.5 times 18x14.
        QCOMPARE(made, QStringList(3, QStringLiteral("27x21")));
        UIScaleController::shared().setFactor(1.0);
    }

    /// Page zoom (the page's own factor in its zoom container, the window's
    /// staying at 100 %): the group titles grow with the page like the tiles
    /// and the header do.
    void pageZoomGrowsGroupTitles()
    {
        OfflineStoreKit kit;
        const qint64 one = kit.addDevice("SKM", "One");
        DeviceGroupStore::shared().setGroups(StationIdentity::groupsKey(kit.store),
                                             {group(kit, "Band", "green", {one})});
        QWidget window;
        auto* column = new QVBoxLayout(&window);
        auto* view = new DeviceTilesView(&TestStore::writes(kit.store), nullptr, AppSettings::shared());
        auto* zoom = new PageZoomContainer(
            view, 1.0, [](double) {}, &window);
        column->addWidget(zoom);
        window.resize(1000, 700);
        window.show();
        // The label is searched for at every call, because the zoom replaces the sections and a
        // kept pointer would go stale. With no title there the size is 0, which fails the checks
        // or makes the polling go on.
        const auto titleSize = [view] {
            const auto* title = view->findChild<QLabel*>(QStringLiteral("sectionTitle"));
            return title ? title->font().pointSizeF() : 0.0;
        };
        const double at100 = titleSize();
        QVERIFY(at100 > 0);
        // The zoom is set on the container; the shared scale controller is not touched in this
        // test.
        zoom->setScale(1.5);
        // The sections are made again once the font has spread.
        QTRY_VERIFY2(qAbs(titleSize() - at100 * 1.5) < 0.01, qPrintable(QString::number(titleSize())));
        // The weight has to survive the remaking of the sections, not just the size.
        QVERIFY(view->findChild<QLabel*>(QStringLiteral("sectionTitle"))->font().bold());
        // Compared with the titles' size at 100 %, so the count label and the titles share one
        // base size. QCOMPARE is fuzzy for doubles, so the product need not match to the last bit.
        QCOMPARE(view->countLabel()->font().pointSizeF(), at100 * 1.5);
    }

    /// Pictures for a look by eye: CVAIR_SHOT_DIR=DIR tests_ui_zadezavu_tiles tst_devicetilesview pictures
    void pictures()
    {
        const QString dir = qEnvironmentVariable("CVAIR_SHOT_DIR");
        if (dir.isEmpty())
            QSKIP("CVAIR_SHOT_DIR not set");
        OfflineStoreKit kit;
        const qint64 one = kit.addDevice("SKM", "Vocal 1");
        const qint64 two = kit.addDevice("SEK", "Guitar");
        const qint64 three = kit.addDevice("SKM", "Host");
        const qint64 four = kit.addDevice("SEK", "Drums");
        kit.addDevice("SKM", "Spare");
        const DeviceGroup band = group(kit, "Band", "green", {two, four});
        const DeviceGroup voices = group(kit, "Voices", "purple", {one, three});
        DeviceGroupStore::shared().setGroups(StationIdentity::groupsKey(kit.store), {band, voices});
        // Leaves one group closed, so that a picture shows the summary row, an open group and the
        // ungrouped "Spare" together.
        UserDefaults::standard().set(QString::fromLatin1(DeviceTilesRules::kCollapsedKey),
                                     DeviceGroupSection{voices, {}}.key());
        TestStore::ingest(kit.store, QStringLiteral("/api/health/tempstateoverall"),
                          *JSONValue::parse(QByteArray(R"({"temperature":77.4,"state":"Warning"})")));
        for (const bool dark : {false, true}) {
            // Both rounds start from the application's palette and the dark one replaces four
            // colours of it, so the light picture looks however that palette does.
            QPalette pal = QApplication::palette();
            if (dark) {
                pal.setColor(QPalette::Window, QColor(30, 30, 32));
                pal.setColor(QPalette::WindowText, QColor(235, 235, 240));
                pal.setColor(QPalette::Base, QColor(40, 40, 44));
                pal.setColor(QPalette::Text, QColor(235, 235, 240));
            }
            DeviceTilesView view(&TestStore::writes(kit.store), nullptr, AppSettings::shared());
            view.setPalette(pal);
            view.resize(1100, 760);
            view.show();
            // Waits for outstanding layout and painting work, so that the picture is not taken of
            // a half-built page.
            QVERIFY(WidgetsQuiet::settle());
            // Saving does not create the folder: it has to exist already, or save() returns false
            // and the test fails.
            QVERIFY(view.grab().save(dir + (dark ? "/devicetiles-dark.png" : "/devicetiles-light.png")));
        }
    }
};

// Supplies main() with an application object and runs the slots above. The moc include after it is
// needed because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestDeviceTilesView)
#include "tst_devicetilesview.moc"
