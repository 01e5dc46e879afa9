// The mobile devices page offscreen on offline stores: the empty state, the
// rows' texts and dimming, the open-device hand-off, groups and the writes
// of the identify and LED cells.

#include "devices/DeviceGroupStore.h"
#include "devices/MeterStore.h"
#include "foundation/settings/AppSettings.h"
#include "platform/SharedInstance.h"
#include "platform/UserDefaults.h"
#include "support/OfflineStoreKit.h"
#include "support/StoreTestEnvironment.h"
#include "support/TestLanguage.h"
#include "support/TestStore.h"
#include "ui/kit/chrome/DeviceGroupHeader.h"
#include "ui/kit/controls/ColorHex.h"
#include "ui/kit/meters/LevelMeters.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/zadezavu/devices/DeviceTableCells.h"
#include "ui/zadezavu/devices/DeviceTableRow.h"
#include "ui/zadezavu/devices/MobileDevicesView.h"
#include "ui/zadezavu/groups/DeviceGroupInlineRow.h"
#include "ui/zadezavu/groups/GroupHeaderActions.h"
#include "ui/zadezavu/links/LinkModeDot.h"
#include "zadezavu/shell/devices/MobileDevicesModel.h"
#include "zadezavu/store/StationIdentity.h"
#include "zadezavu/store/StationLookups.h"
#include "zadezavu/store/StationMeters.h"
#include "zadezavu/store/StationRead.h"
#include "zadezavu/store/StationWrites.h"

#include <QColor>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>

#include <QTest>
#include <QToolButton>

namespace {

// The parse result is dereferenced unchecked, so a caller has to pass valid JSON text.
JSONValue viewJSON(const char* text)
{
    return *JSONValue::parse(QByteArray(text));
}

/// The device's mirrored record with the members of patch put over it.
void patchDevice(StationRead& store, qint64 id, const char* patch)
{
    // The merge works on a copy of the record, and the whole copy is ingested again, so fields the
    // patch does not name keep their values: {"state":"Off"} changes the state and leaves the
    // name. The device must already be in the store with an object as its record, as neither is
    // checked before it is dereferenced.
    JSONValue::Object record = *StationLookups::device(store, id)->json.objectValue();
    const JSONValue::Object members = *viewJSON(patch).objectValue();
    for (auto it = members.cbegin(); it != members.cend(); ++it)
        record.insert(it.key(), it.value());
    // Goes to the path of the single device, such as /api/mts/paired/all/2; the tests that fill a
    // store by hand use the same path without the id and pass a list.
    TestStore::ingest(store, QStringLiteral("/api/mts/paired/all/%1").arg(id), JSONValue(record));
}

} // namespace

// Each test fills its own store, builds a page on it and then changes records or settings. The
// page may follow a change only once the event loop has run, hence the QTRY_ checks after a
// change. Qt Test calls init() and cleanup() around every test function and each of its data rows,
// so a filter or group list set in one test does not have to be undone there.
class TestMobileDevicesView : public QObject
{
    Q_OBJECT

    std::unique_ptr<StoreTestEnvironment> m_env;

private Q_SLOTS:
    void init()
    {
        // The environment comes first, so that the three resets below already run inside it.
        m_env = std::make_unique<StoreTestEnvironment>();
        SharedInstance<AppSettings>::reset();
        SharedInstance<DeviceGroupStore>::reset();
        SharedInstance<OfflineDevicesAdded>::reset();
    }
    void cleanup()
    {
        // Lets the event loop run briefly while the environment still stands, so that queued calls
        // and objects given to deleteLater() are dealt with before the stores go. The test's own
        // page and kit are already destroyed by then.
        QTest::qWait(1);
        SharedInstance<DeviceGroupStore>::reset();
        // Last, in the reverse order of init(): the group store is reset while its environment is
        // still there.
        m_env.reset();
    }

