// The device group header as the lists place it: its summary, ⌥-click over
// every section through the collapse key, the group menu's writes (one
// device after another, recorded by an offline station), the confirmed
// delete and dropped device ids.

#include "devices/DeviceGroupSections.h"
#include "devices/DeviceGroupStore.h"
#include "foundation/settings/AppSettings.h"
#include "platform/SharedInstance.h"
#include "platform/UserDefaults.h"
#include "support/OfflineStoreKit.h"
#include "support/PromptWindow.h"
#include "support/StoreTestData.h"
#include "support/StoreTestEnvironment.h"
#include "support/TestLanguage.h"
#include "support/TestStore.h"
#include "support/WidgetsQuiet.h"
#include "ui/kit/chrome/AskerLink.h"
#include "ui/kit/chrome/DeviceGroupHeader.h"
#include "ui/kit/controls/ColorHex.h"
#include "ui/kit/controls/ConfirmPrompt.h"
#include "ui/zadezavu/groups/GroupHeaderActions.h"
#include "ui/zadezavu/reorder/DeviceReorderKit.h"
#include "zadezavu/store/StationIdentity.h"
#include "zadezavu/store/StationLookups.h"
#include "zadezavu/store/StationRead.h"
#include "zadezavu/store/StationWrites.h"

#include <QFrame>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QUuid>

using namespace StoreTestData;

namespace {

// Where altClick keeps the collapsed sections: one comma-separated text of group ids, plus
// "ungrouped" for the devices in no group.
constexpr auto kGhaKey = "groupsCollapsed.devices";

// Compares an entry's text before entering its submenu, so "Change color" yields the entry that
// holds the colours, while a colour's label is found inside it. Null if nothing matches; callers
// use the result unchecked, so the text has to be exact.
QAction* ghaAction(const QMenu& menu, const QString& text)
{
    for (QAction* action : menu.actions()) {
        if (action->text() == text)
            return action;
        if (action->menu())
            if (QAction* inner = ghaAction(*action->menu(), text))
                return inner;
    }
    return nullptr;
}

/// Three devices, the first two in "Vocals".
struct GhaStation
{
    OfflineStoreKit kit;
    QList<qint64> ids;
    // The group as it was when created. It is a copy, so later changes show only in
    // DeviceGroupStore, which the tests ask again after a write.
    DeviceGroup vocals;

    // The devices come first, because the group's member keys are made from their records. The
    // third stays outside so that there is one to drop onto the group.
    GhaStation()
    {
        ids.append(kit.addDevice("SKM", "One"));
        ids.append(kit.addDevice("SEK", "Two"));
        ids.append(kit.addDevice("SKM", "Three"));
        vocals = DeviceGroupStore::shared().create("Vocals", "green",
                                                   {groupMemberKey(device(0)), groupMemberKey(device(1))},
                                                   StationIdentity::groupsKey(kit.store));
    }
    // Returns a copy of the record the store holds now. The index must be 0 to 2 and the device
    // still present, since the lookup is dereferenced unchecked.
    [[nodiscard]] MobileDevice device(int index) const
    {
        return *StationLookups::device(kit.store, ids[index]);
    }
    // Fills in what a header of "Vocals" needs and leaves the collapse key and the callbacks for
    // the test to set. The devices are passed separately and need not match the group's members.
    // The result points into this station, which therefore has to outlive the header.
    [[nodiscard]] GroupHeaderInputs inputs(QList<MobileDevice> devices)
    {
        GroupHeaderInputs in;
        in.store = &kit.store;
        in.writes = &TestStore::writes(kit.store);
        in.group = vocals;
        in.devices = std::move(devices);
        return in;
    }
};

} // namespace

// Drives the headers through their menus, buttons and events, then checks what reached the group
// store, the user defaults or the offline station. Questions are answered by the recorder set in
// init(), except in the test that removes it to see the real box.
class TestGroupHeaderActions : public QObject
{
    Q_OBJECT

