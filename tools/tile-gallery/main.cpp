// Screenshots of the device tiles, the battery summary, the Device View (with
// groups, chargers and a hot base station; also switched to 150 % while
// shown), its settings tab, the L 6000 chargers (their section and their items in the
// temperature strip; their bays, bay details, tiles and page in both
// languages), another station's read-only block and the removal sheet of the
// other families for a visual check (not a test):
//   bash scripts/netless.sh build/tile-gallery <folder>
// Offline stations only; everything stays on this machine.

#include "app/compose/AppFamilies.h"
#include "app/compose/views/AppFamilyViews.h"
#include "devices/DeviceGroupSections.h"
#include "devices/DeviceGroupStore.h"
#include "devices/MeterStore.h"
#include "fakes/FakeFamilyManager.h"
#include "foundation/families/OtherSystemKind.h"
#include "foundation/families/OtherSystems.h"
#include "foundation/families/SystemAccess.h"
#include "foundation/security/Keychain.h"
#include "foundation/settings/AppAppearance.h"
#include "foundation/settings/AppSettings.h"
#include "links/family/FamilyRegistry.h"
#include "links/sennheiser/l6000/ChargerCodec.h"
#include "links/sennheiser/l6000/ChargerManager.h"
#include "platform/MemorySecretStore.h"
#include "platform/UserDefaults.h"
#include "session/SessionManager.h"
#include "support/ManualClock.h"
#include "support/OfflineStoreKit.h"
#include "support/TestProfile.h"
#include "support/TestStore.h"
#include "ui/families/FamilyViewRegistry.h"
#include "ui/families/l6000/ChargerTile.h"
#include "ui/families/l6000/ChargersScreen.h"
#include "ui/families/l6000/ChargersSection.h"
#include "ui/families/l6000/SlotSquare.h"
#include "ui/kit/chrome/SoftBackground.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/session/OtherDevicesRemoveSheet.h"
#include "ui/zadezavu/tiles/BatterySummary.h"
#include "ui/zadezavu/tiles/DeviceTile.h"
#include "ui/zadezavu/tiles/DeviceTilesView.h"
#include "ui/zadezavu/tiles/DeviceViewSettingsTab.h"
#include "ui/zadezavu/tiles/OtherStationTiles.h"
#include "ui/zadezavu/tiles/TemperatureStrip.h"
#include "zadezavu/offline/OfflineStation.h"
#include "zadezavu/shell/tiles/DeviceTilesRules.h"
#include "zadezavu/store/StationIdentity.h"
#include "zadezavu/store/StationLookups.h"
#include "zadezavu/store/StationMeters.h"
#include "zadezavu/store/StationRead.h"
#include "zadezavu/store/StationWrites.h"
#include "zadezavu/store/operations/InEarRouting.h"
#include "zadezavu/store/operations/LinkRouting.h"

#include <QApplication>
#include <QColor>
#include <QCoroTask>
#include <QDir>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QTest>
#include <QToolButton>
#include <QUuid>
#include <QVBoxLayout>