    void noDevicesShowsTheEmptyStateWhateverTheFilter()
    {
        // Set before the page exists, so the page meets the filter when it is built. The type is
        // SKM on purpose: the SEK added further down is then paired but filtered out.
        UserDefaults::standard().set(QStringLiteral("devices.typeFilter"), QStringLiteral("SKM"));
        OfflineStoreKit kit;
        MobileDevicesView page(&TestStore::writes(kit.store));
        QVERIFY(page.showsEmptyState());
        const QList<QLabel*> labels = page.emptyState()->findChildren<QLabel*>();
        QStringList texts;
        // All labels inside the empty state are collected, so an additional one, such as a hint
        // about the filter, would fail the comparison as well.
        for (const QLabel* label : labels)
            texts << label->text();
        QCOMPARE(texts, (QStringList{"No paired devices", "Press “Add device” to add a new device."}));

        // A device hidden by the filter: the table with its header and no rows.
        kit.addDevice("SEK", "Ear");
        // The empty state goes by the devices in the store and not by the rows the filter leaves:
        // one SEK against a filter for SKM gives no rows, yet the table appears.
        QTRY_VERIFY(!page.showsEmptyState());
        QVERIFY(page.shownRowIds().isEmpty());
        QCOMPARE(page.sectionTitles(), QStringList{"Edit all"});
    }

    void theAllDevicesHeaderSaysWhatItAppliesTo()
    {
        OfflineStoreKit kit;
        kit.addDevice("SEK", "Ear");
        kit.addDevice("SKM", "Vox");
        kit.addDevice("SEK", "Keys");
        MobileDevicesView page(&TestStore::writes(kit.store));
        // Looks the header up anew on each call, because a change may replace it. Both texts are
        // joined with '|' so that one comparison covers them: "applies to 3 devices|" means that
        // the scope note is empty. isHidden() is true just for a widget hidden explicitly, so it
        // works here although the page is never shown.
        auto allScope = [&page]() -> QString {
            for (const DeviceGroupHeader* header : page.findChildren<DeviceGroupHeader*>())
                if (!header->parentWidget()->isHidden()) // replaced headers are hidden first
                    return header->allScope() + u'|' + header->scopeNote();
            return QStringLiteral("none");
        };
        // Said once: no second, group-style note beside it.
        QCOMPARE(allScope(), QStringLiteral("applies to 3 devices|"));
        UserDefaults::standard().set(QStringLiteral("devices.typeFilter"), QStringLiteral("SEK"));
        // Of SEK, SKM and SEK the filter leaves two, and the header names their type in place of
        // "devices".
        QTRY_COMPARE(allScope(), QStringLiteral("applies to 2 SEKs|"));
    }

    void rowsShowRoutingKindAndReachability()
    {
        OfflineStoreKit kit;
        const qint64 ear = kit.addDevice("SEK", "Ear");
        const qint64 vox = kit.addDevice("SKM", "Vox");
        MobileDevicesView page(&TestStore::writes(kit.store));
        QCOMPARE(page.shownRowIds(), (QList<qint64>{ear, vox}));
        QCOMPARE(page.row(vox)->noIEMLabel()->text(), QStringLiteral("SKM: no IEM"));
        // isHidden() and not isVisible(): on a page that was never shown isVisible() would be
        // false for each label, and the check could not tell the rows apart.
        QVERIFY(page.row(ear)->noIEMLabel()->isHidden());

        // The two records take different states, so that one page shows both kinds of row: an
        // updating device is drawn in full, a device that is off at opacity 0.6.
        patchDevice(kit.store, ear, R"({"state":"Updating","rssi":-70,"dominantAntenna":"b"})");
        patchDevice(kit.store, vox, R"({"state":"Off"})");
        QTRY_COMPARE(page.row(ear)->opacity(), 1.0);
        QCOMPARE(page.row(vox)->opacity(), 0.6);
        const auto badge = page.row(ear)->rfInfo()->badge();
        QVERIFY(badge);
        // The record says "b" in lower case and the badge shows "B"; the rssi of -70 gets its
        // unit.
        QCOMPARE(badge->first, QStringLiteral("B"));
        QCOMPARE(badge->second, QStringLiteral("-70 dBm"));
        const RFInfoCell* rf = page.row(ear)->rfInfo();
        // The tip depends on the position inside the cell, so it is asked for at the middle of the
        // signal part.
        QVERIFY(rf->tipAt(rf->signalRect().center()).startsWith("Main antenna B · "));
        QVERIFY(!page.row(vox)->rfInfo()->badge());

        // A change of one device rebuilds only its row.
        DeviceTableRow* earRow = page.row(ear);
        patchDevice(kit.store, vox, R"({"name":"Vox 2"})");
        QTRY_COMPARE(page.row(vox)->nameLabel()->text(), QStringLiteral("Vox 2"));
        // Compared after the new name has appeared, when the update has certainly run. The same
        // pointer means that the widget was kept, and with it whatever state it holds.
        QCOMPARE(page.row(ear), earRow);
    }

