// The MIC and IEM settings blocks and the IEM meter column of one device
// over an offline station with records put into the mirror: rows per
// device type, one request per action, nothing while read-only but a
// planned MIC mode, the number control's stepping and the meter banks.

#include "devices/MeterStore.h"
#include "fakes/LoopbackStation.h"
#include "foundation/settings/AppSettings.h"
#include "platform/SharedInstance.h"
#include "support/LiveSwitch.h"
#include "support/OfflineStoreKit.h"
#include "support/StoreTestEnvironment.h"
#include "support/TestStore.h"
#include "support/WidgetsQuiet.h"
#include "ui/kit/chrome/Pill.h"
#include "ui/kit/controls/NumberEntryText.h"
#include "ui/kit/meters/VMeter.h"
#include "ui/zadezavu/links/LinkModeList.h"
#include "ui/zadezavu/links/LinkModePicker.h"
#include "ui/zadezavu/settings/DSNumberControls.h"
#include "ui/zadezavu/settings/DeviceIEMSettingsBlock.h"
#include "ui/zadezavu/settings/DeviceMicSettingsBlock.h"
#include "ui/zadezavu/settings/IEMMeterColumn.h"
#include "zadezavu/shell/settings/IEMSettingsRules.h"
#include "zadezavu/store/StationLookups.h"
#include "zadezavu/store/StationMeters.h"
#include "zadezavu/store/StationPreferences.h"
#include "zadezavu/store/StationRead.h"
#include "zadezavu/store/StationState.h"
#include "zadezavu/store/StationUsage.h"
#include "zadezavu/store/StationWrites.h"
#include "zadezavu/store/operations/InEarRouting.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QToolButton>

namespace {

// Lays the members of a JSON object over the mirrored record and ingests the whole record again at
// the device's path, as if the station had sent it. The device must exist and the patch must be an
// object, since both are dereferenced unchecked. The loop only inserts, so a member cannot be
// taken away like this; micRowsByDeviceType removes one by hand.
void patchDevice(StationRead& store, qint64 id, const char* patch)
{
    JSONValue::Object record = *StationLookups::device(store, id)->json.objectValue();
    // Held by value, because the parsed document is a temporary that ends with this statement.
    const JSONValue::Object members = *JSONValue::parse(QByteArray(patch))->objectValue();
    for (auto it = members.cbegin(); it != members.cend(); ++it)
        record.insert(it.key(), it.value());
    TestStore::ingest(store, QStringLiteral("/api/mts/paired/all/%1").arg(id), JSONValue(record));
}

// A row's control may be the tool button itself or a widget that holds one, so both are tried. The
// result is null when the row is missing or has no button, and callers check it before use.
QToolButton* menuOf(const DeviceSettingsGrid& block, const QString& caption)
{
    QWidget* control = block.rowControl(caption);
    if (auto* button = qobject_cast<QToolButton*>(control))
        return button;
    return control ? control->findChild<QToolButton*>() : nullptr;
}

/// Triggers the menu entry whose text is label.
bool pickEntry(QToolButton* menu, const QString& label)
{
    // The first enabled match is triggered and the search ends there. A disabled entry counts as
    // not found, so a locked menu makes the caller's check fail instead of passing without effect.
    for (QAction* action : menu->menu()->actions())
        if (action->text() == label && action->isEnabled()) {
            action->trigger();
            return true;
        }
    return false;
}

} // namespace

// Most tests here follow one path: put records into the store, hand the block a device with
// setDevice(), then read its rows or work a control and compare the requests. A block is given a
// device record, not a live link to one, so after a change to the store the tests call setDevice()
// again with the fresh record. Checks that nothing was sent settle first; expected writes are
// awaited.
class TestDeviceSettingsBlocks : public QObject
{
    Q_OBJECT