namespace {

// Set once in main from the first argument, or the current directory without one. It carries no
// trailing slash of its own making: shot and summaryShots put the slash in when they build a path.
QString g_folder;
// A dash and the raw value of the appearance, set by main at the start of each look. It ends every
// file name, which keeps the pictures of the second look from overwriting those of the first.
QString g_look;

// Leaves the widget shown and in the caller's hands, so one widget can be shot more than once;
// deviceViewShots does so around a change of scale.
void shot(QWidget* w, const QString& name)
{
    w->show();
    // show() only starts the work: layout, polishing and queued events need the event loop, which
    // this runs for 60 ms. A grab taken straight away could catch a half laid out widget.
    QTest::qWait(60);
    const QString path = g_folder + u'/' + name + g_look + QStringLiteral(".png");
    w->grab().save(path);
    qInfo("%s", qPrintable(path));
}

// Lays the members of a JSON object over the stored record of a device and ingests the whole
// record again. The id must be known to the store and the patch must parse as an object, as both
// results are dereferenced unchecked.
void patchRecord(StationRead& store, qint64 id, const char* patch)
{
    JSONValue::Object record = *StationLookups::device(store, id)->json.objectValue();
    const JSONValue::Object members = *JSONValue::parse(QByteArray(patch))->objectValue();
    // The merge is one level deep. A patch of batteryFillLevel 6 and rssi -50 replaces these two
    // and keeps the rest of the record, while a nested object such as capsule is replaced as a
    // whole, not merged.
    for (auto it = members.cbegin(); it != members.cend(); ++it)
        record.insert(it.key(), it.value());
    TestStore::ingest(store, QStringLiteral("/api/mts/paired/all/%1").arg(id), JSONValue(record));
}

// The one station behind the pictures. main builds it once and passes it through both looks and
// both scales, so a function that sets groups or shared settings for its shots has to put them
// back before it returns.
struct Station
{
    OfflineStoreKit kit{true};
    qint64 ear = 0;
    qint64 vox = 0;
    // Its patch gives a battery of 6 % and an RSSI but no state, so it keeps the state it was
    // added with, while the other two are set to Connected.
    qint64 off = 0;

    // The devices come first because the routes and patches need their ids. Each routing write is
    // waited for, so the next step works on a store that already holds its result.
    Station()
    {
        ear = kit.addDevice("SEK", "IEM Bass");
        vox = kit.addDevice("SKM", "Vocal 1");
        off = kit.addDevice("SEK", "Spare pack");
        QCoro::waitFor(TestStore::writes(kit.store).inEar().routeInputToDevice(2, ear, 8));
        // This is the same input 2 that was just routed to the in-ear pack, so the pack's signal
        // path has a named source.
        kit.put(QStringLiteral("/api/audio/inputs/2"), QStringLiteral("inputSource"), JSONValue("Madi1"));
        QCoro::waitFor(TestStore::writes(kit.store).links().routeDeviceToOutput(vox, 0, 4));
        QCoro::waitFor(TestStore::writes(kit.store).links().routeDeviceToOutput(ear, 3, 4));
        patchRecord(kit.store, ear,
                    R"({"state":"Connected","rssi":-58,"dominantAntenna":"b","micLqi":4,"iemLqi":3,
                        "batteryFillLevel":64,"batteryRuntime":305,"headphonePlugState":"plugged",
                        "micPreampGain":12,"headphoneBalance":-20})");
        // The poor counterpart to the pack above: RSSI -74 against -58, battery 9 % against 64 %,
        // 25 against 305 of runtime. It also has a capsule, which the other two patches leave out.
        patchRecord(kit.store, vox,
                    R"({"state":"Connected","rssi":-74,"dominantAntenna":"c","micLqi":2,"batteryFillLevel":9,
                        "batteryRuntime":25,"capsule":{"name":"MD 9235","pickupPattern":"Supercardioid","pad":"0 dB"}})");
        patchRecord(kit.store, off, R"({"batteryFillLevel":6,"rssi":-50})");
        // Counted from 0, the places with a level other than 0 fit the routes above: madi1In has
        // them at 2 and 3, where input 2 is in use, and aoIpOut at 0 and 3, the outputs given to
        // vox and ear. Change a route and these arrays need to move with it.
        TestStore::meters(kit.store).ingest(*JSONValue::parse(QByteArray(
                                                R"({"madi1In":{"peak":[0,0,-6,-14],"rms":[0,0,-14,-22]},
                                          "aoIpOut":{"peak":[-2,0,0,-30],"rms":[-9,0,0,-40]}})")),
                                            &kit.store);
    }
};

