// The row's settings and name cells offscreen on an offline store: texts and
// highlights, the fader, menu, low-cut list and toggle writes, renaming by
// double click with Tab handing on, the type filter, sticky leading cells
// and widths that follow the interface scale.

#include "devices/DeviceGroupStore.h"
#include "fakes/LoopbackStation.h"
#include "foundation/data/Graphemes.h"
#include "foundation/kit/ToastCenter.h"
#include "foundation/settings/AppAppearance.h"
#include "foundation/settings/AppSettings.h"
#include "platform/SharedInstance.h"
#include "platform/UserDefaults.h"
#include "support/LiveSwitch.h"
#include "support/OfflineStoreKit.h"
#include "support/PeerNameChecks.h"
#include "support/StoreTestEnvironment.h"
#include "support/TestStore.h"
#include "support/WidgetsQuiet.h"
#include "ui/kit/chrome/DeviceGroupHeader.h"
#include "ui/kit/chrome/StickyColumns.h"
#include "ui/kit/controls/LimitedNameField.h"
#include "ui/kit/controls/LiveParamGrid.h"
#include "ui/kit/controls/PopoverChoiceMenu.h"
#include "ui/kit/controls/ValueSlider.h"
#include "ui/kit/glyphs/BatteryIcon.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/zadezavu/audioio/rows/RFChannelPairButtons.h"
#include "ui/zadezavu/devicekit/DeviceNameCell.h"
#include "ui/zadezavu/devices/DeviceRowControls.h"
#include "ui/zadezavu/devices/DeviceTableCells.h"
#include "ui/zadezavu/devices/DeviceTableHeader.h"
#include "ui/zadezavu/devices/DeviceTableRow.h"
#include "ui/zadezavu/devices/ExpandedDeviceDetail.h"
#include "ui/zadezavu/devices/InlineParam.h"
#include "ui/zadezavu/devices/MobileDevicesView.h"
#include "ui/zadezavu/devices/PopoverTitle.h"
#include "ui/zadezavu/groups/DeviceGroupInlineRow.h"
#include "ui/zadezavu/groups/GroupDbFader.h"
#include "ui/zadezavu/links/LinkModeDot.h"
#include "ui/zadezavu/settings/DSNumberControls.h"
#include "ui/zadezavu/settings/DeviceIEMSettingsBlock.h"
#include "ui/zadezavu/settings/DeviceMicSettingsBlock.h"
#include "zadezavu/shell/devices/MobileDevicesModel.h"
#include "zadezavu/store/StationIdentity.h"
#include "zadezavu/store/StationLookups.h"
#include "zadezavu/store/StationState.h"
#include "zadezavu/store/StationUsage.h"
#include "zadezavu/store/StationWrites.h"
#include "zadezavu/store/operations/LinkRouting.h"

#include <QAbstractButton>
#include <QAction>
#include <QColor>
#include <QCoroTask>
#include <QDebug>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleHints>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

/// The device's mirrored record with the members of patch put over it.
void patchCells(StationRead& store, qint64 id, const char* patch)
{
    // Copies the mirrored record and writes it back whole. A null in the patch is stored as a
    // null, not taken as a removal, so a test that needs a key to be missing has to remove it
    // itself.
    JSONValue::Object record = *StationLookups::device(store, id)->json.objectValue();
    const JSONValue::Object members = *JSONValue::parse(QByteArray(patch))->objectValue();
    for (auto it = members.cbegin(); it != members.cend(); ++it)
        record.insert(it.key(), it.value());
    TestStore::ingest(store, QStringLiteral("/api/mts/paired/all/%1").arg(id), JSONValue(record));
}

/// The colour most of the area shows: a cell's background behind its
/// few text and symbol pixels.
QRgb commonColour(const QImage& image, const QRect& area)
{
    // Counts every pixel of the area by colour. The area is in image pixels and must lie inside
    // the image.
    QHash<QRgb, int> counts;
    // QRect's bottom() and right() are the last pixels inside the rectangle, hence <= in both
    // loops.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            ++counts[image.pixel(x, y)];
    QRgb best = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        // On a tie the colour met first in the hash wins, and that order is arbitrary, so the area
        // needs one clearly leading colour. An empty area gives 0.
        if (it.value() > most) {
            most = it.value();
            best = it.key();
        }
    }
    return best;
}

// Gives nullopt both when no body has been sent since the last mark and when the last body lacks
// the key, so a test can poll it while a write is still under way.
std::optional<JSONValue> lastMember(const OfflineStoreKit& kit, const char* key)
{
    const QList<JSONValue> bodies = kit.bodies();
    return bodies.isEmpty() ? std::nullopt : bodies.last()[key];
}

} // namespace

// Most tests here change the mirrored records of an offline store, build a page on it and then
// check either what the cells show or the request bodies the kit collected after mark(). The two
// tests that need a real connection use a loopback station.
class TestDeviceTableCells : public QObject
{
    Q_OBJECT

