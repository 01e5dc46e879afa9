// Screenshots of the base-station pages for a visual check (not a test):
//   bash scripts/netless.sh build/zadezavu-gallery <folder>
// Offline stations and a loopback station only; everything stays on this machine.

#include "devices/DeviceGroupStore.h"
#include "devices/MeterStore.h"
#include "fakes/FakeStation.h"
#include "fakes/FaultyOfflineStation.h"
#include "fakes/LoopbackStation.h"
#include "fakes/PlainHttpServer.h"
#include "foundation/net/APIResponse.h"
#include "foundation/security/Keychain.h"
#include "foundation/settings/AppAppearance.h"
#include "foundation/settings/AppSettings.h"
#include "platform/MemorySecretStore.h"
#include "platform/SharedInstance.h"
#include "platform/UserDefaults.h"
#include "support/ManualClock.h"
#include "support/TestProfile.h"
#include "support/TestStore.h"
#include "ui/kit/chrome/BigDisclosureHeader.h"
#include "ui/kit/chrome/WarningTip.h"
#include "ui/kit/controls/ConfirmPrompt.h"
#include "ui/kit/controls/FieldControl.h"
#include "ui/kit/controls/PopoverChoiceMenu.h"
#include "ui/kit/glyphs/LowCutGlyph.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/zadezavu/audioio/InterfaceStatusStrip.h"
#include "ui/zadezavu/audioio/rows/RFChannelPairButtons.h"
#include "ui/zadezavu/bulk/BulkEditView.h"
#include "ui/zadezavu/bulk/CommonSettingsPanel.h"
#include "ui/zadezavu/bulk/CommonSettingsSheet.h"
#include "ui/zadezavu/devicekit/DeviceKindGlyph.h"
#include "ui/zadezavu/devicekit/DeviceNameCell.h"
#include "ui/zadezavu/devicekit/DeviceTexts.h"
#include "ui/zadezavu/devices/DeviceTableCells.h"
#include "ui/zadezavu/devices/DeviceTableRow.h"
#include "ui/zadezavu/devices/FirmwareUpdateNote.h"
#include "ui/zadezavu/devices/InlineParam.h"
#include "ui/zadezavu/devices/MobileDevicesView.h"
#include "ui/zadezavu/explorer/ExplorerView.h"
#include "ui/zadezavu/firmware/FirmwareView.h"
#include "ui/zadezavu/groups/GroupDbFader.h"
#include "ui/zadezavu/links/AudioLinksView.h"
#include "ui/zadezavu/links/CreateLinkSheet.h"
#include "ui/zadezavu/links/LinkModeDot.h"
#include "ui/zadezavu/links/LinkModePicker.h"
#include "ui/zadezavu/links/PortList.h"
#include "ui/zadezavu/maintenance/AppSheetPresenter.h"
#include "ui/zadezavu/maintenance/BackupBrowserView.h"
#include "ui/zadezavu/maintenance/BaseStationResetView.h"
#include "ui/zadezavu/maintenance/FactoryResetInfoView.h"
#include "ui/zadezavu/maintenance/NewStationChoiceView.h"
#include "ui/zadezavu/offline/OfflineAddPopover.h"
#include "ui/zadezavu/offline/OfflineBadge.h"
#include "ui/zadezavu/offline/OfflineSyncSheet.h"
#include "ui/zadezavu/overview/AudioInterfacesCard.h"
#include "ui/zadezavu/overview/DanteNetworkSheet.h"
#include "ui/zadezavu/overview/IfaceStatusIcon.h"
#include "ui/zadezavu/overview/OverviewDeviceTable.h"
#include "ui/zadezavu/overview/OverviewView.h"
#include "ui/zadezavu/pairing/PairingBanner.h"
#include "ui/zadezavu/pairing/PairingView.h"
#include "ui/zadezavu/settings/DeviceIEMSettingsBlock.h"
#include "ui/zadezavu/settings/DeviceMicSettingsBlock.h"
#include "ui/zadezavu/settings/IEMMeterColumn.h"
#include "ui/zadezavu/setup/LoadSetupSheet.h"
#include "zadezavu/firmware/UpdateChecker.h"
#include "zadezavu/offline/OfflineStation.h"
#include "zadezavu/records/LogEntry.h"
#include "zadezavu/shell/links/CreateLinkForm.h"
#include "zadezavu/shell/setup/LoadSetupModel.h"
#include "zadezavu/stations/StationManager.h"
#include "zadezavu/store/ApiConsole.h"
#include "zadezavu/store/StationAccess.h"
#include "zadezavu/store/StationFaces.h"
#include "zadezavu/store/StationIdentity.h"
#include "zadezavu/store/StationLookups.h"
#include "zadezavu/store/StationMeters.h"
#include "zadezavu/store/StationRead.h"
#include "zadezavu/store/StationState.h"
#include "zadezavu/store/StationUsage.h"
#include "zadezavu/store/StationWritePath.h"
#include "zadezavu/store/StationWrites.h"
#include "zadezavu/store/WriteTab.h"
#include "zadezavu/store/ZadezavuStore.h"
#include "zadezavu/store/operations/InEarRouting.h"
#include "zadezavu/store/operations/LinkRouting.h"
#include <QFrame>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QScrollBar>

#include <QApplication>
#include <QCheckBox>
#include <QColor>
#include <QCoroTask>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QUuid>
#include <QVBoxLayout>