// Takes six pictures a call, two presets by three sizes, each with the three devices and a
// read-only tile in a row. It works on the shared AppSettings, which other views read too, hence
// the reset at the end.
void tileShots(Station& st, const QString& suffix)
{
    AppSettings& s = AppSettings::shared();
    for (const auto& [preset, name] : {std::pair{AppSettings::TilePreset::compact, "compact"},
                                       std::pair{AppSettings::TilePreset::all, "all"}}) {
        s.applyTilePreset(preset);
        for (int size = 0; size < 3; ++size) {
            s.setTileSize(size);
            QWidget grid;
            SoftBackground::apply(&grid);
            auto* layout = new QGridLayout(&grid);
            int column = 0;
            for (const qint64 id : {st.ear, st.vox, st.off}) {
                auto* tile = new DeviceTile(&st.kit.store, &TestStore::writes(st.kit.store), s, false, &grid);
                tile->setTileSize(size);
                tile->setDevice(*StationLookups::device(st.kit.store, id));
                // Only one tile gets a group colour, so the picture shows tiles with and without
                // it next to each other.
                if (id == st.vox)
                    tile->setGroupColor(QColor(175, 82, 222));
                layout->addWidget(tile, 0, column++, Qt::AlignTop);
            }
            // The same device as the first tile, but with no writes object and the flag set to
            // true, so the two forms can be compared within one picture.
            auto* readOnly = new DeviceTile(&st.kit.store, nullptr, s, true, &grid);
            readOnly->setTileSize(size);
            readOnly->setDevice(*StationLookups::device(st.kit.store, st.ear));
            layout->addWidget(readOnly, 0, column++, Qt::AlignTop);
            UIScaleController::shared().addRoot(&grid);
            // Preset compact at size 0 in the 150 % round gives tiles_compact_size0_150, to which
            // shot adds the look and the extension.
            shot(&grid, QStringLiteral("tiles_%1_size%2%3").arg(QLatin1String(name)).arg(size).arg(suffix));
        }
    }
    // The loops end with preset all at size 2 in the shared settings. Without this call the
    // settings tab and the Device View shot later would start from that.
    DeviceViewSettingsTab::restoreDefaults(s);
}

// Takes two pictures, the summary in its host and then the list it opens. The list has a window of
// its own, so a grab of the host would not do for it.
void summaryShots(Station& st, const QString& suffix)
{
    QWidget host;
    SoftBackground::apply(&host);
    auto* layout = new QGridLayout(&host);
    auto* summary = new BatterySummary(AppSettings::shared(), nullptr, &host);
    summary->setDevices(st.kit.store.devices());
    layout->addWidget(summary);
    UIScaleController::shared().addRoot(&host);
    shot(&host, QStringLiteral("battery_summary") + suffix);
    summary->setListShown(true);
    // The list is not taken through shot, so it needs its own wait after opening. The path is put
    // together here in the same order: folder, name, suffix, look.
    QTest::qWait(60);
    summary->listWindow()->grab().save(g_folder + QStringLiteral("/battery_list") + suffix + g_look +
                                       QStringLiteral(".png"));
    summary->setListShown(false);
}

void settingsShots(Station& st, const QString& suffix)
{
    DeviceViewSettingsTab tab(AppSettings::shared(), nullptr);
    tab.preview()->setStore(&st.kit.store);
    // These are plain pixels, not passed through UIScale, so the window has the same size at both
    // scales and the 150 % picture shows how the larger content fits the same room.
    tab.resize(1000, 720);
    UIScaleController::shared().addRoot(&tab);
    shot(&tab, QStringLiteral("device_view_settings") + suffix);
}

/// A bay with a battery (moduleType 0: a blank panel).
ChargerSlot galleryBay(int module, int subslot, std::optional<qint64> percent, bool charging,
                       qint64 moduleType = 1)
{
    ChargerSlot slot;
    // Module and subslot together name the bay: module 2, subslot 1 becomes 2-1.
    slot.id = QString::number(module) + u'-' + QString::number(subslot);
    slot.module = module;
    slot.subslot = subslot;
    slot.moduleType = moduleType;
    // Type 0 is the blank panel, which can never hold a battery. Any other type starts as present;
    // a caller that wants an empty bay clears the flag afterwards.
    slot.present = moduleType != 0;
    slot.charging = charging;
    slot.percent = percent;
    // Only a charging bay gets a time to full; the others keep the field as the struct sets it up.
    // The readings below are the same for every bay, whatever its charge.
    if (charging)
        slot.timeToFullMin = 40;
    slot.voltage = 8.2;
    slot.temperature = 29.5;
    slot.health = 96;
    slot.cycles = 41;
    // The LED is GREEN even for a bay at 8 %, so the raw text is sample data and does not follow
    // the percentage. The module type does agree with the field above.
    slot.raw = JSONValue::object(
        {{QStringLiteral("led"), QStringLiteral("GREEN")}, {QStringLiteral("module_type"), moduleType}});
    return slot;
}