    void rowsOutOfViewAreMadeWhenSeenOrAskedFor()
    {
        OfflineStoreKit kit;
        QList<qint64> ids;
        // Even numbers become SKM and odd ones SEK, from "Dev 0" to "Dev 47"; ids keeps the order
        // in which they were added, which is the order the page has to show.
        for (int i = 0; i < 48; ++i)
            ids.append(kit.addDevice(i % 2 ? "SEK" : "SKM", QStringLiteral("Dev %1").arg(i)));
        MobileDevicesView page(&TestStore::writes(kit.store));
        // The height matters: 48 rows must not fit, or there would be none left unmade. The window
        // has to be exposed as well, since what is made depends on what the view reaches.
        page.resize(1200, 500);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        // Searches the row widgets that exist. page.row() would not do, as it makes the row it is
        // asked for and so would spoil the check that the row is missing.
        const auto made = [&page](qint64 id) {
            for (DeviceTableRow* row : page.findChildren<DeviceTableRow*>())
                if (row->device().id == id)
                    return row;
            return static_cast<DeviceTableRow*>(nullptr);
        };
        // Every device has its place; only what the view reaches is made.
        QCOMPARE(page.shownRowIds(), ids);
        QTRY_VERIFY(made(ids.first()));
        QVERIFY(!made(ids.last()));
        // Fewer than 24 of the 48 rows: a loose bound, so that the test does not depend on the
        // exact height of a row.
        QVERIFY(page.findChildren<DeviceTableRow*>().size() < ids.size() / 2);

        // A record that changed while its row was not made shows when it is.
        patchDevice(kit.store, ids[40], R"({"name":"Renamed"})");
        // Asking through page.row() makes row 40 without scrolling to it. It has to be built from
        // the record as it is now and not as it was when the page was made.
        QTRY_COMPARE(page.row(ids[40])->nameLabel()->text(), QStringLiteral("Renamed"));

        // Scrolled to the end, the last rows are made where the view shows them.
        QScrollBar* bar = page.table()->verticalScrollBar();
        bar->setValue(bar->maximum());
        QTRY_VERIFY(made(ids.last()));
        QWidget* viewport = page.table()->viewport();
        DeviceTableRow* last = made(ids.last());
        // Being made is not enough: the row's rectangle, mapped into the viewport's coordinates,
        // has to overlap the visible area. The retry gives the layout time to put the row in its
        // place.
        QTRY_VERIFY(viewport->rect().intersects(QRect(last->mapTo(viewport, QPoint()), last->size())));
        QCOMPARE(last->nameLabel()->text(), QStringLiteral("Dev 47"));
        // Making rows one by one, and out of order, leaves the list of shown devices as it was.
        QCOMPARE(page.shownRowIds(), ids);
    }