namespace {

// Every shot is written here. main() sets it once and creates the folder before the first shot;
// save() and the places that build a path themselves add the '/' in between.
QString g_folder;
// main() sets this at the start of each appearance round. As the last part of a file name it keeps
// the dark round from overwriting the light one: "audio_links_page" at 150 % becomes
// "audio_links_page_150-dark.png".
QString g_look; ///< "-light" or "-dark"

// Shows the widget, lets it settle and writes its picture as folder, name, look and ".png". The
// scale and language are not added here, so callers must put them into the name or a later round
// replaces the picture. The widget stays shown afterwards; the caller hides or destroys it.
void save(QWidget* w, const QString& name)
{
    w->show();
    // qWait keeps the event loop running, so layout, queued updates and short timers finish before
    // the grab. A plain sleep would hold them back and the picture would show the widget half
    // built.
    QTest::qWait(80);
    const QString path = g_folder + u'/' + name + g_look + QStringLiteral(".png");
    w->grab().save(path);
    qInfo("%s", qPrintable(path));
}

// Sends one request through the store's write path and blocks until its coroutine ends; the event
// loop runs meanwhile. No answer, or a body that is not JSON, comes back as a null JSONValue,
// which is why callers read ids with value_or.
JSONValue send(StationWrites& writes, const QString& method, const QString& path, const JSONValue& body)
{
    const std::optional<APIResponse> answer = QCoro::waitFor(writes.path().send(method, path, body));
    return answer ? JSONValue::parse(answer->data).value_or(JSONValue()) : JSONValue();
}

// Pairs a device in two requests: the POST creates it from type and name, then a PUT on the new
// record sets its RF channel, counted from 0. The PUT needs the mtUid from the first answer, so
// the order is fixed. Returns that id, or 0 when the answer has none.
qint64 addDevice(StationWrites& writes, const char* type, const char* name, qint64 rf)
{
    const JSONValue device =
        send(writes, "POST", "/api/mts/paired/all", JSONValue::object({{"type", type}, {"name", name}}));
    const qint64 id = device["mtUid"]->intValue().value_or(0);
    send(writes, "PUT", "/api/mts/paired/all/" + QString::number(id),
         JSONValue::object({{"rfChannelId", rf}}));
    return id;
}

/// Two RF channels, three links (one without a device, one without ports),
/// pending actions.
void fillStation(StationWrites& writes)
{
    // The order of the three devices matters. Other code names them by number: the pending action
    // below uses mtUid 2, and sheetShots() picks devices 1 and 3 and makes the PUT on record 3
    // fail. A device added in front would shift all of these.
    const qint64 vox = addDevice(writes, "SKM", "Vocal 1", 0);
    const qint64 bass = addDevice(writes, "SEK", "IEM Bass", 1);
    addDevice(writes, "SKM", "Guitar", 0);
    QCoro::waitFor(writes.links().routeDeviceToOutput(vox, 0, 4));
    // The link goes on RF channel 1 because IEM Bass sits there. Its id is known only from the
    // answer, and the PUT after it writes that id into the device. No input is ever given this
    // link, so it is the one without ports.
    const JSONValue ear =
        send(writes, "POST", "/api/audio/links", JSONValue::object({{"modeId", 7}, {"rfChannelId", 1}}));
    send(writes, "PUT", "/api/mts/paired/all/" + QString::number(bass),
         JSONValue::object({{"iemAudiolinkId", ear["audiolinkId"]->intValue().value_or(1)}}));
    // This link is named only by output 5 and by no device, which makes it the link without a
    // device. It shares RF channel 0 with Vocal 1 and Guitar.
    const JSONValue spare =
        send(writes, "POST", "/api/audio/links", JSONValue::object({{"modeId", 10}, {"rfChannelId", 0}}));
    send(writes, "PUT", "/api/audio/outputs/5",
         JSONValue::object({{"micAudiolinkId", spare["audiolinkId"]->intValue().value_or(2)}}));
    // ingest() puts the JSON straight into the store's mirror as if it had been read from the
    // station; no request is sent. That way the page can show a pending action that the offline
    // station itself never produced.
    writes.path().ingest(
        "/api/audio/pendingactions",
        *JSONValue::parse(QByteArray(R"([{"mtUid":2,"action":"assignAudioLink","audiolinkId":1}])")));
}

// Takes the audio links page in three states: a filled station with the ports folded, the same
// page with the output list open, and a station without devices or links. The second state
// continues from the first on the same page object, so the order of the steps counts.
void pageShots(const QString& suffix)
{
    auto station = OfflineStation::create("Stage", "purple", false, false);
    ZadezavuStore store;
    store.connection().attachOffline(station);
    fillStation(store.writes());
    // The page keeps working on the store behind this pointer. It is declared after the store so
    // that it is destroyed first; the other shots keep the same order.
    AudioLinksView page(&store.writes());
    // Scaled as the main window's content is.
    UIScaleController::shared().addRoot(&page);
    page.resize(980, 900);
    save(&page, QStringLiteral("audio_links_page") + suffix);
    // The argument false picks the output side for both the header and the list. Entry 0 is opened
    // because fillStation() routed Vocal 1 to output 0, so the open row has a connection to show.
    page.portsHeader(false)->setExpanded(true);
    page.portList(false)->show();
    page.portList(false)->setExpanded(0);
    // The window grows from 900 to 1500 in height to make room for the opened list.
    page.resize(980, 1500);
    save(&page, QStringLiteral("audio_links_page_outputs_open") + suffix);

    ZadezavuStore empty;
    empty.connection().attachOffline(OfflineStation::create("Empty", "purple", false, false));
    AudioLinksView emptyPage(&empty.writes());
    UIScaleController::shared().addRoot(&emptyPage);
    emptyPage.resize(980, 640);
    save(&emptyPage, QStringLiteral("audio_links_page_empty") + suffix);
}

// Shows the link sheet twice. The first sits on an offline station and is only filled in. The
// second belongs to a store that is connected over loopback to a fake with a fault built in, so a
// real run can be made and one of its steps refused.
void sheetShots(const QString& suffix)
{
    auto station = OfflineStation::create("Stage", "purple", false, false);
    ZadezavuStore store;
    store.connection().attachOffline(station);
    fillStation(store.writes());
    CreateLinkSheet sheet(&store.writes());
    UIScaleController::shared().addRoot(&sheet, true);
    // Device 1 is Vocal 1, the first one fillStation() adds.
    sheet.form()->setDeviceId(1);
    save(&sheet, QStringLiteral("create_link_sheet") + suffix);

    // A run whose device step fails, with Advanced open.
    FakeStation fake;
    // The fake has to listen before the store connects to its host() below.
    fake.listen();
    auto live = OfflineStation::create("Live", "purple", false, false);
    FaultyOfflineStation faulty(fake, live);
    ZadezavuStore liveStore;
    QCoro::waitFor(liveStore.connection().connect(fake.host(), QStringLiteral("pw"), false));
    fillStation(liveStore.writes());
    // The fault is set only after fillStation(). Filling sends a PUT to this same record when it
    // puts Guitar on its RF channel, and with the fault already in place that request would get
    // the 409 instead of the sheet's own step.
    faulty.fail("PUT", "/api/mts/paired/all/3", 409, "busy");
    CreateLinkSheet failing(&liveStore.writes());
    UIScaleController::shared().addRoot(&failing, true);
    failing.form()->setDeviceId(3);
    failing.setAdvancedOpen(true);
    // Blocks until the whole run has ended, so the picture shows the final state of the steps and
    // not one still in progress.
    QCoro::waitFor(failing.form()->create());
    save(&failing, QStringLiteral("create_link_sheet_failed_step") + suffix);
}

/// The mobile devices page: an SEK with a stereo IEM, an SKM on two outputs,
/// a device of an unknown type; ungrouped and grouped, scrolled sideways,
/// the LED swatches, the kind and low-cut glyphs.
void devicesShots(const QString& suffix)
{
    auto station = OfflineStation::create("Stage", "teal", true, false);
    ZadezavuStore store;
    store.connection().attachOffline(station);
    const qint64 vox = addDevice(store.writes(), "SKM", "Vocal 1", 0);
    const qint64 bass = addDevice(store.writes(), "SEK", "IEM Bass", 1);
    // The second argument is the output, so the two calls put Vocal 1 on outputs 0 and 3. The
    // meter values further down are loud at just these two places.
    QCoro::waitFor(store.writes().links().routeDeviceToOutput(vox, 0, 4));
    QCoro::waitFor(store.writes().links().routeDeviceToOutput(vox, 3, 4));
    const JSONValue ear = send(store.writes(), "POST", "/api/audio/links",
                               JSONValue::object({{"modeId", 7}, {"rfChannelId", 1}}));
    const qint64 earLink = ear["audiolinkId"]->intValue().value_or(1);
    send(store.writes(), "PUT", "/api/mts/paired/all/" + QString::number(bass),
         JSONValue::object({{"iemAudiolinkId", earLink}}));
    // Input 0 feeds the same link that IEM Bass listens to and takes its sound from "Madi1". The
    // "madi1In" meter values below are there for this input.
    send(store.writes(), "PUT", "/api/audio/inputs/0",
         JSONValue::object({{"iemAudiolinkId", earLink}, {"inputSource", "Madi1"}}));
    // Lays a few members over a device's present record and ingests the result as a whole. Members
    // not named in the text, such as the serial and the name, keep the station's values; named
    // ones are replaced. The device must already be in the store and the text must be a JSON
    // object, since both are dereferenced unchecked.
    auto patch = [&store](qint64 id, const char* json) {
        JSONValue::Object record = *StationLookups::device(store.read(), id)->json.objectValue();
        const JSONValue::Object members = *JSONValue::parse(QByteArray(json))->objectValue();
        for (auto it = members.cbegin(); it != members.cend(); ++it)
            record.insert(it.key(), it.value());
        store.writes().path().ingest("/api/mts/paired/all/" + QString::number(id), JSONValue(record));
    };
    patch(vox, R"({"state":"Connected","rssi":-62,"dominantAntenna":"a","micLqi":4,"batteryFillLevel":80,
                  "batteryRuntime":185,"connectedStateColor":"#00FF00","identify":true,
                  "commandBehavior":"Momentary","micLowCutHz":60,"micPreampGain":30})");
    // The gain is given as the text "12" here, while Vocal 1 above has the number 30, so the page
    // has to draw both forms. The Updating state and the low battery also differ from Vocal 1 on
    // purpose of the picture.
    patch(bass,
          R"({"state":"Updating","rssi":-70,"dominantAntenna":"b","micLqi":3,"iemLqi":2,"batteryFillLevel":35,
                   "connectedStateColor":"#FF8000","headphoneBalance":-30,"headphoneVolume":-6,
                   "micLineSelection":"Auto","cableEmulation":"Mid","micLowCutHz":120,"micPreampGain":"12",
                   "micTestToneEnabled":true})");
    // This record exists only in the mirror; its id 77 lies far from those the station hands out.
    // Besides the unknown type it has a number where the other devices have a colour text, so the
    // row shows how the page copes with both.
    store.writes().path().ingest(
        "/api/mts/paired/all/77",
        *JSONValue::parse(QByteArray(R"({"mtUid":77,"serial":"X77","type":"XYZ","name":"Mystery",
                                                 "state":"Disconnected","connectedStateColor":5})")));
    // The place in each list is the channel. In "aoIpOut" the entries 0 and 3 peak at -8 and -2
    // for Vocal 1's two outputs, and the two between them stay at -40, so a meter reading the
    // wrong channel stands out in the picture.
    TestStore::meters(store.read())
        .ingest(*JSONValue::parse(QByteArray(R"({"aoIpOut":{"peak":[-8,-40,-40,-2],"rms":[-14,-50,-50,-6]},
                                                        "madi1In":{"peak":[-4,-11],"rms":[-9,-15]}})")),
                &store.read());

    MobileDevicesView page(&store.writes());
    UIScaleController::shared().addRoot(&page);
    page.resize(1200, 330);
    save(&page, QStringLiteral("mobile_devices_page") + suffix);
    // IEM Bass is unfolded for one picture, with the window raised from 330 to 480 to fit the
    // extra block, and folded again before the move bar is drawn.
    page.row(bass)->setExpanded(true);
    page.resize(1200, 480);
    save(&page, QStringLiteral("mobile_devices_page_expanded") + suffix);
    page.row(bass)->setExpanded(false);
    // The move bar of a device with links, floating over the rest of its row.
    page.row(vox)->rfButtons()->tap(1);
    page.resize(1200, 330);
    save(&page, QStringLiteral("mobile_devices_move_bar") + suffix);
    // Tapping channel 1 only proposes the move, because Vocal 1 has links. Cancelling takes the
    // bar away and leaves the device on channel 0 for the shots that follow.
    page.row(vox)->rfButtons()->cancel();
    page.row(bass)->setExpanded(false);
    page.resize(1200, 330);
    // The scroll range is known only once the table has been laid out at this width, so the page
    // is resized first. The bar goes back to 0 afterwards so that the grouped shots start at the
    // first column.
    page.table()->horizontalScrollBar()->setValue(page.table()->horizontalScrollBar()->maximum());
    save(&page, QStringLiteral("mobile_devices_page_scrolled") + suffix);
    page.table()->horizontalScrollBar()->setValue(0);

    // Groups list their members by serial, not by mtUid, and the station makes up the serial, so
    // it has to be read back and put into the JSON text. The map given to importJSON() pairs that
    // serial with itself.
    const QString serial = StationLookups::device(store.read(), bass)->serial();
    DeviceGroupStore::shared().importJSON(
        *JSONValue::parse(QStringLiteral("[{\"name\":\"Band\",\"color\":\"orange\",\"members\":[\"%1\"]}]")
                              .arg(serial)
                              .toUtf8()),
        StationIdentity::groupsKey(store.read()), {{serial, serial}});
    // Gives the page a moment in the event loop to take up the changed groups before it is drawn.
    QTest::qWait(20);
    save(&page, QStringLiteral("mobile_devices_page_grouped") + suffix);
    // The page was built with English texts, so changing the setting needs a rebuild() before the
    // Estonian picture.
    UserDefaults::standard().set("language", "et");
    page.rebuild();
    save(&page, QStringLiteral("mobile_devices_page_grouped_et") + suffix);
    UserDefaults::standard().set("language", "en");
    // The group store is shared and outlives this function. An empty import takes the group away
    // again, so the next scale and look start ungrouped.
    DeviceGroupStore::shared().importJSON(JSONValue::array({}), StationIdentity::groupsKey(store.read()), {});

    // The fader and low-cut popovers, a name being edited.
    auto grabPopup = [](QWidget* popup, const QString& name) {
        // A control that did not open its popup gives null; its picture is then left out and the
        // run goes on.
        if (!popup)
            return;
        // The popup has been shown by its own control, so it is grabbed as it is instead of going
        // through save(). It is closed right after, so that the next popup opens alone.
        QTest::qWait(20);
        popup->grab().save(g_folder + u'/' + name + g_look + QStringLiteral(".png"));
        popup->close();
    };
    page.row(bass)->param("micPreampGain")->activate();
    grabPopup(page.row(bass)->param("micPreampGain")->faderPopover(),
              QStringLiteral("gain_fader_popover") + suffix);
    page.row(bass)->param("micLowCutHz")->activate();
    grabPopup(page.row(bass)->param("micLowCutHz")->lowCutMenu()->popover(),
              QStringLiteral("low_cut_popover") + suffix);
    page.row(bass)->modeDot(true)->open();
    grabPopup(page.row(bass)->modeDot(true)->popover(), QStringLiteral("link_mode_dot_list") + suffix);
    page.row(bass)->volumeFader()->open();
    grabPopup(page.row(bass)->volumeFader()->popover(), QStringLiteral("volume_popover") + suffix);
    page.show();
    page.row(vox)->nameCell()->setEditing(true);
    QTest::qWait(20);
    save(&page, QStringLiteral("mobile_devices_page_renaming") + suffix);
    // The field gets the present name back before editing ends, so leaving the edit does not
    // rename the device.
    page.row(vox)->nameCell()->field()->setText(QStringLiteral("Vocal 1"));
    page.row(vox)->nameCell()->setEditing(false);
    page.hide();

    page.row(bass)->ledButton()->openSwatches();
    QTest::qWait(40);
    if (QFrame* swatches = page.row(bass)->ledButton()->swatchPopover()) {
        swatches->grab().save(g_folder + QStringLiteral("/led_swatches") + suffix + g_look +
                              QStringLiteral(".png"));
        swatches->close();
    }

    // Without a store the page has no station to list, which gives its empty state.
    MobileDevicesView empty(nullptr);
    empty.resize(700, 300);
    save(&empty, QStringLiteral("mobile_devices_page_empty") + suffix);

    QWidget glyphs;
    auto* row = new QHBoxLayout(&glyphs);
    // Both kinds are drawn at 12, 20 and 40 and aligned at the bottom, so that the different sizes
    // stand on one line and can be compared.
    for (const double size : {12.0, 20.0, 40.0}) {
        row->addWidget(new DeviceKindGlyph(false, size, DeviceKindPalette::sek(), &glyphs), 0,
                       Qt::AlignBottom);
        row->addWidget(new DeviceKindGlyph(true, size, DeviceKindPalette::skm(), &glyphs), 0,
                       Qt::AlignBottom);
    }
    // Each pair is the frequency and the off flag for setValue(): 120 Hz but switched off, no
    // value at all, then 30, 80 and 250 Hz switched on.
    const std::pair<std::optional<qint64>, bool> cuts[] = {
        {120, true}, {std::nullopt, false}, {30, false}, {80, false}, {250, false}};
    for (const auto& [hz, off] : cuts) {
        auto* glyph = new LowCutGlyph(&glyphs);
        glyph->setValue(hz, off);
        row->addWidget(glyph, 0, Qt::AlignBottom);
    }
    save(&glyphs, QStringLiteral("device_glyphs") + suffix);
}