/// The bays (empty, charging, low, unknown, good, mid), one bay's details, a
/// tile at every size beside a silent one, and the L 6000 page offline, view
/// only and online in both languages.
void chargerViewShots(const QString& suffix)
{
    {
        QWidget row;
        SoftBackground::apply(&row);
        auto* line = new QHBoxLayout(&row);
        ChargerSlot empty = galleryBay(1, 2, std::nullopt, false);
        // The module type stays 1, so this is a bay without a battery, not a blank panel.
        empty.present = false;
        // Six bays at two side lengths make twelve squares, the small and the large one of each
        // bay next to each other.
        for (const ChargerSlot& slot : {empty, galleryBay(2, 1, 85, true), galleryBay(2, 2, 8, false),
                                        galleryBay(4, 1, std::nullopt, false), galleryBay(1, 1, 90, false),
                                        galleryBay(3, 1, 35, false)})
            for (const double side : {30.0, 48.0})
                line->addWidget(new SlotSquare(slot, side, &row));
        UIScaleController::shared().addRoot(&row);
        shot(&row, QStringLiteral("charger_bays") + suffix);
    }
    {
        QFrame frame;
        auto* column = new QVBoxLayout(&frame);
        auto* details = new SlotDetails(galleryBay(2, 1, 85, true), &frame);
        column->addWidget(details);
        // Opened before the shot so that the raw values are in the picture too.
        details->rawToggle()->setChecked(true);
        UIScaleController::shared().addRoot(&frame);
        shot(&frame, QStringLiteral("charger_bay_details") + suffix);
    }
    // Read only by the tile loops below. The popover block after them removes and adds chargers,
    // so do not carry this reference past it.
    const QList<ChargerInfo>& listed = ChargerManager::shared().chargers();
    for (const int size : {0, 1, 2}) {
        QWidget row;
        SoftBackground::apply(&row);
        auto* line = new QHBoxLayout(&row);
        for (const ChargerInfo& info : listed) {
            auto* tile = new ChargerTile(
                info, size, [] {}, &row);
            tile->setFixedWidth(UIScale::px(&row, 300));
            line->addWidget(tile, 0, Qt::AlignTop);
        }
        UIScaleController::shared().addRoot(&row);
        shot(&row, QStringLiteral("charger_tile_%1").arg(size) + suffix);
    }
    {
        // The add popover with a typed address and a removed charger to bring back.
        ChargerManager::shared().addManual(QStringLiteral("10.0.0.3"));
        // The fetcher set in addChargers builds a serial from SN and the last character of the
        // address, so SN2 is the charger at 10.0.0.2.
        ChargerManager::shared().removal().removeDevices({QStringLiteral("SN2")});
        QWidget host;
        SoftBackground::apply(&host);
        auto* column = new QVBoxLayout(&host);
        auto* section = new ChargersSection(300, 2, &host);
        column->addWidget(section);
        host.resize(1000, 300);
        UIScaleController::shared().addRoot(&host);
        // The host is shown without a picture of its own: it is there for the section to open its
        // popover from, and only the popover is shot. If none opens, no file is written.
        host.show();
        section->openAdd();
        QTest::qWait(60);
        if (QFrame* popover = section->addPopover())
            shot(popover, QStringLiteral("chargers_add_popover") + suffix);
        // Back as it was: the removed charger's typed address went with it.
        ChargerManager::shared().restoreRemoved();
        ChargerManager::shared().addManual(QStringLiteral("10.0.0.2"));
        // Runs the event loop as addChargers does after its addresses, so that pending reads can
        // finish before the pages are shot.
        QTest::qWait(50);
    }
    const std::pair<SystemAccess, const char*> modes[] = {{SystemAccess::offline, "offline"},
                                                          {SystemAccess::viewOnly, "viewonly"},
                                                          {SystemAccess::online, "online"}};
    // Two languages by three access modes give six pages a call, with names such as
    // l6000_page_viewonly_et_150. The screen is built inside the inner loop, after language and
    // access are set, so each one starts out with both.
    for (const char* language : {"en", "et"}) {
        UserDefaults::standard().set("language", QString::fromLatin1(language));
        for (const auto& [mode, name] : modes) {
            OtherSystems::shared().setAccess(mode, OtherSystemKind::l6000);
            ChargersScreen screen;
            screen.resize(1000, 620);
            UIScaleController::shared().addRoot(&screen);
            shot(&screen, QStringLiteral("l6000_page_%1_%2")
                                  .arg(QString::fromLatin1(name), QString::fromLatin1(language)) +
                              suffix);
        }
    }
    // Later shots expect English, as main set it. The access is set again as well, so the end
    // state does not hang on which mode stands last in the array.
    UserDefaults::standard().set("language", "en");
    OtherSystems::shared().setAccess(SystemAccess::online, OtherSystemKind::l6000);
}