    void stereoIEMMetersReadTheMadiBank()
    {
        // Filled by hand, so that the whole path of the signal is known: device 2 has IEM link 1,
        // input 0 feeds link 1, and the input's source Madi1 leads to the meter bank madi1In.
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        TestStore::ingest(store, "/api/mts/paired/all",
                          viewJSON(R"([{"mtUid":2,"serial":"A2","type":"SEK","name":"Ear","iemAudiolinkId":1,
                                 "state":"Connected"}])"));
        TestStore::ingest(store, "/api/audio/links",
                          viewJSON(R"([{"audiolinkId":1,"rfChannelId":0,"modeId":7}])"));
        TestStore::ingest(store, "/api/audio/inputs",
                          viewJSON(R"([{"inputId":0,"iemAudiolinkId":1,"inputSource":"Madi1"}])"));
        // The second bank holds -50 throughout, so a page that read the wrong bank would show -50
        // and fail. In madi1In the first entry of each list is for L and the second for R.
        TestStore::meters(store).ingest(viewJSON(R"({"madi1In":{"peak":[-2,-10],"rms":[-3,-12.1]},
                                          "aoIpIn":{"peak":[-50,-50]}})"),
                                        &store);
        MobileDevicesView page(&TestStore::writes(store));
        const QList<ThinLevelMeter*> meters = page.row(2)->iemMeters();
        QCOMPARE(meters.size(), 2);
        QCOMPARE(meters[0]->label(), QStringLiteral("L"));
        QCOMPARE(meters[1]->label(), QStringLiteral("R"));
        // A level is peak, then RMS. L takes index 0 of both lists, -2 and -3; R takes index 1,
        // -10 and -12.1.
        QCOMPARE(meters[0]->level(), (MeterLevel{-2, -3}));
        QCOMPARE(meters[1]->level(), (MeterLevel{-10, -12.1}));
        // -3 and 0 share a colour, while a step lies between -12 and -12.1; the RMS of the R meter
        // is thus just past that step.
        QCOMPARE(meterLevelColor(-3), meterLevelColor(0));
        QVERIFY(meterLevelColor(-12) != meterLevelColor(-12.1));
        // inputId counts from 0 and the label from 1, so input 0 reads "IN 1".
        QCOMPARE(page.row(2)->inputLabel()->text(), QStringLiteral("IN 1"));
    }

    void micLevelBarSpeaksForItsLevel()
    {
        // The tool tips are compared word for word, so the language is fixed before the page
        // builds its texts.
        setTestLanguage("en");
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        TestStore::ingest(store, "/api/mts/paired/all",
                          viewJSON(R"([{"mtUid":3,"serial":"A3","type":"SKM","name":"Vox","micAudiolinkId":1,
                                 "state":"Connected"}])"));
        TestStore::ingest(store, "/api/audio/links",
                          viewJSON(R"([{"audiolinkId":1,"rfChannelId":0,"modeId":7}])"));
        MobileDevicesView page(&TestStore::writes(store));
        // The device has a link at this point, but no output carries it and no meter values have
        // come in.
        QCOMPARE(page.row(3)->micLevel()->toolTip(),
                 QStringLiteral("No level – the device has no link or no audio arrives; check the routing"));
        // Output 0 takes link 1, the device's own; that joins the device to the first value of
        // danteOut.
        TestStore::ingest(store, "/api/audio/outputs", viewJSON(R"([{"outputId":0,"micAudiolinkId":1}])"));
        TestStore::meters(store).ingest(viewJSON(R"({"danteOut":{"peak":[-0.5],"rms":[-10]}})"), &store);
        QTRY_COMPARE(page.row(3)->micLevel()->level(), (std::optional<MeterLevel>(MeterLevel{-0.5, -10})));
        // Both values are written with one decimal, so -10 reads "-10.0". A peak of -0.5 is close
        // enough to 0 dBFS to add the second line. The level was waited for above, so the tip is
        // read after the change has arrived.
        QCOMPARE(
            page.row(3)->micLevel()->toolTip(),
            QStringLiteral("Peak -0.5 dBFS · RMS -10.0 dBFS\nLevel is close to clipping – lower the gain"));
    }

    // A row's own buttons keep their clicks, as the chevron, the LED and the
    // info button do: a click on the MIC or the IEM link-mode dot of a
    // closed row opens the dot's list and leaves the row closed, and Escape
    // closes the list and nothing else.
    void aLinkModeDotsClickIsItsOwn_data()
    {
        // The flag goes straight into modeDot(): false picks the MIC dot, true the IEM dot of the
        // same row.
        QTest::addColumn<bool>("iem");
        QTest::newRow("MIC dot") << false;
        QTest::newRow("IEM dot") << true;
    }
    void aLinkModeDotsClickIsItsOwn()
    {
        QFETCH(bool, iem);
        OfflineStoreKit kit;
        const qint64 ear = kit.addDevice("SEK", "Ear");
        MobileDevicesView page(&TestStore::writes(kit.store));
        page.resize(1700, 500);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        DeviceTableRow* row = page.row(ear);
        QVERIFY(row && !row->isExpanded());
        LinkModeDot* dot = row->modeDot(iem);
        QVERIFY(dot && dot->isVisible());
        // Qt passes a mouse event that a widget does not accept on to its parent. A dot that let
        // the click through would therefore hand it to the row, and the row would open.
        QTest::mouseClick(dot, Qt::LeftButton);
        QTRY_VERIFY(dot->popover() && dot->popover()->isVisible());
        QVERIFY(!row->isExpanded());
        // The row and the page's state are checked separately, as the set of open rows is kept in
        // the state and could change without the widget showing it yet.
        QVERIFY(page.state().expanded.isEmpty());
        QTest::keyClick(dot->popover(), Qt::Key_Escape);
        // Asked anew on each try, since a closed list may be hidden or already gone; either counts
        // as closed.
        QTRY_VERIFY(!dot->popover() || !dot->popover()->isVisible());
        QVERIFY(!row->isExpanded());
        QVERIFY(page.state().expanded.isEmpty());
    }

    void openDeviceExpandsThatRowOnce()
    {
        OfflineStoreKit kit;
        kit.addDevice("SEK", "Ear");
        const qint64 vox = kit.addDevice("SKM", "Vox");
        MobileDevicesView page(&TestStore::writes(kit.store));
        // Written after the page was made and before it is shown, so the request has to reach a
        // page that already exists. The checks below do not retry: the row must be open without
        // any further turn of the event loop.
        UserDefaults::standard().set(QStringLiteral("openDevice"), vox);
        page.show();
        QVERIFY(page.row(vox)->isExpanded());
        QCOMPARE(page.state().expanded, QSet<qint64>{vox});
        // The key is taken away once it has been used; left in place, it could open the device
        // again on a later show.
        QVERIFY(!UserDefaults::standard().contains(QStringLiteral("openDevice")));
    }

    // The edit-all cells stand in the header's room beside its title: at
    // every sideways position each one shows whole or not at all (never a
    // value without its unit nor half a control), and scrolled to the end
    // the last of them, the IEM volume, is there whole.
    void editAllCellsShowWholeAndAllAreReached_data()
    {
        QTest::addColumn<double>("scale");
        QTest::newRow("100 %") << 1.0;
        QTest::newRow("150 %") << 1.5;
    }
    void editAllCellsShowWholeAndAllAreReached()
    {
        QFETCH(double, scale);
        OfflineStoreKit kit;
        kit.addDevice("SEK", "Ear");
        kit.addDevice("SKM", "Vox");
        QWidget root;
        // Set on the root before the page becomes its child, so the page is built at this scale.
        // The window grows by the same factor, to 1200 by 750 at 150 %, which keeps the proportion
        // of page and window the same in both data rows.
        UIScale::setRootFactor(&root, scale);
        auto* page = new MobileDevicesView(&TestStore::writes(kit.store), &root);
        root.resize(int(800 * scale), int(500 * scale));
        page->resize(root.size());
        root.show();
        QVERIFY(QTest::qWaitForWindowExposed(&root));
        QWidget* row = nullptr;
        // The assignment sits inside the condition so that each try looks the row up again and the
        // last hit stays in row for the rest of the test.
        QTRY_VERIFY((row = page->findChild<QWidget*>(QStringLiteral("groupInlineRow"))) && row->isVisible());
        QWidget* room = row->parentWidget();
        const auto* volume = row->findChild<QWidget*>(QStringLiteral("dbFader_headphoneVolume"));
        QVERIFY(volume);
        QScrollBar* bar = page->table()->horizontalScrollBar();
        // Without a range to scroll, the loop below would not run once and the test would pass
        // without having looked at a sideways position.
        QVERIFY(bar->maximum() > 0);
        // Names the cells that are partly in the room. In a room 300 wide, a cell 40 wide at x =
        // 280 intersects it without being contained and is listed; at x = 300 it lies wholly
        // outside and is fine.
        const auto cut = [&] {
            QStringList cut;
            const QRect shown = room->rect();
            // findChildren() goes through all depths, so the conditions keep just the cells: a
            // cell's parent lays its children out in a horizontal row, and the cell does not do so
            // itself. A group fails the second condition and its own cells are looked at instead.
            // Hidden widgets and those less than 2 wide are passed over.
            for (const QWidget* cell : row->findChildren<QWidget*>()) {
                // The cells of the row and of its groups (a group is a row of cells itself).
                if (cell->isHidden() || cell->width() < 2 ||
                    !qobject_cast<QHBoxLayout*>(cell->parentWidget()->layout()) ||
                    qobject_cast<QHBoxLayout*>(cell->layout()))
                    continue;
                const QRect at(cell->mapTo(room, QPoint()), cell->size());
                if (shown.intersects(at) && !shown.contains(at))
                    cut.append(cell->metaObject()->className() + QStringLiteral("#") + cell->objectName());
            }
            return cut;
        };
        // A third of a page per step puts a cell at several positions on its way through the room,
        // including near the edges. The loop stops before the maximum, which is checked on its own
        // below.
        for (int value = 0; value < bar->maximum(); value += bar->pageStep() / 3) {
            bar->setValue(value);
            QVERIFY2(cut().isEmpty(), qPrintable(QString::number(value) + u' ' + cut().join(u' ')));
        }
        bar->setValue(bar->maximum());
        QVERIFY2(cut().isEmpty(), qPrintable(cut().join(u' ')));
        // An empty list of cut cells would also result if the volume lay wholly outside the room,
        // so its place inside is checked separately.
        QVERIFY(room->rect().contains(QRect(volume->mapTo(room, QPoint()), volume->size())));
    }

    void groupsMakeSectionsWithTheUngroupedLast()
    {
        OfflineStoreKit kit;
        const qint64 ear = kit.addDevice("SEK", "Ear");
        const qint64 vox = kit.addDevice("SKM", "Vox");
        const QString earSerial = StationLookups::device(kit.store, ear)->serial();
        const QString key = StationIdentity::groupsKey(kit.store);
        // %1 stands in both groups and arg() fills in both places, so one device is a member of
        // Band and of Choir, while the other belongs to neither.
        const QByteArray groups =
            QStringLiteral("[{\"name\":\"Band\",\"color\":\"red\",\"members\":[\"%1\"]},"
                           "{\"name\":\"Choir\",\"color\":\"blue\",\"members\":[\"%1\"]}]")
                .arg(earSerial)
                .toUtf8();
        // Imported under the key derived from this store, and before the page is made, so the page
        // finds the groups when it is built.
        DeviceGroupStore::shared().importJSON(viewJSON(groups.constData()), key, {{earSerial, earSerial}});
        MobileDevicesView page(&TestStore::writes(kit.store));
        QTRY_COMPARE(page.sectionTitles(), (QStringList{"Band", "Choir", "Ungrouped"}));
        // The ear device stands in two sections but is listed once.
        QCOMPARE(page.shownRowIds(), (QList<qint64>{ear, vox}));
        UserDefaults::standard().set(QStringLiteral("groupsCollapsed.devices"), QStringLiteral("ungrouped"));
        // Collapsing the ungrouped section takes away vox, whose only place it was; ear stays
        // through its groups.
        QTRY_COMPARE(page.shownRowIds(), QList<qint64>{ear});
    }

    void identifyAndLEDWrite()
    {
        OfflineStoreKit kit;
        const qint64 ear = kit.addDevice("SEK", "Ear");
        patchDevice(kit.store, ear,
                    "{\"connectedStateColor\":\"#ff8000\"}"); // moc misreads '#' in raw strings
        MobileDevicesView page(&TestStore::writes(kit.store));
        QTRY_COMPARE(page.row(ear)->ledButton()->dotColor(), QColor::fromRgb(255, 128, 0));
        QVERIFY(page.row(ear)->ledButton()->isEnabled());
        // Later counts start here: bodies() is expected to hold one entry after the first click
        // and two after the LED choice.
        kit.mark();
        page.row(ear)->identifyButton()->click();
        QTRY_COMPARE(kit.bodies().size(), 1);
        QCOMPARE(kit.bodies().first()["identify"], std::optional<JSONValue>(JSONValue(true)));
        // The identify request names its device in the body by mtUid.
        QCOMPARE(kit.bodies().first()["mtUid"]->intValue(), ear);

        page.row(ear)->ledButton()->choose(6);
        // The colour chosen equals the one in the record, which is spelled #ff8000, and is still
        // written, in capitals.
        QTRY_COMPARE(kit.bodies().size(), 2);
        QCOMPARE(kit.bodies().last()["connectedStateColor"],
                 std::optional<JSONValue>(JSONValue(QStringLiteral("#FF8000"))));

        // A number in the field: green and disabled.
        patchDevice(kit.store, ear, R"({"connectedStateColor":5})");
        QTRY_VERIFY(!page.row(ear)->ledButton()->isEnabled());
        // A number is not read as a colour: the button falls back to what it shows for no value at
        // all.
        QCOMPARE(page.row(ear)->ledButton()->dotColor(), LEDColorButton::shownColor({}));
    }

    /// A section's header shows what its devices share as they are now: after
    /// "Set LED color to group color" its LED dot takes the group's colour with
    /// the members, and its summary follows their state, as a page made anew
    /// shows them.
    void aGroupHeaderFollowsItsDevicesRecords()
    {
        OfflineStoreKit kit;
        const qint64 ear = kit.addDevice("SEK", "Ear");
        const qint64 vox = kit.addDevice("SKM", "Vox");
        // Both members start with the same colour, so the header has one shared value to show, and
        // the later change to orange is a real change.
        for (const qint64 id : {ear, vox})
            patchDevice(kit.store, id, "{\"connectedStateColor\":\"#26BFCC\"}");
        const QString earSerial = StationLookups::device(kit.store, ear)->serial();
        const QString voxSerial = StationLookups::device(kit.store, vox)->serial();
        const QByteArray groups =
            QStringLiteral("[{\"name\":\"Band\",\"color\":\"orange\",\"members\":[\"%1\",\"%2\"]}]")
                .arg(earSerial, voxSerial)
                .toUtf8();
        DeviceGroupStore::shared().importJSON(viewJSON(groups.constData()),
                                              StationIdentity::groupsKey(kit.store),
                                              {{earSerial, earSerial}, {voxSerial, voxSerial}});
        MobileDevicesView page(&TestStore::writes(kit.store));
        page.resize(1400, 500);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        // value(0) gives an empty string while there are no sections yet, so the retry can go on
        // where first() would assert.
        QTRY_COMPARE(page.sectionTitles().value(0), QStringLiteral("Band"));
        // Takes the view as an argument because it serves two pages, the old one and the fresh
        // one. Headers whose parent is hidden are skipped, as they have been replaced and would
        // give outdated texts.
        const auto header = [](const MobileDevicesView& view) -> DeviceGroupHeader* {
            for (DeviceGroupHeader* h : view.findChildren<DeviceGroupHeader*>())
                if (!h->parentWidget()->isHidden() && h->title() == QLatin1String("Band"))
                    return h;
            return nullptr;
        };
        const auto cellsOf = [](DeviceGroupHeader* h) { return h->findChild<DeviceGroupInlineRow*>(); };
        // Looks at what is painted and not just at the stored colour. A pixel counts when its
        // three channel differences add up to less than 12: against teal (38, 191, 204) a pixel of
        // (40, 190, 200) differs by 2 + 1 + 4 = 7 and matches. This leaves room for small rounding
        // while drawing.
        const auto drawn = [](DeviceGroupInlineRow* cells, const QColor& color) {
            const QImage image = cells->ledButton()->grab().toImage().convertToFormat(QImage::Format_RGB32);
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    if (const QColor seen = image.pixelColor(x, y);
                        std::abs(seen.red() - color.red()) + std::abs(seen.green() - color.green()) +
                            std::abs(seen.blue() - color.blue()) <
                        12)
                        return true;
            return false;
        };
        const QColor teal = QColor::fromString(QStringLiteral("#26BFCC"));
        QTRY_VERIFY(header(page));
        QCOMPARE(cellsOf(header(page))->ledColor(), std::optional<QColor>(teal));

        QMenu& menu = *GroupHeaderActions::of(header(page))->menu();
        QAction* setLED = nullptr;
        for (QAction* action : menu.actions())
            if (action->text() == QLatin1String("Set LED color to group color"))
                setLED = action;
        QVERIFY(setLED);
        setLED->trigger();
        // Records hold colours as hex text, so the expected colour goes through hex text too.
        // Compared directly, a QColor with finer components could differ from the one read back.
        const QColor orange = *ColorHex::color(*ColorHex::hexString(DeviceGroupHeader::colorFor("orange")));
        QTRY_COMPARE(page.row(vox)->ledButton()->dotColor(), orange);
        QTRY_COMPARE(page.row(ear)->ledButton()->dotColor(), orange);
        // Looked up again after the action, since the header found earlier may have been replaced
        // in the meantime.
        DeviceGroupInlineRow* cells = cellsOf(header(page));
        QTRY_COMPARE(cells->ledColor(), std::optional<QColor>(orange));
        QTRY_VERIFY(drawn(cells, orange));
        // Together with the line above: the new colour is drawn and nothing of the old one is
        // left.
        QVERIFY(!drawn(cells, teal));

        const QString before = header(page)->summaryText();
        patchDevice(kit.store, ear, R"({"state":"Connected","batteryFillLevel":40})");
        // Made after the patch, this page serves as the reference for the old one, which has to
        // arrive at the same summary through updates alone.
        MobileDevicesView fresh(&TestStore::writes(kit.store));
        QTRY_VERIFY(header(fresh));
        QTRY_COMPARE(header(page)->summaryText(), header(fresh)->summaryText());
        // Guards the comparison with the fresh page: had the patch no effect on the summary, both
        // pages would agree without either having followed anything.
        QVERIFY(header(page)->summaryText() != before);
        QCOMPARE(cellsOf(header(page))->ledColor(), cellsOf(header(fresh))->ledColor());
    }
};

// Supplies main() with a QApplication and runs the class. The .moc file is included below because
// a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestMobileDevicesView)
#include "tst_mobiledevicesview.moc"