/// Pairing: the page with waiting rows, a PIN and the pre-flight lines, the
/// hint after its wait, the banner on (cards) and off, the help popover.
void pairingShots(ManualClock& clock, const QString& suffix)
{
    ZadezavuStore store; // a station's mirror as read, not offline
    store.writes().path().ingest("/api/mts/pairing", JSONValue::object({{"enable", true}}));
    // The literal needs its own delimiter, json, because the text contains a closing bracket
    // followed by a quote after "MHz", which would end a plain raw string there. Only the first
    // device has a PIN and a serial, so rows with and without them are drawn.
    store.writes().path().ingest(
        "/api/mts/pairable",
        *JSONValue::parse(QByteArray(
            R"json([{"mtUid":21,"type":"SEK","serial":"1234567","frequencyRange":"A1-A4 (470-558 MHz)","pin":"4711"},
                                              {"mtUid":22,"type":"SKM","frequencyRange":"A1-A4 (470-558 MHz)"}])json")));
    // Two different troubles for the pre-flight lines: antenna a serves RF channel 0 but is not
    // connected, and antenna b is connected but bound to Scan. RF channel 1 is muted in the next
    // call as a third one.
    store.writes().path().ingest(
        "/api/rf/antennas",
        *JSONValue::parse(QByteArray(
            R"([{"antennaPortId":"a","state":"Unconnected","bindings":[{"subAntennaId":0,"binding":"RfChannel0"}]},
                                             {"antennaPortId":"b","state":"Connected","bindings":[{"subAntennaId":0,"binding":"Scan"}]}])")));
    store.writes().path().ingest("/api/rf/channels",
                                 *JSONValue::parse(QByteArray(R"([{"rfChannelId":0,"rfState":"RfActive"},
                                                                         {"rfChannelId":1,"rfState":"RfMuted"}])")));
    // Delivers the updates queued by the ingests before the first page reads the store.
    QCoreApplication::processEvents();
    {
        PairingView page(&store.writes(), nullptr);
        UIScaleController::shared().addRoot(&page);
        page.resize(900, 900);
        page.show();
        save(&page, QStringLiteral("pairing_page") + suffix);
    }
    {
        PairingBanner banner(&store.writes(), nullptr);
        UIScaleController::shared().addRoot(&banner);
        // The banner takes its natural height over the device table: room for it at any scale.
        const double f = UIScaleController::shared().factor();
        // The size is multiplied by hand: at 150 % the 1100 by 380 become 1650 by 570.
        banner.resize(int(1100 * f), int(380 * f));
        banner.show();
        save(&banner, QStringLiteral("pairing_banner_on") + suffix);
        banner.helpButton()->click();
        // The help popover exists only after the click; if it did not open, its picture is
        // skipped.
        if (QFrame* popover = banner.helpButton()->popover()) {
            save(popover, QStringLiteral("pairing_help") + suffix);
            popover->close();
        }
    }
    // Nothing wrong and nothing waiting: the hint after 30 s.
    store.writes().path().ingest(
        "/api/rf/antennas",
        *JSONValue::parse(QByteArray(
            R"([{"antennaPortId":"a","state":"Connected","bindings":[{"subAntennaId":0,"binding":"RfChannel0"}]}])")));
    // The new list has one active channel in place of two, which removes the muted one. Together
    // with the connected antenna above and the empty list of waiting devices below, nothing is
    // left to warn about.
    store.writes().path().ingest(
        "/api/rf/channels", *JSONValue::parse(QByteArray(R"([{"rfChannelId":0,"rfState":"RfActive"}])")));
    store.writes().path().ingest("/api/mts/pairable", JSONValue(JSONValue::Array{}));
    QCoreApplication::processEvents();
    {
        PairingView page(&store.writes(), nullptr);
        UIScaleController::shared().addRoot(&page);
        page.resize(900, 760);
        page.show();
        // The page has to be shown before the clock moves, because its wait starts from the time
        // it sees then. The manual clock jumps the full 30 s at once, so the run does not wait for
        // real, and the events processed next bring the hint into view.
        clock.advance(PairingPreflightWarnings::kHintAfterMs);
        QCoreApplication::processEvents();
        save(&page, QStringLiteral("pairing_page_hint") + suffix);
    }
    // Pairing is switched off in the mirror before the banner is built. It then has no cards to
    // show, so 120 in height is enough, where the one above needed 380.
    store.writes().path().ingest("/api/mts/pairing", JSONValue::object({{"enable", false}}));
    QCoreApplication::processEvents();
    {
        PairingBanner banner(&store.writes(), nullptr);
        UIScaleController::shared().addRoot(&banner);
        banner.resize(1100, 120);
        banner.show();
        save(&banner, QStringLiteral("pairing_banner_off") + suffix);
    }
}

} // namespace

/// The overview page at 1200 and 1800 points: one RF channel overloaded,
/// two groups (one collapsed), one device unfolded; English and Estonian.
void overviewShots(const QString& suffix)
{
    auto station = OfflineStation::create("Main Stage", "purple", false, false);
    ZadezavuStore store;
    store.connection().attachOffline(station);
    fillStation(store.writes());
    const qint64 keys = addDevice(store.writes(), "SEK", "Keys", 1);
    const qint64 drums = addDevice(store.writes(), "SEK", "Drums", 1);
    // More than the station would take: only a mirror can show RF 1 overloaded.
    for (int i = 0; i < 5; ++i)
        store.writes().path().ingest(
            QStringLiteral("/api/audio/links/%1").arg(90 + i),
            JSONValue::object({{"audiolinkId", 90 + i}, {"modeId", 9}, {"rfChannelId", 0}}));
    store.writes().path().ingest("/api/health/tempstateoverall",
                                 JSONValue::object({{"temperature", 48.5}, {"state", "Normal"}}));
    store.writes().path().ingest("/api/rf/channels/1", JSONValue::object({{"rfChannelId", 1},
                                                                          {"rfState", "RfActive"},
                                                                          {"frequency", 606125},
                                                                          {"bandwidthMode", 6500},
                                                                          {"txPower", 25},
                                                                          {"rfRestrictionViolation", true}}));
    // Splits the devices by id: Keys and Drums go to the second list, the three from fillStation()
    // to the first. The lists hold serials because that is what a group stores.
    const QList<MobileDevice> devices = store.read().devices();
    QStringList band;
    QStringList wedges;
    for (const MobileDevice& device : devices)
        (device.id == keys || device.id == drums ? wedges : band).append(device.serial());
    DeviceGroupStore::shared().setGroups(StationIdentity::groupsKey(store.read()),
                                         {DeviceGroup{QUuid::createUuid(), "Band", "orange", band},
                                          DeviceGroup{QUuid::createUuid(), "Wedges", "green", wedges}});
    // The id of each group is a fresh UUID, so the collapsed one cannot be named in advance and is
    // read back from the store. Entry 1 is the second group, "Wedges". The setting holds the id
    // without braces.
    UserDefaults::standard().set(QStringLiteral("groupsCollapsed.overview"),
                                 DeviceGroupStore::shared()
                                     .groups(StationIdentity::groupsKey(store.read()))
                                     .value(1)
                                     .id.toString(QUuid::WithoutBraces));
    // The language is set before the page is built, so each language gets its own page. Both
    // widths then use one page, and the device unfolded by toggle() stays unfolded in the wider
    // picture.
    for (const char* language : {"en", "et"}) {
        UserDefaults::standard().set("language", QString::fromLatin1(language));
        OverviewView page(&store.writes(), &store.usage(), &store.connection(), nullptr);
        UIScaleController::shared().addRoot(&page);
        page.deviceTable()->toggle(devices.first().id, true);
        for (const int width : {1200, 1800}) {
            page.resize(width, 1250);
            save(&page,
                 QStringLiteral("overview_%1_%2").arg(width).arg(QString::fromLatin1(language)) + suffix);
        }
    }
    // Language, collapsed group and groups live in shared stores. Left as they are, they would
    // change the shots taken after this function.
    UserDefaults::standard().set("language", "en");
    UserDefaults::standard().remove(QStringLiteral("groupsCollapsed.overview"));
    DeviceGroupStore::shared().setGroups(StationIdentity::groupsKey(store.read()), {});
}

/// The audio interfaces card with every row open and every row closed: Dante
/// with its secondary port down and marked not used, MADI 1 locked with too
/// few channels, MADI 2 missing, word clock following MADI 1; English and Estonian.
void interfacesCardShots(const QString& suffix)
{
    auto station = OfflineStation::create("Main Stage", "purple", true, false);
    ZadezavuStore store;
    store.connection().attachOffline(station);
    // Text that cannot be parsed becomes a null value here, where the bare dereference used
    // elsewhere would be undefined behaviour.
    const auto parsed = [](const char* json) {
        return JSONValue::parse(QByteArray(json)).value_or(JSONValue());
    };
    store.writes().path().ingest(
        "/api/audio/interface/aoip/status",
        parsed(R"({"aoIpType":"Dante","status":"Locked","sampleRateHz":48000,"rxChannels":64})"));
    store.writes().path().ingest("/api/audio/interface/aoip/clock/input/status", parsed(R"({"ppm":0.4})"));
    store.writes().path().ingest("/api/interfaces/network",
                                 parsed(R"([{"name":"Control","status":"LinkUp","speed":1000},
                     {"name":"DantePrimary","status":"LinkUp","speed":1000,"mac":"00:1d:c1:0a:22:31",
                      "ipv4":{"method":"Fixed","address":"192.168.10.20","netmask":"255.255.255.0"}},
                     {"name":"DanteSecondary","status":"LinkDown","mac":"00:1d:c1:0a:22:32",
                      "ipv4":{"method":"Auto","address":""}}])"));
    // The input counts 56 channels and carries the flag for too few, while the output has 64.
    // Nothing is ingested for the second card of this kind, and that absence is what makes it
    // missing in the picture.
    store.writes().path().ingest(
        "/api/audio/interface/madi1/status",
        parsed(R"({"moduleType":"Coax","inputStatus":{"status":"Locked","sampleRateHz":48000,
                     "ppm":-1.2,"channels":56,"fewerChannelsThanUsed":true},
                     "outputStatus":{"status":"Locked","channels":64}})"));
    store.writes().path().ingest(
        "/api/audio/interface/wordclock/status",
        parsed(R"({"inputStatus":{"status":"Unlocked","frequencyHz":0},"outputStatus":{}})"));
    store.writes().path().ingest("/api/audio/interface/wordclock/output",
                                 parsed(R"({"outputClockSource":"Madi1In"})"));
    // A shared setting, not part of this store, so it is put back to false at the end.
    AppSettings::shared().setDanteSecondaryUnused(true);
    for (const char* language : {"en", "et"}) {
        UserDefaults::standard().set("language", QString::fromLatin1(language));
        // The text lists the keys of the open rows, separated by commas; the empty text opens
        // none. With two languages this gives four pictures per scale and look.
        for (const char* rows : {"dante,madi1,madi2,wc,defaults", ""}) {
            AppSettings::shared().setOverviewIfOpen(QString::fromLatin1(rows));
            QWidget frame;
            frame.setAutoFillBackground(true);
            auto* layout = new QVBoxLayout(&frame);
            layout->addWidget(new AudioInterfacesCard(&store.writes(), &frame));
            layout->addStretch(1);
            // The scale is applied before the height is taken from sizeHint(), otherwise the frame
            // would get the height for 100 %. The width of 640 is scaled through UIScale::px.
            UIScaleController::shared().addRoot(&frame);
            frame.resize(UIScale::px(&frame, 640), frame.sizeHint().height());
            // The first character of an empty text is the terminating zero, so *rows is false for
            // the closed case and picks "closed" for the file name.
            save(&frame,
                 QStringLiteral("interfaces_%1_%2")
                         .arg(QString::fromLatin1(*rows ? "open" : "closed"), QString::fromLatin1(language)) +
                     suffix);
        }
    }
    UserDefaults::standard().set("language", "en");
    AppSettings::shared().setOverviewIfOpen(QString());
    AppSettings::shared().setDanteSecondaryUnused(false);
}

/// The interface strip with mixed states (Dante in use with its secondary
/// port down, MADI 1 locked, no MADI 2 card) and the Dante item's bubble
/// open; the Dante network sheet in Fixed mode with a red gateway error and
/// an orange warning; English and Estonian.
void danteShots(const QString& suffix)
{
    auto station = OfflineStation::create("Main Stage", "purple", true, false);
    ZadezavuStore store;
    store.connection().attachOffline(station);
    const auto parsed = [](const char* json) {
        return JSONValue::parse(QByteArray(json)).value_or(JSONValue());
    };
    store.writes().path().ingest(
        "/api/audio/interface/aoip/status",
        parsed(R"({"aoIpType":"None","status":"Locked","sampleRateHz":48000,"rxChannels":64})"));
    store.writes().path().ingest("/api/interfaces/network", parsed(R"([
        {"name":"Control","linkStatus":"1Gbps","ipv4":{"method":"Fixed","address":"192.168.10.5"}},
        {"name":"DantePrimary","linkStatus":"1Gbps","mac":"00:1B:66:00:00:02",
         "ipv4":{"method":"Auto","address":"169.254.12.7","netmask":"255.255.0.0"}},
        {"name":"DanteSecondary","linkStatus":"LinkDown","ipv4":{"method":"Auto","address":""}}])"));
    store.writes().path().ingest(
        "/api/audio/interface/madi1/status",
        parsed(R"({"moduleType":"Coax","inputStatus":{"status":"Locked","channels":64},
                     "outputStatus":{"status":"Locked"}})"));
    store.writes().path().ingest("/api/audio/interface/madi1/output",
                                 parsed(R"({"outputClockSource":"AoIp"})"));
    store.writes().path().ingest("/api/audio/interface/madi2/status", parsed(R"({"moduleType":"None"})"));
    store.writes().path().ingest(
        "/api/audio/interface/wordclock/status",
        parsed(R"({"inputStatus":{"status":"Unlocked"},"outputStatus":{"status":"Locked"}})"));
    store.writes().path().ingest("/api/audio/interface/wordclock/output",
                                 parsed(R"({"outputClockSource":"AoIp"})"));
    for (const char* language : {"en", "et"}) {
        UserDefaults::standard().set("language", QString::fromLatin1(language));
        const QString tail = u'_' + QString::fromLatin1(language) + suffix;

        QWidget frame;
        frame.setAutoFillBackground(true);
        auto* layout = new QVBoxLayout(&frame);
        auto* strip = new InterfaceStatusStrip(
            &store.read(), [] {}, &frame);
        layout->addWidget(strip, 0, Qt::AlignLeft);
        UIScaleController::shared().addRoot(&frame);
        // The frame must be shown and laid out before the bubble is placed, since the place of the
        // icon is taken from the finished layout below.
        frame.show();
        QTest::qWait(80);
        // The strip and the Dante bubble as the user sees them together.
        WarningTipPanel::shared().show(strip->bubbleText(0), QUuid::createUuid());
        QTest::qWait(80);
        // The bubble is a panel of its own and not a child of the frame, so grabbing the frame
        // does not include it. The two are grabbed one by one and painted into one picture.
        const QPixmap line = frame.grab();
        const QPixmap bubble = WarningTipPanel::shared().grab();
        // Only the x of this point places the bubble, so it starts at the left edge of the first
        // icon. Its y is set from the height of the frame instead.
        const QPoint at = strip->icon(0)->mapTo(&frame, QPoint(0, strip->icon(0)->height() + 4));
        // Wide enough for whichever reaches further right, with 4 pixels above and 4 below the
        // bubble. With a frame of 400 by 40, the icon at x 20 and a bubble of 500 by 100, the
        // picture is 520 by 148 and the bubble covers y 44 to 144.
        QPixmap shot(std::max(line.width(), at.x() + bubble.width()), line.height() + bubble.height() + 8);
        shot.fill(frame.palette().color(QPalette::Window));
        QPainter painter(&shot);
        painter.drawPixmap(0, 0, line);
        painter.drawPixmap(at.x(), line.height() + 4, bubble);
        // The painter lets go of the pixmap before it is saved.
        painter.end();
        const QString path =
            g_folder + QStringLiteral("/interface_strip") + tail + g_look + QStringLiteral(".png");
        shot.save(path);
        qInfo("%s", qPrintable(path));
        // The panel is shared by the whole application and would otherwise stay open over the next
        // shots.
        WarningTipPanel::shared().hideNow();

        DanteNetworkSheet sheet(&store.writes());
        UIScaleController::shared().addRoot(&sheet);
        sheet.show();
        // Fixed mode comes first, since the fields filled in below belong to it.
        sheet.methodButton(true)->click();
        sheet.addressField()->setText(QStringLiteral("192.168.10.20"));
        // setText() does not send textEdited, which Qt keeps for typing by the user. Sending it by
        // hand makes the sheet treat the text as typed; the other two fields need the same.
        Q_EMIT sheet.addressField()->textEdited(sheet.addressField()->text());
        sheet.netmaskField()->setText(QStringLiteral("255.255.255.0"));
        Q_EMIT sheet.netmaskField()->textEdited(sheet.netmaskField()->text());
        // The gateway lies outside the network on purpose. The mask compares the first three
        // numbers, and the third is 11 here but 10 in the device's address, which brings up the
        // red error.
        sheet.gatewayField()->setText(QStringLiteral("192.168.11.1"));
        Q_EMIT sheet.gatewayField()->textEdited(sheet.gatewayField()->text());
        save(&sheet, QStringLiteral("dante_sheet") + tail);
    }
    UserDefaults::standard().set("language", "en");
}

/// The setup-loading sheet over a filled station: matched, name-matched and
/// skipped rows, a kept device whose output the file wants, and the log of
/// a finished run.
void loadSetupShots(ManualClock& clock, const QString& suffix)
{
    // Builds one device entry of the setup file. In the last argument -1 stands for a device
    // without a microphone link; the others name a link from the file's own list.
    const auto device = [](int id, const char* name, const char* type, const QString& serial, int mic) {
        return JSONValue::object(
            {{"mtUid", id}, {"name", name}, {"type", type}, {"serial", serial}, {"micAudiolinkId", mic}});
    };
    for (const char* language : {"en", "et"}) {
        // A fresh station each time: the run below changes it.
        auto station = OfflineStation::create("Main Stage", "purple", false, false);
        ZadezavuStore store;
        store.connection().attachOffline(station);
        fillStation(store.writes());
        // The station makes up the serials, so the one of Guitar is looked up by name. The file
        // can then hold an entry that truly matches by serial.
        QString guitarSerial;
        for (const MobileDevice& d : store.read().devices())
            if (d.name() == u"Guitar")
                guitarSerial = d.serial();
        // The three entries give the three kinds of row. "Lead" has Guitar's serial and matches by
        // it although the name differs; "IEM Bass" has a strange serial and matches by name;
        // "Keys" matches neither and is skipped. The file also wants output 0 for link 11, and on
        // the station that output belongs to Vocal 1, which the file does not know.
        const SetupFile file(
            QUuid::createUuid(), "Main Stage-2025-01-31_101500.json",
            JSONValue::object(
                {{"savedAt", "2025-01-31T10:15:00Z"},
                 {"station", JSONValue::object({{"name", "Main Stage"}})},
                 {"devices", JSONValue::array({device(1, "Lead", "SKM", guitarSerial, 11),
                                               device(2, "IEM Bass", "SEK", "9999999", -1),
                                               device(3, "Keys", "SKM", "8888888", 12)})},
                 {"audio",
                  JSONValue::object({{"links", JSONValue::array({JSONValue::object({{"audiolinkId", 11}}),
                                                                 JSONValue::object({{"audiolinkId", 12}})})},
                                     {"outputs", JSONValue::array({JSONValue::object(
                                                     {{"outputId", 0}, {"micAudiolinkId", 11}})})}})}}));
        UserDefaults::standard().set("language", QString::fromLatin1(language));
        const QString name = QString::fromLatin1(language) + suffix;
        {
            LoadSetupSheet sheet(file, std::nullopt, &store.writes(), &store.connection());
            sheet.model().setDoRF(true);
            QTest::qWait(20);
            save(&sheet, QStringLiteral("load_setup_") + name);
            // The lower rows do not fit into the first picture, so the same sheet is scrolled to
            // its end for a second one. The scroll area is found by its object name "content";
            // renaming it would make this pointer null.
            auto* scroll = sheet.findChild<QScrollArea*>("content");
            scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
            save(&sheet, QStringLiteral("load_setup_end_") + name);
        }
        // A new sheet with the choices as it opens; the RF option set above went away with the
        // sheet in the inner block.
        LoadSetupSheet sheet(file, std::nullopt, &store.writes(), &store.connection());
        sheet.model().start();
        // The steps wait on the manual clock and on real events, so each turn moves both: 250 ms
        // on the clock and 5 ms of event loop. The loop ends as soon as the run is finished, or
        // after 200 turns, which is 50 s of clock time in about one real second.
        for (int i = 0; i < 200 && !sheet.model().applier().finished(); ++i) {
            clock.advance(250);
            QTest::qWait(5);
        }
        save(&sheet, QStringLiteral("load_setup_done_") + name);
    }
    UserDefaults::standard().set("language", "en");
}

/// The reset page waiting for its name and after a run with a refused
/// step, and the new-station chooser.
void maintenanceShots(const QString& suffix)
{
    for (const char* language : {"en", "et"}) {
        UserDefaults::standard().set("language", QString::fromLatin1(language));
        const QString name = QString::fromLatin1(language) + suffix;
        auto station = OfflineStation::create("Main Stage", "purple", false, false);
        // WriteTab::of() is given a shared pointer, so this store is made on the heap, unlike
        // those of the other shots. Each language gets a new one, because the run at the end works
        // on the station.
        auto store = std::make_shared<ZadezavuStore>();
        store->connection().attachOffline(station);
        fillStation(store->writes());
        {
            // "Main" is only the start of the name "Main Stage", so the page goes on waiting for
            // the rest. The last block types the full display name instead, which the run needs.
            BaseStationResetView page(WriteTab::of(store), [] {}, {});
            page.findChild<QLineEdit*>("typedName")->setText("Main");
            save(&page, QStringLiteral("reset_page_") + name);
        }
        {
            MaintenanceWindow window(nullptr);
            NewStationChoiceView chooser(
                WriteTab::of(store), [] {}, window);
            save(&chooser, QStringLiteral("new_station_") + name);
        }
        {
            BackupBrowserView backups(WriteTab::of(store), [] {});
            save(&backups, QStringLiteral("backups_") + name);
        }
        {
            FactoryResetInfoView info(WriteTab::of(store), [] {});
            save(&info, QStringLiteral("factory_reset_") + name);
        }
        {
            BaseStationResetView page(WriteTab::of(store), [] {}, {});
            page.findChild<QCheckBox*>("rename")->setChecked(true);
            page.findChild<QLineEdit*>("newName")->setText("€€"); // nothing left to send: a refused step
            page.findChild<QLineEdit*>("typedName")->setText(StationIdentity::displayName(store->read()));
            page.start();
            // Keeps the event loop running until the run has ended, by default for up to five
            // seconds. The macro contains a return without a value, so the function around it has
            // to stay void.
            QTRY_VERIFY(page.resetter().finished());
            save(&page, QStringLiteral("reset_page_done_") + name);
        }
    }
    UserDefaults::standard().set("language", "en");
}

/// The release check as a restart would read it.
void firmwareState(const std::optional<QString>& latest, bool failed)
{
    // Clears all four keys first, so nothing is left from the state before. With neither argument
    // set nothing is written, which reads as never checked. A version alone is a check that
    // worked, a failure alone has a time but no version, and both together are a failure after an
    // earlier success.
    UserDefaults& defaults = UserDefaults::standard();
    for (const QString& key : {UpdateChecker::latestKey, UpdateChecker::checkedKey, UpdateChecker::failedKey,
                               UpdateChecker::resultsKey})
        defaults.remove(key);
    if (latest)
        defaults.set(UpdateChecker::latestKey, *latest);
    // The time is kept in seconds with a fraction, while the clock gives milliseconds:
    // 1700000000500 is stored as 1700000000.5.
    if (latest || failed)
        defaults.set(UpdateChecker::checkedKey, double(Clock::shared().now().toMSecsSinceEpoch()) / 1000.0);
    if (failed) {
        using Source = UpdateSourceResult::Source;
        // Each of the four sources gets a different kind of failure, so one notice can show all of
        // them.
        defaults.set(UpdateChecker::failedKey, true);
        defaults.set(UpdateChecker::resultsKey,
                     *UpdateSourceResult::encodeList(
                         {{Source::productPage, std::nullopt, std::nullopt, UpdateFailure::http(404)},
                          {Source::newsroom, std::nullopt, std::nullopt, UpdateFailure::timeout()},
                          {Source::docs, std::nullopt, std::nullopt, UpdateFailure::noVersion()},
                          {Source::releaseNotesPDF, std::nullopt, std::nullopt, UpdateFailure::offline()}}));
    }
    // Has to come last. The shared checker is thrown away, and the next one made reads the keys
    // written above; a checker still alive would keep its old state.
    SharedInstance<UpdateChecker>::reset();
}

/// The firmware notice in each state, full and compact, the daily-check
/// toggle, and the overview's station card of a station with older firmware.
/// The check reads a loopback fake that never answers.
void firmwareShots(const QString& suffix)
{
    PlainHttpServer vendor;
    vendor.setSilent(true);
    UpdateChecker::Endpoints endpoints;
    // All three bases point to the one local server, so a check started in a shot stays on this
    // machine.
    endpoints.webBase = endpoints.newsroomBase = endpoints.docsBase = vendor.baseUrl();
    UpdateChecker::setEndpoints(endpoints);
    ZadezavuStore store; // a station's mirror as read, not offline
    store.writes().path().ingest("/api/firmware/update/state",
                                 JSONValue::object({{"deviceVersion", "1.4.1"}}));
    store.writes().path().ingest("/api/device/site", JSONValue::object({{"deviceName", "Main Stage"}}));
    for (const char* language : {"en", "et"}) {
        UserDefaults::standard().set("language", QString::fromLatin1(language));
        // The checker is shared: each state is drawn while it holds.
        QList<QPixmap> rows;
        // Draws one notice under a small grey caption and keeps the picture, not the widget. The
        // checker state must be set before the call, because the notice is built here. With
        // startCheck the button is clicked before the grab, and since the server stays silent the
        // notice remains in its checking state.
        const auto grabNote = [&](const char* caption, bool compact, bool startCheck = false) {
            QWidget row;
            // Only the width of 760 counts. The height of 10 is less than the layout needs, so it
            // is raised to the content's minimum when the row is shown.
            row.resize(760, 10);
            auto* column = new QVBoxLayout(&row);
            auto* label = new QLabel(QString::fromLatin1(caption), &row);
            label->setStyleSheet(QStringLiteral("color: gray; font-size: 9pt"));
            column->addWidget(label);
            auto* note = new FirmwareUpdateNote(&store.read(), nullptr, compact, &row);
            column->addWidget(note);
            if (startCheck)
                note->checkButton()->click();
            row.show();
            QTest::qWait(40);
            rows.append(row.grab());
        };
        firmwareState(std::nullopt, false);
        grabNote("full, never checked", false);
        firmwareState(std::nullopt, true);
        grabNote("full, failed", false);
        // The station reports 1.4.1, so the same version here reads as up to date and 1.5.0
        // further down as newer.
        firmwareState(QStringLiteral("1.4.1"), false);
        grabNote("full, up to date", false);
        firmwareState(QStringLiteral("1.5.0"), false);
        grabNote("full, newer", false);
        grabNote("compact, newer", true);
        firmwareState(QStringLiteral("1.4.1"), true);
        grabNote("full, checking after a failure", false, true);
        {
            QWidget row;
            auto* column = new QVBoxLayout(&row);
            column->addWidget(new FirmwareUpdateToggle(&row));
            row.show();
            QTest::qWait(40);
            rows.append(row.grab());
        }
        // The pictures are stacked into one sheet, as wide as the widest and as high as all
        // together. Rows of 60, 60 and 40 in height give 160 and are painted at y 0, 60 and 120.
        int height = 0;
        int width = 0;
        for (const QPixmap& row : rows) {
            height += row.height();
            width = std::max(width, row.width());
        }
        QPixmap sheet(width, height);
        sheet.fill(QApplication::palette().color(QPalette::Window));
        QPainter painter(&sheet);
        int y = 0;
        for (const QPixmap& row : rows) {
            painter.drawPixmap(0, y, row);
            y += row.height();
        }
        painter.end();
        const QString path = g_folder +
                             QStringLiteral("/firmware_notes_%1").arg(QString::fromLatin1(language)) +
                             suffix + g_look + QStringLiteral(".png");
        sheet.save(path);
        qInfo("%s", qPrintable(path));
    }
    firmwareState(QStringLiteral("1.5.0"), false);
    for (const char* language : {"en", "et"}) {
        UserDefaults::standard().set("language", QString::fromLatin1(language));
        OverviewView page(&store.writes(), &store.usage(), &store.connection(), nullptr);
        UIScaleController::shared().addRoot(&page);
        page.resize(1500, 700);
        save(&page, QStringLiteral("overview_firmware_%1").arg(QString::fromLatin1(language)) + suffix);
    }
    UserDefaults::standard().set("language", "en");
    // The checker goes first and the endpoints after it, so that the next one made uses the
    // built-in addresses again. Both must happen before the local server is destroyed at the end
    // of this function.
    SharedInstance<UpdateChecker>::reset();
    UpdateChecker::setEndpoints({});
}

/// The add popup with its preview, the badge with its dot and open panel,
/// and the send chooser, in English and Estonian.
void offlineShots(const QString& suffix)
{
    for (const char* language : {"en", "et"}) {
        UserDefaults::standard().set("language", language);
        const QString tail = suffix + (QLatin1String(language) == u"et" ? QStringLiteral("_et") : QString());
        // A new manager for each language, holding only the offline station at first. The order
        // below depends on this: the first send sheet is drawn while there is no real station to
        // send to.
        StationManager manager;
        const StationManager::StorePtr hall =
            manager.addOffline(OfflineStation::create("Hall A", "orange", false, false), std::nullopt);
        addDevice(hall->writes(), "SKM", "vox 1", 0);
        QWidget anchor;
        anchor.resize(200, 30);
        anchor.show();
        // toggle() opens the popup here and closes it in the same way after the picture. The popup
        // is shared, so leaving it open would make the toggle of the next language close it.
        OfflineAddPopover::shared().toggle(&anchor, &hall->read(), &manager);
        if (QFrame* popup = OfflineAddPopover::shared().popover()) {
            // The letters are typed as key presses, so the popup reacts as it does to a user. With
            // "vox" and a quantity of 3 the preview has names to list, on a station that already
            // holds "vox 1".
            QTest::keyClicks(popup->findChild<QLineEdit*>("name"), "vox");
            popup->findChild<QSpinBox*>("quantity")->setValue(3);
            QTest::qWait(80);
            popup->grab().save(g_folder + QStringLiteral("/offline_add_popup") + tail + g_look + ".png");
            OfflineAddPopover::shared().toggle(&anchor, &hall->read(), &manager);
        }
        OfflineBadge badge(manager, WriteTab::of(hall));
        save(&badge, QStringLiteral("offline_badge") + tail);
        badge.click();
        if (QFrame* panel = badge.panel()) {
            QTest::qWait(80);
            panel->grab().save(g_folder + QStringLiteral("/offline_info_panel") + tail + g_look + ".png");
            panel->close();
        }
        OfflineSyncSheet none(manager, StationFaces::shared(hall));
        save(&none, QStringLiteral("offline_send_none") + tail);
        LoopbackStation real;
        const StationManager::StorePtr live = StationManager::makeStore();
        manager.add(live, false);
        // The real station is added to the manager and connected before the second sheet is built,
        // and that is the only difference between the empty sheet and the chooser.
        QCoro::waitFor(live->connection().connect(real.host(), LoopbackStation::kPassword, false));
        OfflineSyncSheet one(manager, StationFaces::shared(hall));
        save(&one, QStringLiteral("offline_send_chooser") + tail);
        // The fake station is destroyed before the manager, which still holds this store.
        // Disconnecting first keeps the store from being connected to a server that is gone.
        live->connection().disconnect();
    }
    UserDefaults::standard().set("language", "en");
}

// Draws the settings blocks one by one instead of a whole page: the microphone block for both
// kinds of device, the IEM block beside its meters, and the IEM block read-only. The last one
// needs a connected station, so the device record is copied from the offline store to a loopback
// one.
void settingsShots(const QString& suffix)
{
    auto station = OfflineStation::create("Stage", "purple", true, false);
    ZadezavuStore store;
    store.connection().attachOffline(station);
    const qint64 ear = addDevice(store.writes(), "SEK", "IEM Bass", 0);
    const qint64 vox = addDevice(store.writes(), "SKM", "Vocal 1", 0);
    // The SEK gets both directions, a microphone link to output 0 and then a stereo IEM link, so
    // its two blocks both have something to show.
    QCoro::waitFor(store.writes().links().routeDeviceToOutput(ear, 0, 4));
    QCoro::waitFor(store.writes().inEar().makeStereoIEM(ear, 2, 8));
    // Overlays members on the record the station gave and ingests the whole, so the links made
    // above stay in it. The device must exist, since the lookup is dereferenced unchecked.
    const auto patch = [&store](qint64 id, const char* json) {
        JSONValue::Object record = *StationLookups::device(store.read(), id)->json.objectValue();
        const JSONValue::Object members = *JSONValue::parse(QByteArray(json))->objectValue();
        for (auto it = members.cbegin(); it != members.cend(); ++it)
            record.insert(it.key(), it.value());
        store.writes().path().ingest("/api/mts/paired/all/" + QString::number(id), JSONValue(record));
    };
    patch(ear, R"({"state":"Connected","micLineSelection":"Auto","micLineSelectionAutoValue":"Line",
                   "cableEmulation":"Off","commandState":"ACTIVE","headphonePlugState":"plugged",
                   "headphoneMonoBalanced":false,"headphoneEqPreset":"Flat"})");
    patch(vox, R"({"micModule":"MMD 935"})");
    // The stereo link was made from input 2, and the entries 2 and 3 peak at -8 and -14, so left
    // and right can be told apart. The first two stay at -1, and a meter reading them by mistake
    // would be plain to see.
    TestStore::meters(store.read())
        .ingest(*JSONValue::parse(QByteArray(R"({"aoIpIn":{"peak":[-1,-1,-8,-14],"rms":[-2,-2,-12,-20]}})")),
                &store.read());
    const auto shoot = [&](QWidget& block, const QString& name) {
        UIScaleController::shared().addRoot(&block);
        save(&block, name + suffix);
    };
    DeviceMicSettingsBlock sek(&store.writes());
    sek.setDevice(*StationLookups::device(store.read(), ear));
    shoot(sek, QStringLiteral("settings_mic_sek"));
    DeviceMicSettingsBlock skm(&store.writes());
    skm.setDevice(*StationLookups::device(store.read(), vox));
    shoot(skm, QStringLiteral("settings_mic_skm"));

    QWidget iem;
    auto* line = new QHBoxLayout(&iem);
    auto* block = new DeviceIEMSettingsBlock(&store.writes(), &iem);
    block->setDevice(*StationLookups::device(store.read(), ear));
    auto* column = new IEMMeterColumn(&store.read(), 200, &iem);
    column->setDevice(*StationLookups::device(store.read(), ear));
    line->addWidget(block, 0, Qt::AlignTop);
    line->addWidget(column, 0, Qt::AlignTop);
    shoot(iem, QStringLiteral("settings_iem_stereo"));

    // Read-only: a shared station under the user's own lock.
    LoopbackStation loopback;
    // The documents have to be in place before connect(), which reads the station. The record is
    // taken over with its id, so the same number finds the device in the second store.
    loopback.docs.insert("/api/mts/paired/all",
                         JSONValue(JSONValue::Array{StationLookups::device(store.read(), ear)->json}));
    loopback.docs.insert("/api/audio/inputs", JSONValue(JSONValue::Array{}));
    ZadezavuStore shared;
    QCoro::waitFor(shared.connection().connect(loopback.host(), LoopbackStation::kPassword, false));
    // The lock belongs to this store alone, so the blocks drawn above stay editable.
    shared.usage().setUserLock(true);
    // If the device did not arrive over the connection, only this picture is left out.
    if (const std::optional<MobileDevice> device = StationLookups::device(shared.read(), ear)) {
        DeviceIEMSettingsBlock locked(&shared.writes());
        locked.setDevice(*device);
        shoot(locked, QStringLiteral("settings_iem_readonly"));
    }
}