    std::unique_ptr<StoreTestEnvironment> m_env;

private Q_SLOTS:
    // The environment comes first, so that the settings object created after the reset begins
    // inside it.
    void init()
    {
        m_env = std::make_unique<StoreTestEnvironment>();
        SharedInstance<AppSettings>::reset();
    }
    // A short turn of the event loop lets queued events and deferred deletions from the test
    // finish while the environment still exists.
    void cleanup()
    {
        QTest::qWait(1);
        m_env.reset();
    }

    // Shows how a step is worked out for a control that has no value, and that results stay within
    // the range. Nothing is fed back into the control after a send, so the actions start from the
    // same state.
    void numberControlStepping()
    {
        QList<double> sent;
        DSNumberControl::Setup setup;
        // No number is set, so stepping starts at the lower bound of -60: up gives -59, down is
        // held at -60, Shift goes ten steps to -50, and a typed 3 is cut to the upper bound 0.
        setup.text = QStringLiteral("–");
        setup.range = {-60, 0};
        setup.step = 1;
        setup.showFader = true;
        setup.name = QStringLiteral("Level");
        setup.onSet = [&sent](double v) { sent.append(v); };
        DSNumberControl control(setup);
        control.arrows()->upButton()->click();
        control.arrows()->downButton()->click();
        QTest::mouseClick(control.arrows()->upButton(), Qt::LeftButton, Qt::ShiftModifier);
        control.typed(3, true);
        QCOMPARE(sent, (QList<double>{-59, -60, -50, 0}));
        QCOMPARE(control.arrows()->upButton()->toolTip(),
                 QStringLiteral("Level: one step up (Shift = 10 steps)"));

        sent.clear();
        setup.disabled = true;
        // The arrows are dead once disabled, but typed() is called past the widgets, so the
        // control itself has to refuse the value.
        control.update(setup);
        control.arrows()->upButton()->click();
        control.typed(3, false);
        QVERIFY(sent.isEmpty());
        QVERIFY(!control.arrows()->upButton()->isEnabled());
    }

    // A mic and an IEM block made at 100 % and switched live to 150 %, against
    // ones made at 150 %; and every margin and spacing 1.5 times its size at 100 %.
    void blocksFollowTheScale_data()
    {
        QTest::addColumn<bool>("iem");
        QTest::newRow("mic") << false;
        QTest::newRow("iem") << true;
    }
    void blocksFollowTheScale()
    {
        QFETCH(bool, iem);
        OfflineStoreKit kit;
        const qint64 id = iem ? kit.addDevice("SEK", "Ear") : kit.addDevice("SKM", "Vox");
        // Called once for every window the comparison needs, so it must build a complete block
        // each time: made under that window and filled from the store. The device id and the kind
        // are captured by copy.
        const auto make = [&kit, id, iem](QWidget& window) -> QWidget* {
            if (iem) {
                auto* block = new DeviceIEMSettingsBlock(&TestStore::writes(kit.store), &window);
                block->setDevice(*StationLookups::device(kit.store, id));
                return block;
            }
            auto* block = new DeviceMicSettingsBlock(&TestStore::writes(kit.store), &window);
            block->setDevice(*StationLookups::device(kit.store, id));
            return block;
        };
        LIVE_SWITCH_COMPARE_PLACES(LiveSwitch::besideFresh(make, QSize(700, 700), 50, false));
        const QStringList unscaled = LiveSwitch::unscaledLayouts(make, QSize(700, 700));
        // The offending layouts are joined into the failure text, so a failing run names them
        // rather than just reporting that there were some.
        QVERIFY2(unscaled.isEmpty(), qPrintable(unscaled.join(u'\n')));
    }