    std::unique_ptr<StoreTestEnvironment> m_env;

private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<StoreTestEnvironment>();
        // These shared objects would otherwise carry settings, groups and added devices from one
        // test into the next.
        SharedInstance<AppSettings>::reset();
        SharedInstance<DeviceGroupStore>::reset();
        SharedInstance<OfflineDevicesAdded>::reset();
        // A row waits out the double-click interval before it acts on a single click. 120 ms keeps
        // that wait short and well under the 200 ms that the rename test allows for a stray click.
        QGuiApplication::styleHints()->setMouseDoubleClickInterval(120);
    }
    void cleanup()
    {
        // Runs the event loop briefly so pending deletions happen while the shared stores and the
        // environment still exist.
        QTest::qWait(1);
        SharedInstance<DeviceGroupStore>::reset();
        m_env.reset();
    }

    void settingsCellsShowTheMirror_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("highlighted");
        QTest::addColumn<InlineParam::Form>("form");
        // Each row names a key, the text expected for the value patched in below, whether it is
        // highlighted and the kind of cell. The raw values differ from the texts: -30 reads "L
        // 30", "Mid" reads "Medium", and a low cut of 20 reads "OFF".
        QTest::newRow("command") << "commandBehavior"
                                 << "Mom." << true << InlineParam::Form::choice;
        QTest::newRow("balance") << "headphoneBalance"
                                 << "L 30" << true << InlineParam::Form::slider;
        QTest::newRow("gain as text") << "micPreampGain"
                                      << "12 dB" << false << InlineParam::Form::slider;
        QTest::newRow("cable") << "cableEmulation"
                               << "Medium" << true << InlineParam::Form::choice;
        QTest::newRow("low cut off") << "micLowCutHz"
                                     << "OFF" << false << InlineParam::Form::lowCut;
        QTest::newRow("missing") << "micLineSelection"
                                 << "" << false << InlineParam::Form::placeholder;
    }
    void settingsCellsShowTheMirror()
    {
        QFETCH(QString, key);
        QFETCH(QString, text);
        QFETCH(bool, highlighted);
        QFETCH(InlineParam::Form, form);
        OfflineStoreKit kit;
        const qint64 ear = kit.addDevice("SEK", "Ear");
        // The key is taken out by hand because patchCells can't remove members. The cell for it
        // must then become a placeholder instead of showing a made-up value.
        JSONValue::Object record = *StationLookups::device(kit.store, ear)->json.objectValue();
        record.remove(QStringLiteral("micLineSelection"));
        TestStore::ingest(kit.store, QStringLiteral("/api/mts/paired/all/%1").arg(ear), JSONValue(record));
        patchCells(kit.store, ear,
                   R"({"commandBehavior":"Momentary","headphoneBalance":-30,"micPreampGain":"12",
                       "cableEmulation":"Mid","micLowCutHz":20})");
        // The page is built after the records are in place, so its cells can be checked at once
        // without waiting for a refresh.
        MobileDevicesView page(&TestStore::writes(kit.store));
        InlineParam* cell = page.row(ear)->param(key);
        QVERIFY(cell);
        QCOMPARE(cell->form(), form);
        QCOMPARE(cell->text(), text);
        QCOMPARE(cell->isHighlighted(), highlighted);
        // A placeholder has no text to give it a width, so it keeps 34 points at the current scale
        // and the columns after it don't shift.
        if (form == InlineParam::Form::placeholder)
            QCOMPARE(cell->sizeHint().width(), UIScale::px(cell, 34));
    }

    void cellsWriteThroughTheStore()
    {
        OfflineStoreKit kit;
        const qint64 ear = kit.addDevice("SEK", "Ear");
        const qint64 vox = kit.addDevice("SKM", "Vox");
        // The gain is put in as a text on purpose; the fader has to read it as a number.
        patchCells(kit.store, ear, R"({"micPreampGain":"12","micLowCutHz":20,"commandBehavior":"Disabled"})");
        MobileDevicesView page(&TestStore::writes(kit.store));
        // Requests made so far are left out from here on, so the checks below see just what the
        // cells send.
        kit.mark();

        // The fader starts at the text's number and writes numbers.
        InlineParam* gain = page.row(ear)->param("micPreampGain");
        gain->activate();
        QVERIFY(gain->fader());
        QCOMPARE(gain->fader()->value(), 12.0);
        // Emits the fader's signal as a drag would. The body must hold the number 14, although the
        // record held the text "12".
        Q_EMIT gain->fader()->valueEdited(14);
        QTRY_COMPARE(lastMember(kit, "micPreampGain"), std::optional<JSONValue>(JSONValue(14)));
        // The body also carries the device's id, so the write can't land on another device.
        QCOMPARE(lastMember(kit, "mtUid"), std::optional<JSONValue>(JSONValue(ear)));
        // Closes the fader before the next cell opens its own menu.
        gain->faderPopover()->close();

        // A menu entry writes its value.
        InlineParam* command = page.row(ear)->param("commandBehavior");
        command->activate();
        QVERIFY(command->menu());
        // The entry is picked by position, so the count and the order matter: the third of the
        // three entries writes "Latching".
        QCOMPARE(command->menu()->actions().size(), 3);
        command->menu()->actions().at(2)->trigger();
        QTRY_COMPARE(lastMember(kit, "commandBehavior"), std::optional<JSONValue>(JSONValue("Latching")));

        // The low-cut list writes the value at the chosen row, a moment later.
        InlineParam* lowCut = page.row(ear)->param("micLowCutHz");
        lowCut->activate();
        // The value 20 is the list's first row, shown as "OFF" in the cell, so that row has to be
        // the checked one when the list opens. Row 3 then writes 80.
        PopoverChoiceMenu* list = lowCut->lowCutMenu();
        QVERIFY(list->popover());
        QCOMPARE(list->title(), std::optional<QString>("Low cut – Ear"));
        QVERIFY(list->items().first().checked);
        list->choose(3);
        QTRY_COMPARE(lastMember(kit, "micLowCutHz"), std::optional<JSONValue>(JSONValue(80)));

        // A handheld has neither line selection nor cable emulation.
        QVERIFY(page.row(vox)->param("micLineSelection")->isHidden());
        QVERIFY(page.row(vox)->param("cableEmulation")->isHidden());
        QVERIFY(!page.row(ear)->param("cableEmulation")->isHidden());
    }

    void theTestToneCellShowsOnlyWhileOn()
    {
        OfflineStoreKit kit;
        const qint64 ear = kit.addDevice("SEK", "Ear");
        // Puts in the text "true", not the boolean, to show that the cell doesn't read a text as
        // switched on.
        patchCells(kit.store, ear, R"({"micTestToneEnabled":"true"})");
        MobileDevicesView page(&TestStore::writes(kit.store));
        InlineParam* tone = page.row(ear)->param("micTestToneEnabled");
        QVERIFY(tone->isHidden());
        // A text is no switch: off, and a click writes the boolean true.
        QCOMPARE(tone->text(), QStringLiteral("OFF"));
        kit.mark();
        // Activating works on the hidden cell too. As it counts as off, the click asks for true;
        // reading the text as on would have sent false.
        tone->activate();
        QTRY_COMPARE(lastMember(kit, "micTestToneEnabled"), std::optional<JSONValue>(JSONValue(true)));
        // Now the record holds a real boolean, and the cell must appear by itself. It is looked up
        // anew at each try, so the check doesn't depend on the row keeping the same cell object.
        patchCells(kit.store, ear, R"({"micTestToneEnabled":true})");
        QTRY_VERIFY(!page.row(ear)->param("micTestToneEnabled")->isHidden());
        QCOMPARE(page.row(ear)->param("micTestToneEnabled")->text(), QStringLiteral("ON"));
        QVERIFY(page.row(ear)->param("micTestToneEnabled")->isHighlighted());
    }

    void theHeadphoneVolumeFaderOfAnSEK()
    {
        OfflineStoreKit kit;
        const qint64 ear = kit.addDevice("SEK", "Ear");
        const qint64 vox = kit.addDevice("SKM", "Vox");
        // The bodypack's volume is a text and the handheld's a number. The first must still be
        // read as -6 dB, and the second must not bring up a fader, because the device type decides
        // that.
        patchCells(kit.store, ear, R"({"headphoneVolume":"-6"})");
        patchCells(kit.store, vox, R"({"headphoneVolume":-6})");
        MobileDevicesView page(&TestStore::writes(kit.store));
        HeadphoneVolumeFader* volume = page.row(ear)->volumeFader();
        QVERIFY(!volume->isHidden());
        QCOMPARE(volume->valueText(), QStringLiteral("-6 dB"));
        QVERIFY(volume->toolTip().startsWith(
            "Volume: -6 dB – click to open the value list; a choice is applied right away"));
        QVERIFY(!HeadphoneVolumeFader::applies(*StationLookups::device(kit.store, vox)));

        volume->open();
        QVERIFY(volume->valueList());
        // The list offers 256 values and exactly one is selected, the one equal to the mirrored
        // volume.
        QCOMPARE(volume->valueList()->count(), 256);
        QCOMPARE(volume->valueList()->selectedItems().size(), 1);
        QCOMPARE(volume->valueList()->selectedItems().first()->text(), QStringLiteral("-6 dB"));
        kit.mark();
        // The checked row writes nothing; another one writes its value.
        volume->chooseValue(-6);
        // Choosing the value already set still closes the popover. The next choice is made with
        // the list closed, which chooseValue allows.
        QTRY_VERIFY(!volume->popover());
        volume->chooseValue(-3);
        QTRY_COMPARE(lastMember(kit, "headphoneVolume"), std::optional<JSONValue>(JSONValue(-3)));
        // One body in total proves that choosing -6 sent nothing; checking just the last body
        // would not show it.
        QCOMPARE(kit.bodies().size(), 1);

        // With a null volume there is nothing to show or to set, so the fader hides even on a
        // bodypack.
        patchCells(kit.store, ear, R"({"headphoneVolume":null})");
        QTRY_VERIFY(page.row(ear)->volumeFader()->isHidden());
    }

    /// The IEM cells and the "no IEM" text are made only for the rows that
    /// show them (or when asked for), yet stand where cells made in order
    /// would: Tab walks a row's controls left to right, and the cells keep
    /// their stacking under the later ones and the reorder overlays.
    void cellsMadeLateKeepTheirPlace()
    {
        OfflineStoreKit kit;
        const qint64 ear = kit.addDevice("SEK", "Ear");
        const qint64 vox = kit.addDevice("SKM", "Vox");
        MobileDevicesView page(&TestStore::writes(kit.store));
        // The page has to be shown at a real size, because both visibility and the x positions
        // below are read from the laid-out row.
        page.resize(1700, 500);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        DeviceTableRow* row = page.row(ear);
        QList<int> lefts;
        // The focus chain is a ring, so the walk ends when it comes back to the page. What counts
        // is inside the row, visible and reachable with Tab; the positions are taken in the row's
        // coordinates so they can be compared.
        for (QWidget* w = page.nextInFocusChain(); w != &page; w = w->nextInFocusChain())
            if (row->isAncestorOf(w) && w->isVisible() && (w->focusPolicy() & Qt::TabFocus))
                lefts.append(w->mapTo(row, QPoint(0, 0)).x());
        // With fewer than two stops any list is sorted, so a minimum of three keeps the next check
        // meaningful.
        QVERIFY(lefts.size() >= 3);
        QVERIFY2(std::is_sorted(lefts.cbegin(), lefts.cend()), qPrintable(QDebug::toString(lefts)));
        QVERIFY(row->volumeFader()->isVisible());
        // The IEM part is found as the fader's grandparent and must be a direct child of the row.
        // Another layer between them would break this lookup.
        QWidget* iemPart = row->volumeFader()->parentWidget()->parentWidget();
        QCOMPARE(iemPart->parentWidget(), row);
        // The order of a widget's children is also their stacking order, later ones on top. A part
        // made late would be appended and would cover the badge and the reorder flash unless it is
        // put back under them.
        const QObjectList children = row->children();
        QVERIFY(children.indexOf(iemPart) < children.indexOf(row->firmwareBadge()));
        QVERIFY(children.indexOf(iemPart) < children.indexOf(row->findChild<QWidget*>("reorderFlash")));
        QVERIFY(row->noIEMLabel()->isHidden());
        // The children are read again here, since asking for the label may have just created it
        // and the list taken above is a copy.
        QVERIFY(row->children().indexOf(row->noIEMLabel()) < row->children().indexOf(row->firmwareBadge()));

        DeviceTableRow* handheld = page.row(vox);
        QVERIFY(handheld->noIEMLabel()->isVisible());
        QVERIFY(!handheld->volumeFader()->isVisible());
        QVERIFY(handheld->param(QStringLiteral("headphoneBalance")));
        // No meters are built for a row that has no IEM part to show them in.
        QCOMPARE(handheld->iemMeters().size(), 0);
        // A bodypack's cell, asked for on a handheld, stands hidden in its place.
        InlineParam* cable = handheld->param(QStringLiteral("cableEmulation"));
        InlineParam* command = handheld->param(QStringLiteral("commandBehavior"));
        QVERIFY(cable->isHidden());
        // Checks both orders separately: the child order, which decides stacking, and the layout
        // order, which decides the place on screen. In the layout the cable cell must come
        // directly before the command cell.
        QVERIFY(cable->parentWidget()->children().indexOf(cable) <
                cable->parentWidget()->children().indexOf(command));
        QCOMPARE(cable->parentWidget()->layout()->indexOf(cable) + 1,
                 cable->parentWidget()->layout()->indexOf(command));
    }

    // A status part whose size changed while the page was away (a new charge
    // behind another page) takes its new size when the page shows again.
    void aStatusPartChangedWhileHiddenTakesItsSizeWhenShown()
    {
        OfflineStoreKit kit;
        const qint64 ear = kit.addDevice("SEK", "Ear");
        MobileDevicesView page(&TestStore::writes(kit.store));
        page.resize(1700, 500);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        auto* battery = page.row(ear)->findChild<BatteryIcon*>();
        QVERIFY(battery);
        // The width with an unknown charge is measured after layouts have settled, to serve as the
        // reference for the change below.
        battery->setPercent(std::nullopt);
        QVERIFY(WidgetsQuiet::settle());
        const int unknown = battery->width();
        page.hide();
        // The icon's size changes while the page is hidden, when its cell isn't being laid out.
        // Showing the page again must make up for it, or the icon would keep the width it had for
        // an unknown charge.
        battery->setPercent(100);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QTRY_VERIFY(battery->width() != unknown);
        const int shown = battery->width();
        // Asked again while in view, the cell places it as it already stands.
        battery->updateGeometry();
        // Asking for a new layout must not move the width again. A cell that placed the icon one
        // way on showing and another way on request would fail here.
        QVERIFY(WidgetsQuiet::settle());
        QCOMPARE(battery->width(), shown);
    }

    void rfButtonsMoveADeviceWithOrWithoutConfirmation()
    {
        OfflineStoreKit kit;
        const qint64 vox = kit.addDevice("SKM", "Vox");
        const qint64 gtr = kit.addDevice("SKM", "Gtr");
        // Gives the second device a link at output 0, which is what makes its move need a
        // confirmation later. The first device stays without one.
        QVERIFY(QCoro::waitFor(TestStore::writes(kit.store).links().routeDeviceToOutput(gtr, 0, 4)));
        MobileDevicesView page(&TestStore::writes(kit.store));
        page.resize(1000, 300);
        page.show();

        // Without links: one click moves it.
        RFChannelPairButtons* voxButtons = page.row(vox)->rfButtons();
        kit.mark();
        // Channels are numbered from 0 in the record and from 1 on screen: button 1 sets
        // rfChannelId 1, which the toast calls RF Channel 2.
        voxButtons->button(1)->click();
        QVERIFY(!voxButtons->confirmBar());
        QTRY_COMPARE(StationLookups::device(kit.store, vox)->rfChannel(), std::optional<qint64>(1));
        QCOMPARE(kit.writes().first(), QStringLiteral("PUT /api/mts/paired/all/%1").arg(vox));
        QCOMPARE(kit.bodies().first()["rfChannelId"], std::optional<JSONValue>(JSONValue(1)));
        QCOMPARE(ToastCenter::shared().message(), std::optional<QString>("Vox → RF Channel 2"));
        // The buttons stay busy until the move is done, so the test waits for that before it
        // starts the next one.
        QTRY_VERIFY(!voxButtons->isBusy());

        // With a link: the bar says what moves; Cancel keeps it, Move moves it.
        RFChannelPairButtons* gtrButtons = page.row(gtr)->rfButtons();
        // The tap opens the bar and keeps the target pending; the move waits for confirm(). The
        // text names output 1, which is the output with id 0.
        gtrButtons->tap(1);
        QVERIFY(gtrButtons->confirmBar());
        QCOMPARE(gtrButtons->confirmText(), QStringLiteral("Moves to RF2: MIC (output 1)"));
        gtrButtons->cancel();
        QCOMPARE(gtrButtons->pendingTarget(), std::nullopt);
        gtrButtons->tap(1);
        // Tapping the pending target again drops it, just as cancel() does, so a double tap can't
        // move a linked device by accident.
        gtrButtons->tap(1); // a second click closes it
        QCOMPARE(gtrButtons->pendingTarget(), std::nullopt);
        gtrButtons->tap(1);
        gtrButtons->confirm();
        QTRY_COMPARE(StationLookups::device(kit.store, gtr)->rfChannel(), std::optional<qint64>(1));
        QTRY_COMPARE(ToastCenter::shared().message(), std::optional<QString>("Gtr moved to RF Channel 2"));
        // The output still carries the device after the move, so its link was taken along and not
        // cut.
        QCOMPARE(StationLookups::outputs(kit.store, *StationLookups::device(kit.store, gtr)).size(), 1);
    }

    void modeDotsChangeTheLinkOrKeepAPlan()
    {
        OfflineStoreKit kit;
        const qint64 gtr = kit.addDevice("SKM", "Gtr");
        const qint64 ear = kit.addDevice("SEK", "Ear");
        QVERIFY(QCoro::waitFor(TestStore::writes(kit.store).links().routeDeviceToOutput(gtr, 0, 4)));
        MobileDevicesView page(&TestStore::writes(kit.store));

        // The flag picks the side of the row: false is the dot of the MIC link, true that of the
        // IEM link.
        LinkModeDot* mic = page.row(gtr)->modeDot(false);
        QCOMPARE(mic->liveMode()->id, 4);
        mic->open();
        QVERIFY(mic->popover());
        // Mode entries are found by the object name "mode" plus the mode's id. The "noLink" text
        // has to be absent here, because a link exists.
        QVERIFY(mic->popover()->findChild<QWidget*>("mode4"));
        QVERIFY(!mic->popover()->findChild<QLabel*>("noLink"));
        kit.mark();
        mic->pick(5);
        QTRY_VERIFY(!kit.writes().isEmpty());
        // The dot is fetched from the row again at each try, so the check holds even if the write
        // makes the row replace it.
        QTRY_COMPARE(page.row(gtr)->modeDot(false)->liveMode()->id, 5);

        // No IEM link: the pick is a plan, kept until cleared.
        LinkModeDot* iem = page.row(ear)->modeDot(true);
        QVERIFY(!iem->liveMode());
        iem->open();
        QVERIFY(iem->popover()->findChild<QLabel*>("noLink"));
        kit.mark();
        // Without a link there is nothing on the station to change, so the pick is held as a plan:
        // plannedMode() has it at once and no request goes out.
        iem->pick(7);
        QCOMPARE(iem->plannedMode()->id, 7);
        QVERIFY(kit.writes().isEmpty());
        QVERIFY(iem->toolTip().startsWith("IEM Audio Link missing · plan: "));
        // Opened again after the pick, the popover now offers to clear the plan.
        iem->open();
        QVERIFY(iem->popover()->findChild<QLabel*>("clearPlan"));
        iem->clearPlan();
        QVERIFY(!iem->plannedMode());
    }

    void anExpandedRowEditsTheDevicesSettings()
    {
        OfflineStoreKit kit;
        const qint64 ear = kit.addDevice("SEK", "Ear");
        const qint64 vox = kit.addDevice("SKM", "Vox");
        patchCells(kit.store, ear, R"({"state":"Connected","rssi":-62,"micLqi":3})");
        MobileDevicesView page(&TestStore::writes(kit.store));
        // The detail is created when the row is first opened, so a closed row has none to ask for.
        QVERIFY(!page.row(ear)->detail());
        page.row(ear)->setExpanded(true);
        ExpandedDeviceDetail* detail = page.row(ear)->detail();
        QVERIFY(detail && !detail->isHidden());
        QCOMPARE(detail->rssiMeter()->rssi(), std::optional<qint64>(-62));
        // The control is found by the label of its row. The cast gives null if that row holds
        // another kind of control, which the next check catches.
        auto* gain = qobject_cast<DSNumberControl*>(detail->micBlock()->rowControl(QStringLiteral("Gain")));
        QVERIFY(gain);
        QVERIFY(!detail->iemBlock()->isHidden());
        kit.mark();
        gain->typed(20, false);
        QTRY_COMPARE(lastMember(kit, "micPreampGain"), std::optional<JSONValue>(JSONValue(20)));
        QCOMPARE(lastMember(kit, "mtUid"), std::optional<JSONValue>(JSONValue(ear)));
        // The collapsed row's own cell shows the new gain as well, so an edit in the detail
        // reaches both places through the mirror.
        QTRY_COMPARE(page.row(ear)->param("micPreampGain")->text(), QStringLiteral("20 dB"));

        page.row(vox)->setExpanded(true);
        // A handheld's detail keeps its IEM block but hides it.
        QVERIFY(page.row(vox)->detail()->iemBlock()->isHidden());
        page.row(ear)->setExpanded(false);
        // Closing the row hides the detail and doesn't delete it, so the pointer taken above is
        // still valid.
        QVERIFY(detail->isHidden());
    }

    void aSingleClickTogglesTheRowADoubleClickRenames()
    {
        OfflineStoreKit kit;
        const qint64 ear = kit.addDevice("SEK", "Ear");
        const qint64 vox = kit.addDevice("SKM", "Vox");
        MobileDevicesView page(&TestStore::writes(kit.store));
        page.resize(900, 400);
        page.show();
        DeviceNameCell* cell = page.row(ear)->nameCell();
        // A single click can't act at once, because it might be the first half of a double click.
        // The row therefore opens a moment later, and the name must not go into editing in the
        // meantime.
        QTest::mouseClick(cell, Qt::LeftButton);
        QVERIFY(!cell->isEditing());
        QTRY_VERIFY(page.row(ear)->isExpanded());
        QVERIFY(!cell->isEditing());

        kit.mark();
        // The row is open at this point, so a single click that slipped through would close it.
        // That makes the isExpanded() check after the wait able to notice it.
        QTest::mouseDClick(cell, Qt::LeftButton);
        QVERIFY(cell->isEditing());
        QCOMPARE(page.renaming(), std::optional<qint64>(ear));
        QTest::qWait(200); // the single click of the pair must not fire
        QVERIFY(page.row(ear)->isExpanded());
        LimitedNameField* field = cell->field();
        QCOMPARE(field->text(), QStringLiteral("Ear"));
        // The typed text replaces the old name, and the spaces around it must be trimmed: " Mic 1
        // " is sent as "Mic 1".
        field->selectAll();
        QTest::keyClicks(field, " Mic 1 ");
        // Tab both commits the name and asks for the next row. The handing on is polled, since it
        // may come after the write.
        QTest::keyClick(field, Qt::Key_Tab);
        QTRY_COMPARE(lastMember(kit, "name"), std::optional<JSONValue>(JSONValue("Mic 1")));
        QVERIFY(!cell->isEditing());
        // Tab hands the rename to the next row.
        QTRY_VERIFY(page.row(vox)->nameCell()->isEditing());
        QCOMPARE(page.renaming(), std::optional<qint64>(vox));

        // An unchanged name sends nothing.
        const qsizetype sent = kit.bodies().size();
        QTest::keyClick(page.row(vox)->nameCell()->field(), Qt::Key_Return);
        QVERIFY(!page.row(vox)->nameCell()->isEditing());
        // Without letting pending work finish first, a late request would be missed and the
        // comparison would pass too early.
        QVERIFY(WidgetsQuiet::settle());
        QCOMPARE(kit.bodies().size(), sent);
    }

    void theTypeFilterPickerFiltersTheRows()
    {
        OfflineStoreKit kit;
        const qint64 ear = kit.addDevice("SEK", "Ear");
        const qint64 vox = kit.addDevice("SKM", "Vox");
        MobileDevicesView page(&TestStore::writes(kit.store));
        DeviceTypeFilterPicker* picker = page.header()->typeFilter();
        QCOMPARE(picker->segments().at(0)->text(), QStringLiteral("All"));
        QVERIFY(picker->segments().at(0)->isChecked());
        // The segments are picked by position: 0 is all devices and 2 the handhelds. The choice is
        // in the stored setting at once, while the rows follow a moment later.
        picker->segments().at(2)->click();
        QCOMPARE(UserDefaults::standard().string("devices.typeFilter"), std::optional<QString>("SKM"));
        QTRY_COMPARE(page.shownRowIds(), QList<qint64>{vox});
        QCOMPARE(picker->toolTip(), DeviceTypeFilterPicker::tipFor("SKM"));
        QVERIFY(picker->toolTip().startsWith("Showing SKMs (handhelds) only"));
        // Changes the stored setting directly, not through the picker. Both the rows and the
        // checked segment must follow, so the setting is the source and the picker one of its
        // readers.
        UserDefaults::standard().set(QStringLiteral("devices.typeFilter"), QString());
        QTRY_COMPARE(page.shownRowIds(), (QList<qint64>{ear, vox}));
        QVERIFY(picker->segments().at(0)->isChecked());
    }

    void leadingCellsStayInViewAndWidthsFollowTheScale()
    {
        OfflineStoreKit kit;
        const qint64 ear = kit.addDevice("SEK", "Ear");
        MobileDevicesView page(&TestStore::writes(kit.store));
        page.resize(700, 400);
        page.show();
        // Waits for the layout to give the table enough overflow; otherwise the scroll bar would
        // clamp 300 to a smaller value and the positions below would not match.
        QTRY_VERIFY(page.table()->horizontalScrollBar()->maximum() > 300);
        StickyLeading* leading = page.row(ear)->leading();
        const int atRest = leading->pos().x();
        page.table()->horizontalScrollBar()->setValue(300);
        // The cell moves right inside the row by as much as the table scrolls left, so on screen
        // it stands still.
        QTRY_COMPARE(leading->pos().x(), atRest + 300);
        // The other cells slide along beneath it, so it has to be opaque or their text would show
        // through.
        QVERIFY(leading->isOpaque());
        page.table()->horizontalScrollBar()->setValue(0);
        QTRY_COMPARE(leading->pos().x(), atRest);

        // The section header keeps to the visible width, wherever the table is scrolled.
        auto* edit = page.findChildren<DeviceGroupHeader*>().first();
        // The header is kept in place by its parent, which adds the scroll offset to the position
        // its layout gave it: at 250 it stands 250 further right, and at 0 back at the layout's
        // place.
        auto* pinned = qobject_cast<PinnedToViewport*>(edit->parentWidget());
        QVERIFY(pinned);
        QCOMPARE(edit->title(), QStringLiteral("Edit all"));
        page.table()->horizontalScrollBar()->setValue(250);
        QTRY_COMPARE(pinned->pos().x(), pinned->layoutPosition().x() + 250);
        QCOMPARE(pinned->width(), page.table()->viewport()->width());
        // A wider page changes the viewport, and the pinned part must take its new width without
        // being scrolled.
        page.resize(900, 400);
        QTRY_COMPARE(pinned->width(), page.table()->viewport()->width());
        page.table()->horizontalScrollBar()->setValue(0);
        QTRY_COMPARE(pinned->pos().x(), pinned->layoutPosition().x());

        QCOMPARE(page.row(ear)->nameCell()->width(), 150);
        // Both widths are multiplied by the factor: 150 becomes 225, and the table's minimum of
        // 2250 is 1500 times 1.5.
        UIScale::setRootFactor(&page, 1.5);
        QTRY_COMPARE(page.row(ear)->nameCell()->width(), 225);
        QCOMPARE(page.table()->widget()->minimumWidth(), 2250);
    }

    /// The battery stands at its column's inset, the runtime under it at the
    /// same inset, with a percentage or without, after a live scale change as
    /// when built.
    void theRuntimeStandsUnderTheBatteryAtItsInset()
    {
        OfflineStoreKit kit;
        const qint64 known = kit.addDevice("SEK", "Known");
        const qint64 unknown = kit.addDevice("SKM", "Unknown");
        // 185 minutes are 3 times 60 plus 5, with the minutes padded to two digits: "3 h 05 min".
        // The other device gets no charge or runtime, to cover the battery without a percentage.
        patchCells(kit.store, known, R"({"state":"Connected","batteryFillLevel":80,"batteryRuntime":185})");
        MobileDevicesView page(&TestStore::writes(kit.store));
        page.resize(1600, 400);
        page.show();
        QTRY_VERIFY(page.row(known) && page.row(unknown));
        // Declared after the page, so it runs before the page is destroyed and also when a failed
        // check leaves the function early.
        const auto restore = qScopeGuard([&page] { UIScale::setRootFactor(&page, 1.0); });
        for (const double scale : {1.0, 1.5}) {
            UIScale::setRootFactor(&page, scale);
            QVERIFY(WidgetsQuiet::settle());
            for (const qint64 id : {known, unknown}) {
                DeviceTableRow* row = page.row(id);
                QVERIFY(row->battery()->isVisible());
                // A function and not a stored rectangle, so each try of the polling check measures
                // the battery where it stands at that moment.
                const auto battery = [row] {
                    return QRect(row->battery()->mapTo(row, QPoint()), row->battery()->size());
                };
                QTRY_COMPARE(battery().x(), row->runtimeLabel()->x());
                // QRect::bottom() is the last pixel row inside, so the label shares one pixel row
                // with the battery: one at y 10 with height 20 ends at 29, and the label starts at
                // 29.
                QCOMPARE(row->runtimeLabel()->y(), battery().bottom());
            }
            QCOMPARE(page.row(known)->runtimeLabel()->text(), QStringLiteral("3 h 05 min"));
        }
    }

    /// A live change of the interface scale resizes the rows (an open one's
    /// detail too) and the column header where they stand: the same rows,
    /// every size as on a page built at the new scale.
    void rowsFollowALiveScaleChangeInPlace()
    {
        // As in the application: what it sets up decides how fonts are handed down.
        UIScaleController::shared().install();
        OfflineStoreKit kit;
        QList<qint64> ids;
        // Odd numbers become bodypacks and even ones handhelds, so ids[1], the row that gets
        // opened, is a bodypack with the IEM block in its detail.
        for (int i = 0; i < 6; ++i)
            ids.append(kit.addDevice(i % 2 ? "SEK" : "SKM", qPrintable(QStringLiteral("Dev %1").arg(i))));
        patchCells(kit.store, ids[1], R"({"state":"Connected","micTestToneEnabled":true})");
        // Both windows are built by the same steps and at the same size, so the scale they were
        // built at is what sets them apart. The window is made a scale root before the page is
        // created in it.
        const auto open = [&kit](QWidget& window) {
            UIScaleController::shared().addRoot(&window);
            auto* column = new QVBoxLayout(&window);
            column->setContentsMargins(0, 0, 0, 0);
            auto* page = new MobileDevicesView(&TestStore::writes(kit.store), &window);
            column->addWidget(page);
            window.resize(1200, 600);
            window.show();
            (void)QTest::qWaitForWindowExposed(&window);
            return page;
        };
        LiveSwitch::start();
        QWidget liveWindow;
        MobileDevicesView* live = open(liveWindow);
        QTRY_VERIFY(live->row(ids[5]));
        live->state().setExpanded(ids[1], true);
        QTRY_VERIFY(live->row(ids[1])->detail() && live->row(ids[1])->detail()->isVisible());
        // The pointer turns null if the row is deleted. Comparing it later shows that the switch
        // resized the existing row instead of building another.
        const QPointer<DeviceTableRow> kept = live->row(ids[1]);
        LiveSwitch::switchNow(50, false);
        // The factor is shared by the whole process, so it is put back even if a check below
        // fails.
        const auto restore = qScopeGuard([] { UIScaleController::shared().setFactor(1.0); });
        // Created after the switch, so everything in it is built at the new scale and can serve as
        // the reference.
        QWidget freshWindow;
        MobileDevicesView* fresh = open(freshWindow);
        QTRY_VERIFY(fresh->row(ids[5]));
        fresh->state().setExpanded(ids[1], true);
        QTRY_VERIFY(fresh->row(ids[1])->detail() && fresh->row(ids[1])->detail()->isVisible());
        // Both windows must be done with their layouts before they are measured, or the result
        // would depend on timing.
        QVERIFY(WidgetsQuiet::settle());
        QCOMPARE(live->row(ids[1]), kept.data());
        const auto look = [](const QWidget* part) {
            LiveSwitch::Look look = LiveSwitch::settledLook(*part);
            // Puts the part's own size in front of the list, so a row or header of the wrong outer
            // size fails too.
            look.sizes.prepend(QStringLiteral("%1x%2").arg(part->width()).arg(part->height()));
            return look;
        };
        QCOMPARE(look(live->header()).sizes, look(fresh->header()).sizes);
        for (const qint64 id : ids) {
            const LiveSwitch::Look switched = look(live->row(id));
            const LiveSwitch::Look built = look(fresh->row(id));
            QCOMPARE(switched.sizes, built.sizes);
            // Besides the sizes, the cut parts must agree: a live row may not cut what a freshly
            // built one shows whole, or the other way round.
            QCOMPARE(switched.cut, built.cut);
        }
    }

    /// In a page narrower than the table the edit-all cells keep their own
    /// widths (none laid over another), move with the table when it scrolls
    /// sideways so each stays over its column, and the last comes into view.
    void editAllCellsKeepTheirWidthsAndScrollWithTheTable()
    {
        OfflineStoreKit kit;
        kit.addDevice("SEK", "Ear");
        MobileDevicesView page(&TestStore::writes(kit.store));
        page.resize(700, 400);
        page.show();
        QScrollBar* sideways = page.table()->horizontalScrollBar();
        // More than 300 pixels of overflow makes sure the scroll to 250 below is really reached.
        QTRY_VERIFY(sideways->maximum() > 300);
        auto* cells = page.findChild<DeviceGroupInlineRow*>();
        QVERIFY(cells);
        // The cells must get at least the smallest width their layout needs. Squeezed into the
        // narrower viewport, they would have to overlap.
        QTRY_VERIFY(cells->width() >= cells->layout()->minimumSize().width());
        const QList<QWidget*> placed = cells->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
        // Starting j after i compares each pair once and no cell with itself.
        for (qsizetype i = 0; i < placed.size(); ++i)
            for (qsizetype j = i + 1; j < placed.size(); ++j) {
                // A hidden cell may still hold an old rectangle that says nothing about the
                // screen, so pairs with one are skipped.
                if (!placed[i]->isVisible() || !placed[j]->isVisible())
                    continue;
                // The shared area of two cells may be at most one pixel thick in one direction,
                // which lets neighbours touch at an edge. Cells that don't meet give an empty
                // rectangle and pass.
                const QRect both = placed[i]->geometry() & placed[j]->geometry();
                QVERIFY2(both.width() <= 1 || both.height() <= 1,
                         qPrintable(placed[i]->objectName() + " / " + placed[j]->objectName()));
            }
        QWidget* table = page.table()->widget();
        // Measured in the table's own coordinates, where a cell that scrolls with the table keeps
        // its x. One pinned to the view would move by 250 here.
        const int atRest = cells->rfMenu()->mapTo(table, QPoint(0, 0)).x();
        sideways->setValue(250);
        QTRY_COMPARE(cells->rfMenu()->mapTo(table, QPoint(0, 0)).x(), atRest);
        sideways->setValue(sideways->maximum());
        QWidget* last = cells->volumeFader();
        QVERIFY(last);
        // Maps the cell's right edge into the viewport. At the far end of the scroll range it may
        // not lie beyond the visible width.
        QTRY_VERIFY(last->mapTo(page.table()->viewport(), QPoint(last->width(), 0)).x() <=
                    page.table()->viewport()->width());
    }

    void stickyNameOfADimmedRowFadesWithItsRow_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }

    void stickyNameOfADimmedRowFadesWithItsRow()
    {
        QFETCH(bool, dark);
        AppAppearance(dark ? AppAppearance::dark : AppAppearance::light).apply();
        // The appearance is set for the whole application, so it goes back to following the system
        // however the test ends.
        const auto restore = qScopeGuard([] { AppAppearance(AppAppearance::system).apply(); });
        OfflineStoreKit kit;
        const qint64 ear = kit.addDevice("SEK", "Ear");
        const qint64 vox = kit.addDevice("SKM", "Vox");
        // Connecting just this device leaves the other one dimmed, so one shot holds a faded row
        // and a full one.
        patchCells(kit.store, vox, R"({"state":"Connected"})");
        MobileDevicesView page(&TestStore::writes(kit.store));
        page.resize(700, 400);
        page.show();
        QTRY_VERIFY(page.table()->horizontalScrollBar()->maximum() > 300);
        QTRY_VERIFY(page.row(ear)->opacity() < 1.0);
        QCOMPARE(page.row(vox)->opacity(), 1.0);
        // The leading cell turns opaque once the table is scrolled. From then on it paints a
        // background of its own, which must come out in the same colour as the dimmed row.
        page.table()->horizontalScrollBar()->setValue(300);
        QTRY_VERIFY(page.row(ear)->leading()->isOpaque());

        // One shot of the whole page, so every rectangle below has to be in the page's
        // coordinates.
        const QImage shot = page.grab().toImage();
        for (const qint64 id : {ear, vox}) {
            DeviceTableRow* row = page.row(id);
            const StickyLeading* leading = row->leading();
            const QRect sticky(leading->mapTo(&page, QPoint(0, 0)), leading->size());
            // topRight() is still inside the sticky cell, so the rest starts one pixel further
            // right. Likewise the corner mapped from width and height lies just outside the row,
            // and (1, 1) brings it back to the last pixel.
            const QRect rest(sticky.topRight() + QPoint(1, 0),
                             row->mapTo(&page, QPoint(row->width(), row->height())) - QPoint(1, 1));
            // The row is much wider than the page. Cutting the rest down to the viewport keeps the
            // sampling to pixels that are in the shot and belong to the table.
            const QRect visible = page.table()->viewport()->rect().translated(
                page.table()->viewport()->mapTo(&page, QPoint(0, 0)));
            QCOMPARE(QColor(commonColour(shot, sticky)), QColor(commonColour(shot, rest & visible)));
        }
    }

    /// "Ident" is wider than its 26-point column: the centred titles stand
    /// whole, centred over their columns and over the row's buttons below.
    void centredTitlesStandWholeOverTheirColumns_data()
    {
        QTest::addColumn<double>("scale");
        QTest::newRow("100 %") << 1.0;
        QTest::newRow("150 %") << 1.5;
    }
    void centredTitlesStandWholeOverTheirColumns()
    {
        QFETCH(double, scale);
        OfflineStoreKit kit;
        const qint64 ear = kit.addDevice("SEK", "Ear");
        QWidget root;
        // The factor is set on the root before the page is made, so this checks a page built at
        // that scale, not one switched to it.
        UIScale::setRootFactor(&root, scale);
        auto* layout = new QVBoxLayout(&root);
        auto* page = new MobileDevicesView(&TestStore::writes(kit.store), &root);
        layout->addWidget(page);
        root.resize(1600, 400);
        root.show();
        QVERIFY(QTest::qWaitForWindowExposed(&root));
        DeviceTableHeader* header = page->header();
        // The titles at 3 to 5 are the centred ones that the loop goes through.
        QCOMPARE(header->titles().mid(3, 3), (QStringList{"RF", "Info", "Ident"}));
        for (int index = 3; index <= 5; ++index) {
            // Looks up the label by what lies at the middle of the column, so a neighbouring title
            // covering it would be found instead and fail the text check.
            auto* label = qobject_cast<QLabel*>(header->childAt(header->columnOf(index).center()));
            QVERIFY2(label && label->text() == header->titles().at(index),
                     qPrintable(header->titles().at(index)));
            // The label must have room for its whole text, even where that makes it wider than its
            // column.
            QVERIFY(label->width() >= label->fontMetrics().horizontalAdvance(label->text()));
            // One pixel of difference is allowed, because centring an odd width in an even one has
            // to round.
            QVERIFY(qAbs(label->geometry().center().x() - header->columnOf(index).center().x()) <= 1);
        }
        // The button and the title have different parents, so both centres are mapped into the
        // page before they are compared.
        QToolButton* identify = page->row(ear)->identifyButton();
        const int buttonCentre = identify->mapTo(page, identify->rect().center()).x();
        const int columnCentre = header->mapTo(page, header->columnOf(5).center()).x();
        QVERIFY2(qAbs(buttonCentre - columnCentre) <= 1,
                 qPrintable(QStringLiteral("%1 vs %2").arg(buttonCentre).arg(columnCentre)));
    }

    void groupHeadersCollapseByTheirToggleAndRowsCarryTheStripe()
    {
        OfflineStoreKit kit;
        const qint64 ear = kit.addDevice("SEK", "Ear");
        const qint64 vox = kit.addDevice("SKM", "Vox");
        const QString serial = StationLookups::device(kit.store, ear)->serial();
        // Group members are listed by serial, so the device's own serial is written into the JSON.
        // The import comes before the page is built and goes under this station's key, which is
        // where the page looks for its groups.
        DeviceGroupStore::shared().importJSON(
            *JSONValue::parse(
                QStringLiteral(R"([{"name":"Band","color":"red","members":["%1"]}])").arg(serial).toUtf8()),
            StationIdentity::groupsKey(kit.store), {{serial, serial}});
        MobileDevicesView page(&TestStore::writes(kit.store));
        // Devices in no group are gathered in a section after the named ones, and their rows have
        // an invalid colour, which means no stripe.
        QTRY_COMPARE(page.sectionTitles(), (QStringList{"Band", "Ungrouped"}));
        QCOMPARE(page.row(ear)->groupColor(), DeviceGroupHeader::colorFor("red"));
        QVERIFY(!page.row(vox)->groupColor().isValid());

        // The header that is clicked goes with the rebuild its click causes.
        auto* band = page.findChildren<DeviceGroupHeader*>().first();
        QCOMPARE(band->title(), QStringLiteral("Band"));
        QCOMPARE(band->scopeNote(), QStringLiteral("Applies to: 1 devices (group Band)"));
        // The pointer must not be used after this click, since the rebuild may delete the header.
        // The checks below ask the page and the stored settings instead.
        band->toggle()->click();
        QTRY_COMPARE(page.shownRowIds(), QList<qint64>{vox});
        // The collapsed state is written to the settings, not just held by the page.
        QVERIFY(UserDefaults::standard().string("groupsCollapsed.devices")->size() > 0);
    }

    void rowsFollowTheReadOnlyStateAlone()
    {
        LoopbackStation station;
        QVERIFY(station.listening());
        // The device list has to be in place before connecting, because the store reads it from
        // the station then.
        station.docs.insert(
            "/api/mts/paired/all",
            *JSONValue::parse(QByteArray(R"([{"mtUid":4,"type":"SEK","name":"Ear","serial":"4711",
                                "state":"Connected","commandBehavior":"Disabled"}])")));
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        QCoro::waitFor(
            TestStore::connection(store).connect(station.host(), LoopbackStation::kPassword, false));
        // The connection has to stand before the page is judged: without it the cells could be
        // unchangeable for another reason, and the first check of the tip would fail.
        QCOMPARE(TestStore::connection(store).state().kind(), StationState::ConnectionState::connected);
        MobileDevicesView page(&TestStore::writes(store));
        // The same cell pointer is used to the end, so its tip must be refreshed in place when the
        // lock changes.
        InlineParam* command = page.row(4)->param("commandBehavior");
        QVERIFY(!command->tip().isEmpty());
        QVERIFY(!command->tip().contains("can’t be changed"));

        // No device record changes: the lock alone redraws the rows.
        TestStore::usage(store).setUserLock(true);
        // The reason is added at the end of the usual tip, and it disappears again when the lock
        // is released.
        QTRY_VERIFY(command->tip().endsWith(" — can’t be changed: Locked to view-only (your lock)"));
        QVERIFY(page.row(4)->nameCell()->toolTip().contains("Locked to view-only"));
        TestStore::usage(store).setUserLock(false);
        QTRY_VERIFY(!command->tip().contains("can’t be changed"));
        // Ends the connection while both the store and the station still exist; the store,
        // declared later, is destroyed first.
        TestStore::connection(store).disconnect();
    }

    // Names as a station sends them, through its connection to the table:
    // the direction controls and marks are gone (the station's own name's
    // too), the record keeps a long name whole, the name cell cuts it at its end with "…" between
    // two characters, and each tip holding it shows at most a few hundred.
    void peerNamesInTheTable_data()
    {
        QTest::addColumn<QString>("sent");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<int>("cut"); // 0 whole, 1 cut, 2 either, as the widths fall
        // The two direction controls vanish without leaving a gap, so the three pieces join up as
        // "Q6aQ6bQ6c".
        QTest::newRow("turned around") << QStringLiteral("Q6a\u202eQ6b\u202cQ6c") << "Q6aQ6bQ6c" << 0;
        // Isolates, the direction mark and the zero-width character at the end go, while the
        // ordinary space between the words stays.
        QTest::newRow("isolated, with a mark")
            << QStringLiteral("\u2067Vox\u2069 \u200f2\ufeff") << QStringLiteral("Vox 2") << 0;
        // Far wider than any cell, so the name has to be cut wherever it is shown.
        const QString letters(10000, u'W');
        QTest::newRow("10 000 letters") << letters << letters << 1;
        const QString bold = QStringLiteral("<b>K09a</b>") + letters;
        QTest::newRow("markup and 10 000 letters") << bold << bold << 1;
        QTest::newRow("a heading") << QStringLiteral("<h1>K09b</h1>") << QStringLiteral("<h1>K09b</h1>") << 2;
        const QString image = QStringLiteral(R"(<img src="x" width="3000" height="2000">)");
        QTest::newRow("an image") << image << image << 2;
        // Each visible letter is two code points. A cut between them would leave an "e" without
        // its accent, which the check for character bounds catches.
        const QString accented = QStringLiteral("e\u0301").repeated(5000);
        QTest::newRow("letters and their accents") << accented << accented << 1;
        // Each symbol takes two UTF-16 units, so a cut at an odd position would leave half a
        // character.
        const QString pairs = QStringLiteral("\U0001F3A4").repeated(5000);
        QTest::newRow("surrogate pairs") << pairs << pairs << 1;
    }
    void peerNamesInTheTable()
    {
        QFETCH(QString, sent);
        QFETCH(QString, kept);
        QFETCH(int, cut);
        // Shown whole, or its start and "…" between two characters, as the row says.
        const auto shownAsSaid = [&kept, cut](const QString& text) {
            // A cut text is a start of the name plus "…", and the start must end on a character
            // bound. With accents, two whole letters are 4 units and pass; "e", accent, "e" is 3
            // units, which is no bound.
            const bool isCut = text.endsWith(u'…') && kept.startsWith(text.chopped(1)) &&
                               Graphemes::bounds(kept).contains(text.size() - 1);
            // Reads by the row's number: 2 accepts both forms, 1 insists on a cut text and 0 on
            // the whole name.
            return cut == 2 ? isCut || text == kept : cut == 1 ? isCut : text == kept;
        };
        // The station's own name has a direction control in it too, which must be gone by the time
        // it is displayed as "MainStage".
        LoopbackStation station(QStringLiteral("1234567890"), QStringLiteral("Main\u202eStage"));
        QVERIFY(station.listening());
        station.docs.insert(
            "/api/mts/paired/all",
            JSONValue(JSONValue::Array{JSONValue::object({{"mtUid", 4},
                                                          {"type", "SKM"},
                                                          {"name", sent},
                                                          {"serial", "4711"},
                                                          {"state", "Connected"},
                                                          {"connectedStateColor", "#FF0000"}})}));
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        QCoro::waitFor(
            TestStore::connection(store).connect(station.host(), LoopbackStation::kPassword, false));
        QCOMPARE(TestStore::connection(store).state().kind(), StationState::ConnectionState::connected);
        // The record holds the full name, so the shortening belongs to the widgets and a rename
        // still starts from the whole text.
        QCOMPARE(StationLookups::device(store, 4)->name(), kept);
        QCOMPARE(StationIdentity::displayName(store), QStringLiteral("MainStage"));

        MobileDevicesView page(&TestStore::writes(store));
        page.resize(1400, 500);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        TestStore::usage(store).setUserLock(true); // the name cell's tip names the device
        const QLabel* label = page.row(4)->nameCell()->nameLabel();
        // Long names are cut in tips, so the first 8 units are enough to recognise one; a shorter
        // name is matched whole. The label also needs a width before its text can be judged.
        QTRY_VERIFY(label->width() > 0 &&
                    PeerNameChecks::shown(page.row(4)->nameCell()->toolTip()).startsWith(kept.left(8)));
        const QString shown = label->text();
        QVERIFY2(shownAsSaid(shown), qPrintable(shown));
        // The shown text has to fit the label it stands in, or its end, the "…" included, would be
        // clipped.
        QVERIFY(label->fontMetrics().horizontalAdvance(shown) <= label->width());
        // The name cell's and the remove button's tips at least; each holds
        // as much of the name as it has room for.
        int tips = 0;
        for (const QWidget* widget : page.findChildren<QWidget*>()) {
            // Compares what a reader would see of the tip rather than its raw string, which may
            // hold markup or escapes.
            const QString tip = PeerNameChecks::shown(widget->toolTip());
            if (!tip.contains(kept.left(8)))
                continue;
            ++tips;
            // The limit counts visible characters, not UTF-16 units, so accented letters and
            // surrogate pairs are allowed as many as plain ones. A tip must end in "…" exactly
            // when the name alone exceeds that limit; counting up to one more than the limit is
            // enough to tell.
            QVERIFY2(Graphemes::count(tip) <= KitLook::kTipCharacters, qPrintable(widget->objectName()));
            // A tip is cut at its length only, whatever the room.
            QCOMPARE(tip.endsWith(u'…'),
                     Graphemes::count(kept, KitLook::kTipCharacters + 1) > KitLook::kTipCharacters);
        }
        // Guards the loop above, which would pass without checking anything if no tip named the
        // device.
        QVERIFY(tips >= 2);
        // Markup in a name never marks up a label or a tip (the remove button's and the RF
        // buttons' among them); every label holding the name stays within a name's width.
        const QStringList faults = PeerNameChecks::faults(&page, kept);
        // Joins the faults into the failure message, so one run shows them all.
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));

        // A popover that names the device grows with its title only so far.
        auto* led = page.row(4)->findChild<LEDColorButton*>();
        led->openSwatches();
        QTRY_VERIFY(led->swatchPopover() && led->swatchPopover()->isVisible());
        const QLabel* title = led->swatchPopover()->findChild<QLabel*>();
        // The limit is in points and is converted at the title's scale. Without it, a name of
        // 10,000 letters would stretch the popover with it.
        QVERIFY(title->width() <= UIScale::px(title, PopoverTitle::kWidestPt));
        QVERIFY2(shownAsSaid(title->text()), qPrintable(title->text()));
        led->swatchPopover()->close();
        TestStore::connection(store).disconnect();
    }

    void theHoveredRowIsMarked()
    {
        OfflineStoreKit kit;
        const qint64 ear = kit.addDevice("SEK", "Ear");
        const qint64 vox = kit.addDevice("SKM", "Vox");
        MobileDevicesView page(&TestStore::writes(kit.store));
        QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
        QEvent leave(QEvent::Leave);
        // The new row is entered before the old one is left, an order in which the events can
        // arrive. A late leave may clear just its own row, or the mark would vanish from the row
        // under the pointer.
        QCoreApplication::sendEvent(page.row(ear), &enter);
        QCoreApplication::sendEvent(page.row(vox), &enter);
        QCoreApplication::sendEvent(page.row(ear), &leave);
        QCOMPARE(page.hover()->current(), std::optional<qint64>(vox));
        // Checks both flags besides the current id, since a row draws its mark from its own flag
        // and two marked rows would not show in current().
        QVERIFY(page.hover()->flag(vox)->on());
        QVERIFY(!page.hover()->flag(ear)->on());
    }
};

// The moc output is included below because the test class is declared in this source file; without
// it the program would not link.
QTEST_MAIN(TestDeviceTableCells)
#include "tst_devicetablecells.moc"