// Draws the mode list in both its forms and then the closed buttons in a row. The picker chooses
// the form from the space it is given, so the function opens the same list twice with different
// heights.
void linkModeShots(const QString& suffix)
{
    // The IEM list on an RF channel with 10 slots free: 16-slot modes are full.
    LinkModePicker picker(
        7, LinkMode::iemModes(), 0, std::nullopt, false, QStringLiteral("None – remove the connection"),
        [] {}, [](qint64) {});
    picker.setFreeSlots(10);
    picker.show();
    // With 1000 in height the list opens as a popover. The second call offers only 200 and gets
    // the sheet instead. The list is closed in between, and each form is looked for only after its
    // own call.
    picker.presentList(QRectF(0, 0, 1600, 1000));
    QTest::qWait(80);
    if (QWidget* popover = picker.popover())
        popover->grab().save(g_folder + QStringLiteral("/link_mode_list") + suffix + g_look +
                             QStringLiteral(".png"));
    picker.closeList();
    picker.presentList(QRectF(0, 0, 1600, 200));
    QTest::qWait(80);
    if (QWidget* sheet = picker.sheet())
        sheet->grab().save(g_folder + QStringLiteral("/link_mode_sheet") + suffix + g_look +
                           QStringLiteral(".png"));
    picker.closeList();

    // Three closed buttons: an IEM mode, a microphone mode with the flag before the optional text
    // set to true, and one without any mode chosen.
    QWidget buttons;
    auto* line = new QHBoxLayout(&buttons);
    line->addWidget(new LinkModePicker(
        9, LinkMode::iemModes(), 0, std::nullopt, false, std::nullopt, {}, [](qint64) {}, &buttons));
    line->addWidget(new LinkModePicker(
        4, LinkMode::micModes(), 0, std::nullopt, true, std::nullopt, {}, [](qint64) {}, &buttons));
    line->addWidget(new LinkModePicker(
        std::nullopt, LinkMode::micModes(), 0, std::nullopt, false, std::nullopt, {}, [](qint64) {},
        &buttons));
    save(&buttons, QStringLiteral("link_mode_buttons") + suffix);
}