    std::unique_ptr<StoreTestEnvironment> m_env;
    // The questions asked during the current test, in order; emptied before each test.
    QList<ConfirmPrompt> m_prompts;
    // What the recorder replies. It is not reset between tests, so a test that leads to a question
    // sets it first.
    bool m_answer = false;

private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<StoreTestEnvironment>();
        SharedInstance<AppSettings>::reset();
        SharedInstance<DeviceGroupStore>::reset();
        // The drag session is shared as well, and a row marker left over from one test would show
        // up in the next.
        SharedInstance<DeviceDragSession>::reset();
        setTestLanguage("en");
        m_prompts.clear();
        // Stands in for the message box: the question is noted and answered at once, so the code
        // behind a confirmed delete runs within the click. It captures this object and therefore
        // has to be taken out again in cleanup().
        ConfirmPrompt::setAnswerer([this](QWidget*, const ConfirmPrompt& prompt) {
            m_prompts.append(prompt);
            return m_answer;
        });
    }
    void cleanup()
    {
        ConfirmPrompt::setAnswerer({});
        // Lets deferred deletions and pending work run while the shared objects and the
        // environment they may use still exist.
        QTest::qWait(1);
        SharedInstance<DeviceDragSession>::reset();
        SharedInstance<DeviceGroupStore>::reset();
        m_env.reset();
    }

    void summaryAndEmptyGroup()
    {
        GhaStation station;
        // The summary counts "Connected" and "Syncing" as connected, which makes 2 of 3. The
        // lowest battery is taken from those two, 80 and 55, so the 5 of the device that is off
        // does not count. The 55 arrives as text and is read as a number all the same.
        GroupHeaderInputs in =
            station.inputs({MobileDevice{1, parsed(R"({"state":"Connected","batteryFillLevel":80})")},
                            MobileDevice{2, parsed(R"({"state":"Syncing","batteryFillLevel":"55"})")},
                            MobileDevice{3, parsed(R"({"state":"Off","batteryFillLevel":5})")}});
        // Beside its inline row the title is compact, its summary one short line.
        GroupHeaderInputs compact = in;
        // Set on a copy, so the inputs without inline content still make the wide header further
        // down, with the same figures in longer words.
        compact.inlineContent = new QWidget;
        std::unique_ptr<DeviceGroupHeader> header(GroupHeaderActions::make(compact));
        QCOMPARE(header->summaryText(), QStringLiteral("3 devices · 2 conn. · 55 %"));
        QCOMPARE(header->title(), QStringLiteral("Vocals"));
        QVERIFY(GroupHeaderActions::of(header.get())->settingsButton());
        std::unique_ptr<DeviceGroupHeader> wide(GroupHeaderActions::make(in));
        QCOMPARE(wide->summaryText(), QStringLiteral("3 devices 2 connected battery min 55 %"));

        std::unique_ptr<DeviceGroupHeader> empty(GroupHeaderActions::make(station.inputs({})));
        GroupHeaderActions* actions = GroupHeaderActions::of(empty.get());
        // With no devices there is no lowest battery, and that part of the summary is left out
        // instead of showing a zero.
        QCOMPARE(empty->summaryText(), QStringLiteral("0 devices 0 connected"));
        QVERIFY(!actions->settingsButton());
        // The button is gone, but the entry stays in the menu, disabled, so the menu has the same
        // entries with or without devices.
        QVERIFY(!ghaAction(*actions->menu(), "Group settings…")->isEnabled());
        QStringList texts;
        for (const QAction* action : actions->menu()->actions())
            texts.append(action->isSeparator() ? QStringLiteral("—") : action->text());
        QCOMPARE(texts,
                 (QStringList{"Identify all", "Group settings…", "Bulk edit…", "Set LED color to group color",
                              "—", "Rename…", "Change color", "—", "Delete group…"}));
        // An empty group sends nothing and bulk-edits nobody.
        std::optional<QSet<qint64>> bulk;
        // An optional tells a callback that never ran from one that ran with an empty set; the
        // comparison below expects the latter.
        GroupHeaderInputs none = station.inputs({});
        none.onBulkEdit = [&bulk](const QSet<qint64>& ids) { bulk = ids; };
        std::unique_ptr<DeviceGroupHeader> again(GroupHeaderActions::make(none));
        // Starts a new count of writes, so those made while setting up do not matter.
        station.kit.mark();
        ghaAction(*GroupHeaderActions::of(again.get())->menu(), "Identify all")->trigger();
        ghaAction(*GroupHeaderActions::of(again.get())->menu(), "Set LED color to group color")->trigger();
        ghaAction(*GroupHeaderActions::of(again.get())->menu(), "Bulk edit…")->trigger();
        // The writes are sent asynchronously, so an empty list proves something only after things
        // have come to rest.
        QVERIFY(WidgetsQuiet::settle());
        QVERIFY(station.kit.writes().isEmpty());
        QCOMPARE(bulk, QSet<qint64>());

        // The section of devices in no group has no menu.
        GroupHeaderInputs ungrouped = station.inputs({station.device(2)});
        // No group at all marks the section of the remaining devices. It gets its own title and no
        // menu, as there is nothing to rename, recolour or delete.
        ungrouped.group.reset();
        std::unique_ptr<DeviceGroupHeader> rest(GroupHeaderActions::make(ungrouped));
        QVERIFY(!GroupHeaderActions::of(rest.get())->menuButton());
        QCOMPARE(rest->title(), QStringLiteral("Ungrouped"));
        // Being a drop target is shown by the strength of the fill alone here: 0.08 at rest and
        // 0.30 while targeted.
        QCOMPARE(rest->fillOpacity(), 0.08);
        rest->setTargeted(true);
        QCOMPARE(rest->fillOpacity(), 0.30);
    }

    void altClick_data()
    {
        // With a key the header changes the sections of all groups through the user defaults;
        // without one it can only ask its owner to change this one.
        QTest::addColumn<bool>("withKey");
        QTest::addColumn<bool>("collapsed");
        QTest::addColumn<bool>("doubleClick");
        QTest::newRow("expanded: all collapse") << true << false << false;
        QTest::newRow("collapsed: all expand") << true << true << false;
        QTest::newRow("double-click, expanded") << true << false << true;
        QTest::newRow("no key: only its own section") << false << false << false;
        QTest::newRow("no key, collapsed") << false << true << true;
    }
    void altClick()
    {
        QFETCH(bool, withKey);
        QFETCH(bool, collapsed);
        QFETCH(bool, doubleClick);
        GhaStation station;
        const QString key = QString::fromLatin1(kGhaKey);
        // Has no header in this test. Its id must still turn up in the stored list, which shows
        // that the groups are taken from the group store and not from the headers on screen.
        const DeviceGroup other = DeviceGroupStore::shared().create(
            "Band", "red", {}, StationIdentity::groupsKey(station.kit.store));
        // A starting value that differs from both results of a click with a key, so a click that
        // stored nothing would be noticed.
        UserDefaults::standard().set(key, QStringLiteral("ungrouped"));
        GroupHeaderInputs in = station.inputs({station.device(0)});
        in.collapsed = collapsed;
        if (withKey)
            in.collapseKey = key;
        std::unique_ptr<DeviceGroupHeader> header(GroupHeaderActions::make(in));
        header->show();
        QSignalSpy own(header.get(), &DeviceGroupHeader::collapseRequested);
        // The two ways to ask for it: a double-click on the header's own surface, near its corner
        // and off the buttons, and a single click on the toggle. Both are made with ⌥ held.
        if (doubleClick)
            QTest::mouseDClick(header.get(), Qt::LeftButton, Qt::AltModifier, QPoint(2, 2));
        else
            QTest::mouseClick(header->toggle(), Qt::LeftButton, Qt::AltModifier);
        // An entry that was removed and one that is empty read the same here; both mean that no
        // section is collapsed.
        const QString stored = UserDefaults::standard().string(key).value_or(QString());
        if (!withKey) {
            QCOMPARE(own.size(), 1);
            // The signal carries the state asked for, not the present one: an expanded header
            // sends true.
            QCOMPARE(own.first().first().toBool(), !collapsed);
            QCOMPARE(stored, QStringLiteral("ungrouped"));
            return;
        }
        // With a key the header writes the new state itself and sends no signal, so the owner does
        // not switch this section a second time.
        QCOMPARE(own.size(), 0);
        if (collapsed) {
            QCOMPARE(stored, QString());
        } else {
            // The stored form is sorted: ids without braces in capitals, then "ungrouped", which
            // sorts last because small letters come after digits and capitals.
            QStringList all{station.vocals.id.toString(QUuid::WithoutBraces).toUpper(),
                            other.id.toString(QUuid::WithoutBraces).toUpper(), "ungrouped"};
            all.sort();
            QCOMPARE(stored, all.join(','));
        }
    }

    void identifyAndLED()
    {
        GhaStation station;
        // The menu keeps the devices as they were; one lacks the LED field.
        MobileDevice bare = station.device(1);
        // Works on a copy of the record. The device in the store keeps its LED field; only the one
        // handed to the header lacks it, so the skipping below is decided by what the header was
        // given.
        JSONValue::Object record = *bare.json.objectValue();
        record.remove(QStringLiteral("connectedStateColor"));
        bare.json = JSONValue(record);
        std::unique_ptr<DeviceGroupHeader> header(
            GroupHeaderActions::make(station.inputs({station.device(0), bare, station.device(2)})));
        QMenu& menu = *GroupHeaderActions::of(header.get())->menu();
        station.kit.mark();
        ghaAction(menu, "Identify all")->trigger();
        // Waited for, because the requests go out one after another. Their order is that of the
        // devices passed in, not the order of the answers.
        QTRY_COMPARE(station.kit.writes().size(), 3);
        QCOMPARE(station.kit.writes(),
                 (QStringList{"PUT " + path(kPaired, station.ids[0]), "PUT " + path(kPaired, station.ids[1]),
                              "PUT " + path(kPaired, station.ids[2])}));
        station.kit.mark();
        ghaAction(menu, "Set LED color to group color")->trigger();
        // Two writes for three devices: the middle one has no LED field and is passed over, and
        // the third still gets its turn.
        QTRY_COMPARE(station.kit.writes().size(), 2);
        QCOMPARE(station.kit.writes(), (QStringList{"PUT " + path(kPaired, station.ids[0]),
                                                    "PUT " + path(kPaired, station.ids[2])}));
        // The colour is sent as the hex text of the tint the header itself uses, so the expected
        // value is derived from the same function. The table in the next test pins down the actual
        // values.
        const QString hex = *ColorHex::hexString(DeviceGroupHeader::colorFor("green"));
        QCOMPARE(station.kit.bodies().last()["connectedStateColor"], JSONValue(hex));
    }

    void ledColourIsThePaletteColour_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("led");
        QTest::newRow("blue") << "blue"
                              << "#3380FF";
        QTest::newRow("green") << "green"
                               << "#33C759";
        QTest::newRow("orange") << "orange"
                                << "#FF9400";
        QTest::newRow("pink") << "pink"
                              << "#FF59B3";
        QTest::newRow("purple") << "purple"
                                << "#9E66F2";
        QTest::newRow("red") << "red"
                             << "#F23B3B";
        QTest::newRow("yellow") << "yellow"
                                << "#FFD600";
        QTest::newRow("teal") << "teal"
                              << "#26BFCC";
        // A name outside the palette falls back to blue's value, so an unknown stored colour still
        // gives a valid LED colour.
        QTest::newRow("gray is no palette colour") << "gray"
                                                   << "#3380FF";
        // Names are matched with their case: "Red" is not "red" and falls back to blue.
        QTest::newRow("capitalised") << "Red"
                                     << "#3380FF";
        QTest::newRow("empty") << ""
                               << "#3380FF";
    }
    void ledColourIsThePaletteColour()
    {
        // What "Set LED color to group color" writes and the header is tinted
        // with: the group palette, whatever the desktop's accent colours are.
        QFETCH(QString, name);
        QFETCH(QString, led);
        // The conversion returns an optional, so the expected text is wrapped to match; a colour
        // without a hex form would fail here instead of being dereferenced.
        QCOMPARE(ColorHex::hexString(DeviceGroupHeader::colorFor(name)), std::optional<QString>(led));
    }

    void renameRecolorAndDelete()
    {
        GhaStation station;
        std::optional<GroupEditorRequest> request;
        GroupHeaderInputs in = station.inputs({station.device(0), station.device(1)});
        // "Rename…" changes nothing itself. It hands a request to the owner, who opens the editor.
        in.onEdit = [&request](const GroupEditorRequest& r) { request = r; };
        std::unique_ptr<DeviceGroupHeader> header(GroupHeaderActions::make(in));
        QMenu& menu = *GroupHeaderActions::of(header.get())->menu();
        ghaAction(menu, "Rename…")->trigger();
        QVERIFY(request);
        QCOMPARE(request->groupId, station.vocals.id);
        QCOMPARE(request->name, QStringLiteral("Vocals"));
        QCOMPARE(request->colorName, QStringLiteral("green"));
        // No serials and an existing group's id: the request is for editing and adds no devices.
        // Its own id is separate from the group's and must be set.
        QVERIFY(request->serials.isEmpty());
        QVERIFY(!request->id.isNull());

        QList<QAction*> checked;
        // The submenu's entries are walked directly, so a second ticked colour would be noticed as
        // well as none.
        for (QAction* action : ghaAction(menu, "Change color")->menu()->actions())
            if (action->isChecked())
                checked.append(action);
        QCOMPARE(checked.size(), 1);
        QCOMPARE(checked.first()->text(), DeviceGroup::colorLabel("green"));
        // Found by its translated label inside the submenu, while the store keeps the plain name
        // "pink". Unlike renaming, this choice is written at once.
        ghaAction(menu, DeviceGroup::colorLabel("pink"))->trigger();
        const QString key = StationIdentity::groupsKey(station.kit.store);
        QCOMPARE(DeviceGroupStore::shared().groups(key).first().colorName, QStringLiteral("pink"));

        // Refused first: the question is asked, but the group must still be there. The same entry
        // is then used again with the other answer.
        m_answer = false;
        ghaAction(menu, "Delete group…")->trigger();
        QCOMPARE(m_prompts.size(), 1);
        QCOMPARE(m_prompts.first().title, QStringLiteral("Delete group Vocals?"));
        QCOMPARE(m_prompts.first().confirmText, QStringLiteral("Delete group"));
        QVERIFY(m_prompts.first().destructive);
        QCOMPARE(DeviceGroupStore::shared().groups(key).size(), 1);
        m_answer = true;
        ghaAction(menu, "Delete group…")->trigger();
        QVERIFY(DeviceGroupStore::shared().groups(key).isEmpty());
        // Deleting a group loses no device. The three end up in the one section that remains,
        // although two of them were members.
        const QList<DeviceGroupSection> sections =
            deviceGroupSections(station.kit.store.devices(), DeviceGroupStore::shared().groups(key));
        QCOMPARE(sections.size(), 1);
        QCOMPARE(sections.first().devices.size(), 3);
    }

    // The real box over the window: the header does not wait in it. A
    // header that goes while it is up (its list made anew) takes it along,
    // unanswered, and deletes nothing; one made anew in its place gets the
    // answer and deletes the group.
    void theDeleteQuestionLivesAsLongAsItsHeader_data()
    {
        QTest::addColumn<bool>("leave");
        QTest::newRow("header gone") << true;
        QTest::newRow("header made anew, Delete group") << false;
    }
    void theDeleteQuestionLivesAsLongAsItsHeader()
    {
        QFETCH(bool, leave);
        // Takes the recorder from init() out, so that a real message box opens.
        ConfirmPrompt::setAnswerer({});
        GhaStation station;
        const QString key = StationIdentity::groupsKey(station.kit.store);
        PromptWindow window;
        DeviceGroupHeader* header =
            window.hold(GroupHeaderActions::make(station.inputs({station.device(0), station.device(1)})));
        QVERIFY(window.expose());
        // Returns while the box is still up, which is what lets the test delete or replace the
        // header underneath it.
        GroupHeaderActions::of(header)->confirmDelete();
        // Guarded, because in the first case the box is destroyed along with its header and the
        // pointer has to turn null.
        const QPointer<QMessageBox> box = window.prompt();
        QVERIFY(box);
        QCOMPARE(box->text(), QStringLiteral("Delete group Vocals?"));
        if (leave) {
            delete header;
            QTRY_VERIFY(!box);
            QCOMPARE(DeviceGroupStore::shared().groups(key).size(), 1);
            return;
        }
        DeviceGroupHeader* next =
            window.hold(GroupHeaderActions::make(station.inputs({station.device(0), station.device(1)})));
        // Has to come before the old header is deleted. It passes the open question on to the new
        // header; without it the box would go with the old one, as in the case above.
        AskerLink::succeed(header, next);
        delete header;
        QVERIFY(box && box->isVisible());
        // The answer now reaches the new header, and the group is deleted although the one that
        // asked is gone.
        PromptWindow::confirmButton(*box)->click();
        QVERIFY(DeviceGroupStore::shared().groups(key).isEmpty());
    }

    void drops()
    {
        GhaStation station;
        std::unique_ptr<DeviceGroupHeader> header(
            GroupHeaderActions::make(station.inputs({station.device(0), station.device(1)})));
        GroupHeaderActions* actions = GroupHeaderActions::of(header.get());
        DeviceDragSession& session = DeviceDragSession::shared();
        // A row marker set beforehand, to tell refused drops from accepted ones: the first leave
        // it, the second clear it.
        session.setSpot(DeviceDragSession::Spot{station.ids[0], false});
        // "abc" is not a number, and "987654" is one but no device of this station. Both are
        // refused before anything is stored.
        QVERIFY(!actions->handleDrop({"abc"}));
        QVERIFY(!actions->handleDrop({"987654"}));
        QVERIFY(session.spot()); // a refused drop leaves the drag as it was

        QVERIFY(actions->handleDrop({QString::number(station.ids[2])}));
        QVERIFY(!session.spot());
        const DeviceGroup after =
            DeviceGroupStore::shared().groups(StationIdentity::groupsKey(station.kit.store)).first();
        // The dropped device becomes the last member. The section built from the stored groups
        // shows it last too, so the order of members decides the order of rows.
        QCOMPARE(after.members.last(), groupMemberKey(station.device(2)));
        const QList<DeviceGroupSection> sections = deviceGroupSections(
            station.kit.store.devices(),
            DeviceGroupStore::shared().groups(StationIdentity::groupsKey(station.kit.store)));
        QCOMPARE(sections.first().devices.last().id, station.ids[2]);

        // Hovering lights the header up and takes the row marker away.
        session.setSpot(DeviceDragSession::Spot{station.ids[1], true});
        QMimeData mime;
        // A dragged row is carried as plain text, its device id in decimal digits.
        mime.setText(QString::number(station.ids[0]));
        QDragEnterEvent enter(QPoint(2, 2), Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
        // The events are sent directly, without a real drag, and are handled before the call
        // returns, so the state can be checked on the next line.
        QCoreApplication::sendEvent(header.get(), &enter);
        QVERIFY(enter.isAccepted());
        QVERIFY(header->isTargeted());
        QVERIFY(!session.spot());
        QDragLeaveEvent leave;
        // Leaving takes back the highlight, but nothing is dropped and the group stays as it is.
        QCoreApplication::sendEvent(header.get(), &leave);
        QVERIFY(!header->isTargeted());
    }

    void settingsPopoverOpensAndCloses()
    {
        GhaStation station;
        std::unique_ptr<DeviceGroupHeader> header(
            GroupHeaderActions::make(station.inputs({station.device(0), station.device(1)})));
        // The header has to be visible for the click to reach its button and for the popover to
        // have a place to open from.
        header->show();
        GroupHeaderActions* actions = GroupHeaderActions::of(header.get());
        QTest::mouseClick(actions->settingsButton(), Qt::LeftButton);
        QVERIFY(actions->settingsPopover());
        // Looked up by object name, so the panel may sit at any depth inside the popover.
        QVERIFY(actions->settingsPopover()->findChild<QWidget*>("groupSettingsPanel"));
        actions->settingsPopover()->close();
        // Closing does not clear the popover at once in every case, so its disappearance is waited
        // for.
        QTRY_VERIFY(!actions->settingsPopover());
    }
};

QTEST_MAIN(TestGroupHeaderActions)
#include "tst_groupheaderactions.moc"