    // Which rows appear depends on the device type, not on the members present: the SKM record
    // carries both a cable emulation and a line selection, and still gets neither row. The SEK
    // shows the opposite, a row that stays although its member is gone.
    void micRowsByDeviceType()
    {
        OfflineStoreKit kit;
        const qint64 ear = kit.addDevice("SEK", "Ear");
        const qint64 vox = kit.addDevice("SKM", "Vox");
        patchDevice(kit.store, vox,
                    R"({"micModule":"MMD 935","cableEmulation":"Off","micLineSelection":"Mic"})");
        // The command state comes as the text "ACTIVE" here and as a boolean false further down;
        // the badge has to read both, as pressed and released.
        patchDevice(kit.store, ear,
                    R"({"micLineSelection":null,"commandState":"ACTIVE","commandBehavior":"Off"})");
        DeviceMicSettingsBlock skm(&TestStore::writes(kit.store));
        skm.setDevice(*StationLookups::device(kit.store, vox));
        QVERIFY(!skm.captions().contains("Mic / Line"));
        QVERIFY(!skm.captions().contains("Cable Emulation"));
        QVERIFY(!skm.capsuleLabel()->isHidden());
        QVERIFY(skm.capsuleLabel()->text().contains(QStringLiteral("MMD 935")));

        // An SEK without "micLineSelection" still has the row, titled "–" and disabled.
        JSONValue::Object record = *StationLookups::device(kit.store, ear)->json.objectValue();
        record.remove(QStringLiteral("micLineSelection"));
        TestStore::ingest(kit.store, QStringLiteral("/api/mts/paired/all/%1").arg(ear), JSONValue(record));
        DeviceMicSettingsBlock sek(&TestStore::writes(kit.store));
        sek.setDevice(*StationLookups::device(kit.store, ear));
        // This button, like the badge below, is looked up once and read again after the second
        // setDevice(), so the block must refresh its existing row and not replace it.
        QToolButton* line = menuOf(sek, "Mic / Line");
        QVERIFY(line);
        QCOMPARE(line->text(), QStringLiteral("–"));
        QVERIFY(!line->isEnabled());
        QVERIFY(sek.capsuleLabel()->isHidden());
        auto* badge = sek.rowControl("Command Button")->findChild<Pill*>();
        QVERIFY(badge);
        QCOMPARE(badge->text(), QStringLiteral("pressed"));

        // With the selection on Auto, the separate label tells what the device found, here Line,
        // and the button becomes usable because there is a selection to change.
        patchDevice(kit.store, ear,
                    R"({"micLineSelection":"Auto","micLineSelectionAutoValue":"Line","commandState":false})");
        sek.setDevice(*StationLookups::device(kit.store, ear));
        QVERIFY(line->isEnabled());
        auto* detected = sek.findChild<QLabel*>("detected");
        QVERIFY(detected && !detected->isHidden());
        QCOMPARE(detected->text(), QStringLiteral("detected: Line"));
        QCOMPARE(badge->text(), QStringLiteral("released"));
    }

    // The outputs of a device are found through the link: device and outputs carry the same
    // micAudiolinkId. Without a link there are no outputs to route, so the command routing rows
    // are absent too.
    void micOutputsAndCommandRouting()
    {
        OfflineStoreKit kit;
        const qint64 vox = kit.addDevice("SKM", "Vox");
        DeviceMicSettingsBlock block(&TestStore::writes(kit.store));
        block.setDevice(*StationLookups::device(kit.store, vox));
        QCOMPARE(block.findChild<QLabel*>("outputs")->text(), QStringLiteral("None"));
        QVERIFY(!block.captions().contains("Command Routing"));

        const qint64 mic = kit.addLink(4, 0);
        // Outputs 0 and 2 get the link of the device. Their indices count from zero while the
        // label counts from one, hence "1, 3", and the routing row names the first of them, "Ch
        // 1".
        kit.put("/api/mts/paired/all/" + QString::number(vox), "micAudiolinkId", mic);
        kit.put("/api/audio/outputs/0", "micAudiolinkId", mic);
        kit.put("/api/audio/outputs/2", "micAudiolinkId", mic);
        // The record fetched before the link was set does not know about it, so the block is given
        // the new one.
        block.setDevice(*StationLookups::device(kit.store, vox));
        QCOMPARE(block.findChild<QLabel*>("outputs")->text(), QStringLiteral("1, 3"));
        QVERIFY(block.captions().contains("Command Routing"));
        QCOMPARE(block.findChild<QLabel*>("routingChannel")->text(), QStringLiteral("Ch 1"));
        QVERIFY(block.noLinkLabel()->isHidden());

        // Routing edits the first output only, one request.
        auto* dante = block.findChild<QToolButton*>("aoIpEnableIfCommandIsEnabled");
        QVERIFY(dante && dante->isEnabled());
        // Set after the preparing puts, so that the comparison below sees just the request caused
        // by the menu.
        kit.mark();
        QVERIFY(pickEntry(dante, dante->menu()->actions().last()->text()));
        QTRY_COMPARE(kit.writes(), QStringList{"PUT /api/audio/outputs/0"});
    }