/// A mixed SEK/SKM selection on both RF channels with MIC and IEM links,
/// different gains and LED colours that differ only in case.
QList<qint64> commonStation(StationWrites& writes)
{
    QList<qint64> ids;
    const char* types[] = {"SEK", "SEK", "SKM", "SEK", "SKM"};
    // i % 2 puts devices 1, 3 and 5 on RF channel 0 and devices 2 and 4 on channel 1. The name is
    // a temporary, but it lives until the end of the statement, and addDevice() is done with the
    // pointer by then.
    for (int i = 0; i < 5; ++i)
        ids.append(
            addDevice(writes, types[i], QStringLiteral("Stage %1").arg(i + 1).toUtf8().constData(), i % 2));
    QCoro::waitFor(writes.links().routeDeviceToOutput(ids[2], 0, 4));
    QCoro::waitFor(writes.links().routeDeviceToOutput(ids[4], 1, 4));
    QCoro::waitFor(writes.inEar().routeInputToDevice(0, ids[0], 4));
    // Only the second device gets a gain of 18, so the selection has mixed gains. The colours are
    // the same red written in two ways, which should not count as mixed.
    for (int i = 0; i < 5; ++i)
        send(writes, "PUT", "/api/mts/paired/all/" + QString::number(ids[i]),
             JSONValue::object({{"micPreampGain", i == 1 ? 18 : 12},
                                {"connectedStateColor", i % 2 ? "#ff0000" : "#FF0000"}}));
    return ids;
}