/// Three chargers read from a stand-in: a warm one, a cool one and a silent typed address.
void addChargers()
{
    OtherSystems::shared().setEnabled(true, OtherSystemKind::l6000);
    OtherSystems::shared().setAccess(SystemAccess::online, OtherSystemKind::l6000);
    ChargerManager& chargers = ChargerManager::shared();
    // Has to be in place before the first addManual below, so that reads of the typed addresses
    // are answered here and not by the network. The lambda is a coroutine: it takes the endpoint
    // by value and captures nothing, so all it reads lives in its own frame.
    chargers.reads().setFetcher([](SSCEndpoint endpoint) -> QCoro::Task<SSCFetchResult> {
        SSCFetchResult r;
        // Returns the result as constructed, without the reachable mark set further down; this is
        // the silent charger. The test looks at the last character only, so an address ending in
        // 13 would be silent too.
        if (endpoint.host.endsWith(u'3'))
            co_return r;
        const bool warm = endpoint.host.endsWith(u'1');
        r.reachable = r.isCharger = true;
        r.host = endpoint.host;
        r.serial = QStringLiteral("SN") + endpoint.host.right(1);
        r.name = warm ? QStringLiteral("Stage rack") : QStringLiteral("FOH");
        r.product = QStringLiteral("L 6000");
        const JSONValue param = JSONValue::array({warm ? 41.5 : 24.0, 8200, 2000, 400});
        // Two bays go through ChargerCodec and five are made ready by galleryBay. Both halves of
        // module 3 are blank panels (the last argument is type 0), and the bay in module 4 has an
        // unknown charge.
        r.slots << ChargerCodec::makeSlot(1, 1, 1, JSONValue(true), param, QStringLiteral("YELLOW_FLASHING"))
                << ChargerCodec::makeSlot(1, 2, 1, JSONValue(false), std::nullopt, QStringLiteral("OFF"))
                << galleryBay(2, 1, 85, true) << galleryBay(2, 2, 8, false) << galleryBay(3, 1, 0, false, 0)
                << galleryBay(3, 2, 0, false, 0) << galleryBay(4, 1, std::nullopt, false);
        r.storageMode = warm;
        co_return r;
    });
    for (const char* host : {"10.0.0.1", "10.0.0.2", "10.0.0.3"})
        chargers.addManual(QString::fromLatin1(host));
    QTest::qWait(50);
}