    // One choice in the Low Cut menu must end in a single PUT to this device's own record. The
    // exact list comparison would also fail on a second request or another path.
    void micWritesOneRequestPerAction()
    {
        OfflineStoreKit kit;
        const qint64 ear = kit.addDevice("SEK", "Ear");
        DeviceMicSettingsBlock block(&TestStore::writes(kit.store));
        block.setDevice(*StationLookups::device(kit.store, ear));
        QToolButton* lowCut = menuOf(block, "Low Cut");
        QVERIFY(lowCut);
        kit.mark();
        QVERIFY(pickEntry(lowCut, lowCut->menu()->actions().at(2)->text()));
        QTRY_COMPARE(kit.writes(), QStringList{"PUT /api/mts/paired/all/" + QString::number(ear)});
    }

    // Follows the channel and interface menus from no link at all to a stereo pair. The interface
    // belongs to the inputs feeding the IEM, so without a channel there is nothing to set and its
    // menu is disabled.
    void iemRoutingRows()
    {
        OfflineStoreKit kit(true);
        const qint64 ear = kit.addDevice("SEK", "Ear");
        DeviceIEMSettingsBlock block(&TestStore::writes(kit.store));
        block.setDevice(*StationLookups::device(kit.store, ear));
        QCOMPARE(block.interfaceMenu()->text(), QStringLiteral("–"));
        QVERIFY(!block.interfaceMenu()->isEnabled());
        QCOMPARE(block.interfaceMenu()->toolTip(),
                 QStringLiteral("Unavailable – choose an Audio Channel first"));
        QCOMPARE(block.channelMenu()->text(), QStringLiteral("None"));
        QCOMPARE(block.noLinkLabel()->text(), QStringLiteral("None"));
        kit.mark();
        block.chooseChannel(-1); // None without a link does nothing
        // Settles before looking, so a request sent late by the None choice would still be caught.
        QVERIFY(WidgetsQuiet::settle());
        QVERIFY(kit.writes().isEmpty());

        // A stereo pair on inputs 3 and 4 with differing sources.
        QVERIFY(QCoro::waitFor(TestStore::writes(kit.store).inEar().makeStereoIEM(ear, 2, 7)).has_value());
        // With two different sources there is no one answer to show: the title is the long dash,
        // not the short one used without a channel, and no menu entry carries a mark.
        kit.put("/api/audio/inputs/2", "inputSource", JSONValue("AoIp"));
        kit.put("/api/audio/inputs/3", "inputSource", JSONValue("Madi1"));
        block.setDevice(*StationLookups::device(kit.store, ear));
        QCOMPARE(block.channelMenu()->text(), QStringLiteral("3 + 4"));
        QVERIFY(block.channelMenu()->toolTip().startsWith(QStringLiteral("Audio Channel: 3 + 4 (stereo)")));
        QCOMPARE(block.interfaceMenu()->text(), QStringLiteral("—"));
        for (QAction* action : block.interfaceMenu()->menu()->actions())
            QVERIFY(action->icon().isNull());
        kit.mark();
        // Choosing one source brings the pair back together. The rule lists input 2 alone as the
        // write to ask for, yet two requests go out, because setting the first input makes the
        // store set input 3 as well.
        QVERIFY(pickEntry(block.interfaceMenu(), QStringLiteral("MADI 2")));
        // The pair once, through its first input; the store sets the partner.
        QCOMPARE(
            IEMSettingsRules::sourceWrites(
                kit.store, StationLookups::iemInputs(kit.store, *StationLookups::device(kit.store, ear))),
            QList<qint64>{2});
        QTRY_COMPARE(kit.writes(), (QStringList{"PUT /api/audio/inputs/2", "PUT /api/audio/inputs/3"}));
        QTRY_COMPARE(kit.member("/api/audio/inputs/3", "inputSource"), JSONValue("Madi2"));
    }