// Draws the panel for a whole selection, the question it asks before a change, the panel in
// Estonian and the bulk editor. All of them share one station, so the question is answered with no
// and the bulk editor, which does write, comes last.
void commonShots(const QString& suffix)
{
    auto station = OfflineStation::create("Stage", "purple", false, false);
    ZadezavuStore store;
    store.connection().attachOffline(station);
    const QList<qint64> ids = commonStation(store.writes());
    CommonSettingsPanel panel(&store.writes(), ids, QStringLiteral("Stage left"), QColor(0, 120, 200),
                              QStringLiteral("Only the devices shown"));
    UIScaleController::shared().addRoot(&panel);
    panel.resize(panel.sizeHint().width() + 40, panel.sizeHint().height());
    save(&panel, QStringLiteral("common_settings_panel") + suffix);
    // The confirmation as the alert shows it.
    const ConfirmPrompt::Answerer previous =
        ConfirmPrompt::setAnswerer([&suffix](QWidget* parent, const ConfirmPrompt& prompt) {
            // The box is never executed. save() shows and grabs it inside the answerer, where an
            // ordinary run would wait for a click.
            QMessageBox box(QMessageBox::Question, prompt.title, prompt.message, QMessageBox::NoButton,
                            parent);
            box.addButton(prompt.cancelText, QMessageBox::RejectRole);
            box.setDefaultButton(box.addButton(prompt.confirmText, QMessageBox::AcceptRole));
            save(&box, QStringLiteral("common_settings_confirm") + suffix);
            // Answers no, so chooseRF() below moves nothing and the later shots find the devices
            // on both channels.
            return false;
        });
    panel.chooseRF(1);
    // The answerer is global and the one set above refers to this function's suffix, so it must be
    // replaced before the function returns.
    ConfirmPrompt::setAnswerer(previous);
    UserDefaults::standard().set("language", "et");
    CommonSettingsPanel estonian(&store.writes(), ids, QStringLiteral("Lava vasak"), QColor(), std::nullopt);
    UIScaleController::shared().addRoot(&estonian);
    save(&estonian, QStringLiteral("common_settings_panel_et") + suffix);
    UserDefaults::standard().set("language", "en");

    BulkEditView bulk(&store.writes(), ids);
    UIScaleController::shared().addRoot(&bulk);
    // Two ways to take a setting into the bulk edit: gain by its tick, low cut by a change in its
    // control. Both come before apply(), and the short wait after it lets the writes and their
    // results reach the view.
    bulk.tick("micPreampGain")->click();
    Q_EMIT bulk.control("micLowCutHz")->edited(JSONValue(30));
    bulk.apply();
    QTest::qWait(50);
    bulk.resize(620, 760);
    save(&bulk, QStringLiteral("bulk_editor") + suffix);
}