// Needs addChargers to have run. It takes the chargers above the temperature strip, then the
// Device View without groups, which holds because the functions that set groups clear them again.
void chargerShots(Station& st, const QString& suffix)
{
    QWidget host;
    host.setAutoFillBackground(true);
    auto* column = new QVBoxLayout(&host);
    column->addWidget(new ChargersSection(215, 1, &host));
    column->addWidget(new TemperatureStrip(&st.kit.store, nullptr, &host));
    host.resize(1100, 300);
    UIScaleController::shared().addRoot(&host);
    shot(&host, QStringLiteral("chargers") + suffix);

    DeviceTilesView view(&TestStore::writes(st.kit.store), nullptr, AppSettings::shared());
    view.resize(1100, 760);
    UIScaleController::shared().addRoot(&view);
    shot(&view, QStringLiteral("device_view_chargers") + suffix);
}

/// The Device View with two groups (the second collapsed to its summary
/// row), the chargers and a base station running hot.
void deviceViewShots(Station& st, const QString& suffix)
{
    // The group gets a new id on each call, so nothing kept from an earlier round can refer to it.
    DeviceGroup band{QUuid::createUuid(), QStringLiteral("Band"), QStringLiteral("green"), {}};
    for (const qint64 id : {st.ear, st.vox})
        band.members.append(groupMemberKey(*StationLookups::device(st.kit.store, id)));
    DeviceGroup spare{QUuid::createUuid(), QStringLiteral("Spares"), QStringLiteral("orange"), {}};
    spare.members.append(groupMemberKey(*StationLookups::device(st.kit.store, st.off)));
    DeviceGroupStore::shared().setGroups(StationIdentity::groupsKey(st.kit.store), {band, spare});
    // The section is built without devices just to obtain its key. The key must come from this
    // very spare group, since a group made anew would have another id; only this one section
    // starts collapsed.
    UserDefaults::standard().set(QString::fromLatin1(DeviceTilesRules::kCollapsedKey),
                                 DeviceGroupSection{spare, {}}.key());
    TestStore::ingest(st.kit.store, QStringLiteral("/api/health/tempstateoverall"),
                      *JSONValue::parse(QByteArray(R"({"temperature":77.4,"state":"Warning"})")));
    {
        DeviceTilesView view(&TestStore::writes(st.kit.store), nullptr, AppSettings::shared());
        view.resize(1100, 900);
        UIScaleController::shared().addRoot(&view);
        shot(&view, QStringLiteral("device_view") + suffix);
    }
    // Runs in the 100 % round only. It changes the scale itself, from 1.0 to 1.5 and back, and in
    // the 150 % round the factor would already be 1.5 and there would be no switch to see.
    if (suffix.isEmpty()) {
        // Made at 100 % and switched to 150 % while shown.
        DeviceTilesView view(&TestStore::writes(st.kit.store), nullptr, AppSettings::shared());
        view.resize(1400, 1000);
        UIScaleController::shared().addRoot(&view);
        shot(&view, QStringLiteral("device_view_live150_before"));
        UIScaleController::shared().setFactor(1.5);
        shot(&view, QStringLiteral("device_view_live150"));
        // The shots that follow in this round are named without a suffix and so must be taken at
        // 100 %.
        UIScaleController::shared().setFactor(1.0);
    }
    UserDefaults::standard().set(QString::fromLatin1(DeviceTilesRules::kCollapsedKey), QString());
    // The groups live in a shared store under the station's key, and the next round's chargerShots
    // wants the Device View without them.
    DeviceGroupStore::shared().setGroups(StationIdentity::groupsKey(st.kit.store), {});
}

void otherStationShots(Station& st, const QString& suffix)
{
    // One group of two, the spare pack ungrouped.
    DeviceGroup band{QUuid::createUuid(), QStringLiteral("Band"), QStringLiteral("purple"), {}};
    for (const qint64 id : {st.ear, st.vox})
        band.members.append(groupMemberKey(*StationLookups::device(st.kit.store, id)));
    DeviceGroupStore::shared().setGroups(StationIdentity::groupsKey(st.kit.store), {band});
    QWidget host;
    SoftBackground::apply(&host);
    auto* layout = new QVBoxLayout(&host);
    // The same offline station plays the other station here. It is passed without a writes object,
    // which suits a block that is only read.
    layout->addWidget(new OtherStationBlock(&st.kit.store, nullptr, AppSettings::shared(), &host));
    // Takes up the spare height of the host, so the block stays at the top and is not stretched.
    layout->addStretch(1);
    host.resize(900, 420);
    UIScaleController::shared().addRoot(&host);
    shot(&host, QStringLiteral("other_station_block") + suffix);
    DeviceGroupStore::shared().setGroups(StationIdentity::groupsKey(st.kit.store), {});
}