    // A link that feeds an input but has no device yet is offered as something to join. The IEM
    // must take over the link as it is: mode 3, given at creation, is still there afterwards.
    void iemJoinsWithTheLinksMode()
    {
        OfflineStoreKit kit;
        const qint64 ear = kit.addDevice("SEK", "Ear");
        const qint64 link = kit.addLink(3, 0);
        kit.put("/api/audio/inputs/4", "iemAudiolinkId", link);
        DeviceIEMSettingsBlock block(&TestStore::writes(kit.store));
        block.setDevice(*StationLookups::device(kit.store, ear));
        QToolButton* channel = block.channelMenu();
        // The input with index 4 is shown as 5. The link's number is only known at run time, so
        // the label is built from it; pickEntry() compares the full text.
        const QString join = "5 – join: Link #" + QString::number(link) + ": no device";
        kit.mark();
        QVERIFY(pickEntry(channel, join));
        QTRY_COMPARE(StationLookups::device(kit.store, ear)->iemLink(), std::optional<qint64>(link));
        QCOMPARE(*StationLookups::audioLink(kit.store, link)->json["modeId"]->intValue(), 3);
    }

    // Feeds the block a contradictory record, with the minimum at 0 above the maximum at -6, and
    // expects usable ranges without any correction being sent to the station.
    void headphoneRows()
    {
        OfflineStoreKit kit;
        const qint64 ear = kit.addDevice("SEK", "Ear");
        patchDevice(kit.store, ear, R"({"headphoneVolumeMin":0,"headphoneVolumeMax":-6,"headphoneVolume":-3,
                                        "headphoneVolumeLimit":-3,"headphoneBalance":0.3,
                                        "headphoneMonoBalanced":false,"headphonePlugState":"plugged",
                                        "state":"Disconnected"})");
        DeviceIEMSettingsBlock block(&TestStore::writes(kit.store));
        // Placed before setDevice(), so that a write caused by merely showing the record would
        // count as well.
        kit.mark();
        block.setDevice(*StationLookups::device(kit.store, ear));
        // The crossed limits leave volume and volume limit a range of 0 to 0, with the ends in
        // order, instead of one that runs backwards from 0 to -6.
        for (const char* key : {"headphoneVolume", "headphoneVolumeLimit"}) {
            const DSNumberControl::Setup& setup = block.numberControl(key)->setup();
            QCOMPARE(setup.range.lower, 0.0);
            QCOMPARE(setup.range.upper, 0.0);
        }
        // The two limits bound each other: the maximum may not go below the minimum of 0, and the
        // minimum may not go above the maximum of -6.
        QCOMPARE(block.numberControl("headphoneVolumeMax")->setup().range.lower, 0.0);
        QCOMPARE(block.numberControl("headphoneVolumeMin")->setup().range.upper, -6.0);
        // The record says plugged, but the device is disconnected, so the label does not pass on
        // that state.
        QCOMPARE(block.plugLabel()->text(), QStringLiteral("unknown"));
        QVERIFY(WidgetsQuiet::settle());
        QVERIFY(kit.writes().isEmpty()); // nothing is rewritten