// Draws the sheet at two scales of its own, so it takes no suffix and writes the scale into the
// name: 0.9 gives "common_settings_sheet_90". main() calls it only in the 100 % round, and it
// leaves the factor at 1.0 as it found it.
void commonSheetShots()
{
    auto station = OfflineStation::create("Stage", "purple", false, false);
    ZadezavuStore store;
    store.connection().attachOffline(station);
    const QList<qint64> ids = commonStation(store.writes());
    for (const double scale : {0.9, 1.5}) {
        UIScaleController::shared().setFactor(scale);
        CommonSettingsSheet sheet(&store.writes(), {QUuid::createUuid(), ids, QStringLiteral("Stage left"),
                                                    QColor(), std::nullopt});
        save(&sheet, QStringLiteral("common_settings_sheet_%1").arg(int(scale * 100)));
    }
    UserDefaults::standard().set("language", "et");
    // The factor is still 1.5 from the last turn of the loop, which is where the 150 in this file
    // name comes from.
    CommonSettingsSheet estonian(
        &store.writes(), {QUuid::createUuid(), ids, QStringLiteral("Lava vasak"), QColor(), std::nullopt});
    save(&estonian, QStringLiteral("common_settings_sheet_150_et"));
    UserDefaults::standard().set("language", "en");
    UIScaleController::shared().setFactor(1.0);
}