void removalSheetShots(const QString& suffix)
{
    // Declared first because locals are destroyed in reverse order: the fake managers stay in
    // place until the sheet and its request are gone.
    ScopedFakeFamilyManagers fakes({OtherSystemKind::psm1000});
    fakes[OtherSystemKind::psm1000].listed.insert("10.0.0.31",
                                                  {"10.0.0.31", "10.0.0.31", "Drums", "P10T", "", 2});
    // Like the entry above but with an empty name, so the sheet also has to show a transmitter
    // that has none.
    fakes[OtherSystemKind::psm1000].listed.insert("10.0.0.32", {"10.0.0.32", "10.0.0.32", "", "P10T", "", 2});
    const QString planned = SessionManager::shared().addOfflineDevice(OtherSystemKind::psm1000,
                                                                      QStringLiteral("Wedge"), QString(), 2);
    // The PSM 1000 manager lists a planned transmitter under its plan's name.
    fakes[OtherSystemKind::psm1000].listed.insert(planned, {planned, planned, "Wedge", "P10T", "", 2});
    // Asks for one named, one nameless and one planned transmitter at once. The result is
    // dereferenced below, so the ids given here must be ones from which build can make a request.
    const std::optional<OtherDeviceRemoval> request = OtherDeviceRemoval::build(
        OtherSystemKind::psm1000, {QStringLiteral("10.0.0.31"), QStringLiteral("10.0.0.32"), planned});
    OtherDevicesRemoveSheet sheet(*request);
    shot(&sheet, QStringLiteral("other_devices_remove") + suffix);
    // The session manager is shared and outlives this function. Without the removal each of the
    // four rounds would leave another planned Wedge behind.
    SessionManager::shared().removePlanned(OtherSystemKind::psm1000, planned);
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    g_folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    QDir().mkpath(g_folder);
    TestProfile profile;
    UserDefaults::standard().set("language", "en");
    // Secret storage and the no-save flag are set before the families are registered and the
    // station is built, so that nothing created later starts with the ordinary ones.
    Keychain::installSecretStore(std::make_shared<MemorySecretStore>());
    OfflineStation::testNoSave = true;
    // The families the application is built with, as its composition root registers them.
    AppFamilies::registerAll(FamilyRegistry::shared());
    AppFamilyViews::registerAll(FamilyViewRegistry::shared());
    UIScaleController::shared().install();
    ScopedManualClock clock;
    Station station;
    addChargers();

    const AppAppearance looks[] = {AppAppearance(AppAppearance::light), AppAppearance(AppAppearance::dark)};
    for (const AppAppearance look : looks) {
        look.apply();
        g_look = QLatin1Char('-') + look.rawValue();
        for (const double scale : {1.0, 1.5}) {
            UIScaleController::shared().setFactor(scale);
            // The suffix and the factor must go together: deviceViewShots takes an empty suffix to
            // mean that the scale is 100 %.
            const QString suffix = scale > 1 ? QStringLiteral("_150") : QString();
            tileShots(station, suffix);
            summaryShots(station, suffix);
            settingsShots(station, suffix);
            chargerShots(station, suffix);
            chargerViewShots(suffix);
            deviceViewShots(station, suffix);
            otherStationShots(station, suffix);
            removalSheetShots(suffix);
        }
        // The scale loop ends at 1.5; this lets the next look be applied at 100 %.
        UIScaleController::shared().setFactor(1.0);
    }
    return 0;
}