        // Of 21 presets the one at index 10 is the middle. A balance of 0.3 still marks Center, so
        // the mark does not need an exact match.
        const QList<QAction*> balance = block.presetMenu("headphoneBalance")->menu()->actions();
        QCOMPARE(balance.size(), 21);
        QCOMPARE(balance[10]->text(), QStringLiteral("Center"));
        QVERIFY(!balance[10]->icon().isNull());

        kit.mark();
        block.numberControl("headphoneVolumeMax")->arrow(1, false);
        QTRY_COMPARE(kit.writes().size(), 1);
    }

    // Works one control after another under the user lock and compares the station's request log.
    // Many calls go straight to the methods behind the controls, because a disabled widget would
    // stop a click before the block's own refusal could be seen.
    void readOnlyStoreSendsNothingButAPlan()
    {
        LoopbackStation station;
        QVERIFY(station.listening());
        // The device is looked up by its mtUid 4, while the planned mode at the end is stored
        // under its serial "4711".
        station.docs.insert("/api/mts/paired/all", *JSONValue::parse(QByteArray(R"([{"mtUid":4,"type":"SEK",
            "name":"Ear","serial":"4711","state":"Connected","micPreampGain":12,"micLowCutHz":20,
            "micLineSelection":"Mic","micTestToneEnabled":false,"micTestToneLevel":-20,"commandBehavior":"Off",
            "headphoneVolume":-6,"headphoneVolumeMax":6,"headphoneVolumeMin":-24,"headphoneBalance":0,
            "headphoneMonoBalanced":false}])")));
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        QCoro::waitFor(
            TestStore::connection(store).connect(station.host(), LoopbackStation::kPassword, false));
        // The lock is set after the connection stands, so the lock, and not a missing connection,
        // is what makes the store read-only here.
        QCOMPARE(TestStore::connection(store).state().kind(), StationState::ConnectionState::connected);
        TestStore::usage(store).setUserLock(true);
        const MobileDevice device = *StationLookups::device(store, 4);
        DeviceMicSettingsBlock mic(&TestStore::writes(store));
        mic.setDevice(device);
        DeviceIEMSettingsBlock iem(&TestStore::writes(store));
        iem.setDevice(device);
        QVERIFY(!mic.lockLabel()->isHidden());
        QCOMPARE(mic.lockLabel()->text(), QStringLiteral("Can’t change: Locked to view-only (your lock)"));
        QToolButton* lowCut = menuOf(mic, "Low Cut");
        QVERIFY(!lowCut->isEnabled());
        QVERIFY(lowCut->toolTip().endsWith(
            QStringLiteral(" – can’t be changed: Locked to view-only (your lock)")));
        // Connecting has already produced requests, so the log is compared from this position on.
        const qsizetype before = station.requestLines().size();

        lowCut->menu()->actions().at(1)->trigger();
        qobject_cast<DSNumberControl*>(mic.rowControl("Gain"))->typed(20, false);
        qobject_cast<DSNumberControl*>(mic.rowControl("Gain"))->arrow(1, false);
        mic.findChild<QCheckBox*>("micTestToneEnabled")->click();
        iem.numberControl("headphoneVolumeMax")->arrow(1, false);
        iem.numberControl("headphoneBalance")->typed(10, false);
        iem.presetMenu("headphoneVolumeMin")->menu()->actions().first()->trigger();
        iem.phonesButton(true)->click();
        iem.chooseChannel(0);
        iem.chooseSource(JSONValue("Madi1"));
        iem.clearChannel();
        // One wait covers the whole series of actions; anything they had queued would have reached
        // the log by the comparison.
        QVERIFY(WidgetsQuiet::settle());
        QCOMPARE(station.requestLines().mid(before), QStringList{});

        // The one change a read-only store still takes: a planned MIC mode.
        QVERIFY(mic.linkModePicker()->isEnabled());
        mic.linkModePicker()->show();
        // The list is fetched after it has been presented and checked for null before the click.
        mic.linkModePicker()->presentList();
        LinkModeList* list = mic.linkModePicker()->list();
        QVERIFY(list);
        list->clickRow(10);
        // The plan lands in the preferences under the device's serial and shows in the picker and
        // the label. The last comparison uses the same starting position as before, so the plan
        // too has to stay off the wire.
        QCOMPARE(StationPreferences::plannedMode(QStringLiteral("4711")), std::optional<qint64>(10));
        QCOMPARE(mic.linkModePicker()->selection(), std::optional<qint64>(10));
        QCOMPARE(mic.noLinkLabel()->text(), QStringLiteral("None (plan)"));
        QVERIFY(WidgetsQuiet::settle());
        QCOMPARE(station.requestLines().mid(before), QStringList{});
    }

    // Takes the column from no input to one and then to a stereo pair. The number of meters
    // follows the inputs: one placeholder without a level source, one for mono, two for stereo.
    void meterColumn()
    {
        OfflineStoreKit kit(true);
        const qint64 ear = kit.addDevice("SEK", "Ear");
        IEMMeterColumn column(&kit.store, 200);
        column.setDevice(*StationLookups::device(kit.store, ear));
        QCOMPARE(column.meters().size(), 1);
        QCOMPARE(column.footer()->text(), QStringLiteral("dB"));
        QCOMPARE(column.toolTip(),
                 QStringLiteral("No IEM level – no base station input is feeding the IEM (mono)"));

        // Input index 4 feeds the IEM, which the tooltip below counts as input 5.
        QVERIFY(
            QCoro::waitFor(TestStore::writes(kit.store).inEar().routeInputToDevice(4, ear, 4)).has_value());
        kit.put("/api/audio/inputs/4", "inputSource", JSONValue("Madi1"));
        // The level is picked by source and index: Madi1 selects madi1In, and index 4 its fifth
        // entries, peak -6 and rms -9. The other channels and the aoIpIn block hold different
        // numbers, so reading the wrong place would show in the comparison.
        TestStore::meters(kit.store).ingest(
            *JSONValue::parse(QByteArray(R"({"madi1In":{"peak":[-1,-1,-1,-1,-6],
                                                                   "rms":[-2,-2,-2,-2,-9]},
                                                                  "aoIpIn":{"peak":[-30,-30,-30,-30,-30]}})")),
            &kit.store);
        column.setDevice(*StationLookups::device(kit.store, ear));
        QCOMPARE(column.meters().size(), 1);
        QCOMPARE(column.meters().first()->level(), std::optional<MeterLevel>(MeterLevel{-6, -9}));
        QCOMPARE(column.toolTip(), QStringLiteral("IEM audio level at base station input 5 (mono)"));

        // The same device moves from its single input to a pair starting at index 2, and after the
        // next setDevice() the column has to grow a second meter and change its footer.
        QVERIFY(QCoro::waitFor(TestStore::writes(kit.store).inEar().makeStereoIEM(ear, 2, 7)).has_value());
        column.setDevice(*StationLookups::device(kit.store, ear));
        QCOMPARE(column.meters().size(), 2);
        QCOMPARE(column.footer()->text(), QStringLiteral("L   R"));
        QVERIFY(column.toolTip().endsWith(QStringLiteral(" (stereo)")));
        // The column is shown before the scale is measured, so that its layout has given the scale
        // a width.
        column.show();
        auto* scale = column.findChild<DeviceMeterScale*>();
        QVERIFY(scale && scale->width() > 0);
        // For a height of 200 the tick for 0 lies on the top edge, at 0, while its label sits 4
        // lower.
        QCOMPARE(DeviceMeterScale::labelY(0, 200), 4.0);
        QCOMPARE(DeviceMeterScale::tickY(0, 200), 0.0);
    }
};

QTEST_MAIN(TestDeviceSettingsBlocks)
#include "tst_devicesettingsblocks.moc"