/// The firmware page idle, installing with its bar, and with devices in
/// every status.
void firmwarePageShots(const QString& suffix)
{
    for (const char* language : {"en", "et"}) {
        // A new store for each language, because the idle page must not show the devices that are
        // ingested further down.
        ZadezavuStore store;
        store.writes().path().ingest("/api/ssc/version", JSONValue::object({{"schema", "3.1.0"}}));
        store.writes().path().ingest(
            "/api/firmware/update/state",
            JSONValue::object({{"state", "Idle"}, {"deviceVersion", "1.4.1"}, {"aoIpVersion", "4.2.6"}}));
        UserDefaults::standard().set("language", QString::fromLatin1(language));
        // The comparison goes through string_view so that the text is compared; two plain char
        // pointers would be compared by address.
        const QString tail =
            suffix + (language == std::string_view("et") ? QStringLiteral("_et") : QString());
        {
            FirmwareView page(&store.read(), store.writes(), store.connection(), nullptr);
            page.resize(760, 620);
            save(&page, QStringLiteral("firmware_page_idle") + tail);
        }
        // The same path as before, now with an installation at 42.5 per cent. The versions are
        // given again along with the new state.
        store.writes().path().ingest(
            "/api/firmware/update/state",
            *JSONValue::parse(QByteArray(
                R"({"state":"Installing","progress":42.5,"deviceVersion":"1.4.1","aoIpVersion":"4.2.6"})")));
        // One device for each case: on the station's version, behind it, behind it with the update
        // marked as not possible, and in the middle of an update at 40.
        const char* devices[] = {
            R"({"serial":"1200001","name":"Vocal 1","type":"SKM","version":"1.4.1"})",
            R"({"serial":"1200002","name":"Guitar","type":"SEK","version":"1.3.0","versionMismatch":true})",
            R"({"serial":"1200003","name":"IEM Bass","type":"SEK","version":"1.3.0","versionMismatch":true,"swUpdatePossible":false})",
            R"({"serial":"1200004","name":"Drums","type":"SEK","version":"1.3.0","swUpdateProgress":40})",
        };
        qint64 id = 1;
        for (const char* device : devices)
            store.writes().path().ingest("/api/mts/paired/all/" + QString::number(id++),
                                         *JSONValue::parse(QByteArray(device)));
        {
            FirmwareView page(&store.read(), store.writes(), store.connection(), nullptr);
            page.resize(760, 720);
            save(&page, QStringLiteral("firmware_page_installing_devices") + tail);
        }
    }
    UserDefaults::standard().set("language", "en");
}

/// The API console with a pretty-printed answer above a log of mixed statuses.
void explorerShots(const QString& suffix)
{
    for (const char* language : {"en", "et"}) {
        UserDefaults::standard().set("language", QString::fromLatin1(language));
        auto station = OfflineStation::create("Stage", "purple", true, false);
        ZadezavuStore store;
        store.connection().attachOffline(station);
        // These four fill the log with a refused request, a missing path, a request without any
        // status and a success. They are written into the log directly; no request is sent for
        // them.
        store.writes().path().addLogEntry("PUT", "/api/rf/channels/1", 400, "[Tech] {\"frequency\":\"x\"}");
        store.writes().path().addLogEntry("GET", "/api/rf/restrictions", 404, "{\"error\":\"not found\"}");
        store.writes().path().addLogEntry("DELETE", "/api/audio/links/7", std::nullopt,
                                          "The request timed out.");
        store.writes().path().addLogEntry("POST", "/api/audio/links", 201, "[Tech] {\"audiolinkModeId\":2}");
        ExplorerView page(&store.read(), store.writes(), nullptr);
        UIScaleController::shared().addRoot(&page);
        // The request is really sent, to the offline station, and waited for, so the answer is on
        // the page when the picture is taken.
        page.console().pickQuickPath(QStringLiteral("/api/device/site"));
        QCoro::waitFor(page.console().send());
        page.resize(suffix.isEmpty() ? QSize(900, 720) : QSize(1250, 1000));
        const QString tail =
            suffix + (language == std::string_view("et") ? QStringLiteral("_et") : QString());
        save(&page, QStringLiteral("explorer_page") + tail);
        // The PUT is only filled in, to show the body field. It is not sent, so the station keeps
        // its name.
        page.console().setMethod(QStringLiteral("PUT"));
        page.console().setBodyText(QStringLiteral("{\n  \"deviceName\": \"Stage\"\n}"));
        save(&page, QStringLiteral("explorer_page_put") + tail);
    }
    UserDefaults::standard().set("language", "en");
}

// Sets up a test profile, an in-memory secret store and a manual clock, then runs the shots in
// four rounds, two looks at two scales. The shot functions rely on English and on shared settings
// being at their defaults when they start, and each puts back what it changes.
int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    g_folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    QDir().mkpath(g_folder);
    // Comes before the first use of the settings, so the values written below go to the test
    // profile.
    TestProfile profile;
    UserDefaults::standard().set("language", "en");
    UserDefaults::standard().set("set.userName", "Tech");
    Keychain::installSecretStore(std::make_shared<MemorySecretStore>());
    OfflineStation::testNoSave = true;
    UIScaleController::shared().install();
    // Made before any page, so that the waits in the shots run on this clock; the pairing and
    // setup shots move it forward themselves.
    ScopedManualClock clock;

    // Dark is looked at as often as light, and the largest interface scale too.
    const AppAppearance looks[] = {AppAppearance(AppAppearance::light), AppAppearance(AppAppearance::dark)};
    for (const AppAppearance look : looks) {
        look.apply();
        // Must match the look just applied, since file names are the only place where the two
        // looks are told apart.
        g_look = QLatin1Char('-') + look.rawValue();
        for (const double scale : {1.0, 1.5}) {
            UIScaleController::shared().setFactor(scale);
            const QString suffix = scale > 1 ? QStringLiteral("_150") : QString();
            // A second argument limits the run to one group of shots. The first seven names are
            // handled right here and skip the rest of the round. A name that matches none of them,
            // or "overview" below, runs the full set, which does not include those seven groups.
            const QString only = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
            if (only == u"linkmodes") {
                linkModeShots(suffix);
                continue;
            }
            if (only == u"common") {
                commonShots(suffix);
                // The sheet shots set their own scales and would come out the same in the 150 %
                // round.
                if (scale == 1.0)
                    commonSheetShots();
                continue;
            }
            if (only == u"firmwarepage") {
                firmwarePageShots(suffix);
                continue;
            }
            if (only == u"explorer") {
                explorerShots(suffix);
                continue;
            }
            if (only == u"dante") {
                danteShots(suffix);
                continue;
            }
            if (only == u"offline") {
                offlineShots(suffix);
                continue;
            }
            if (only == u"settings") {
                settingsShots(suffix);
                continue;
            }
            overviewShots(suffix);
            interfacesCardShots(suffix);
            loadSetupShots(clock.clock, suffix);
            maintenanceShots(suffix);
            firmwareShots(suffix);
            // "overview" ends here, after the overview, interface, setup, maintenance and firmware
            // shots, and leaves out the four groups below.
            if (argc > 2 && QString::fromLocal8Bit(argv[2]) == u"overview")
                continue;
            pageShots(suffix);
            sheetShots(suffix);
            devicesShots(suffix);
            pairingShots(clock.clock, suffix);
        }
        // The next look starts from 100 % again.
        UIScaleController::shared().setFactor(1.0);
    }
    return 0;
}
