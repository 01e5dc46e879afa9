// The group entries of the device rows' menus (the device table's and the
// overview's) and the group editor they open: which entries a selection in
// a group, outside or mixed gets, and which groups each choice stores.

#include "devices/DeviceGroupSections.h"
#include "devices/DeviceGroupStore.h"
#include "foundation/kit/HorizontalPin.h"
#include "foundation/settings/AppSettings.h"
#include "platform/SharedInstance.h"
#include "support/OfflineStoreKit.h"
#include "support/StoreTestEnvironment.h"
#include "support/TestLanguage.h"
#include "support/TestStore.h"
#include "ui/kit/controls/LimitedNameField.h"
#include "ui/shell/LanguageRelay.h"
#include "ui/zadezavu/devices/MobileDevicesView.h"
#include "ui/zadezavu/groups/GroupEditorSheet.h"
#include "ui/zadezavu/overview/OverviewDeviceTable.h"
#include "zadezavu/shell/devices/MobileDevicesModel.h"
#include "zadezavu/store/StationIdentity.h"
#include "zadezavu/store/StationLookups.h"

#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QUuid>
#include <QVBoxLayout>

namespace {

/// Entries as texts, separators as "—", a submenu as its title followed by
/// its entries in brackets.
QStringList dgmEntries(const QMenu& menu)
{
    // A submenu is flattened by recursion into one text, so a single comparison covers its order
    // as well: the groups' submenu reads "Add to group… [A,B&&C,—,New group…]".
    QStringList texts;
    for (const QAction* action : menu.actions()) {
        if (action->isSeparator())
            texts.append(QStringLiteral("—"));
        else if (action->menu())
            texts.append(action->text() + QStringLiteral(" [") + dgmEntries(*action->menu()).join(u',') +
                         u']');
        else
            texts.append(action->text());
    }
    return texts;
}

// Searches depth-first for an exact text and returns the first match, or null if there is none. An
// entry's own text is compared before its submenu is entered, so a submenu's title finds the entry
// that opens it. Callers trigger the result unchecked, so the text must be the menu's own, with a
// group's "&" doubled.
QAction* dgmAction(const QMenu& menu, const QString& text)
{
    for (QAction* action : menu.actions()) {
        if (action->text() == text)
            return action;
        if (action->menu())
            if (QAction* inner = dgmAction(*action->menu(), text))
                return inner;
    }
    return nullptr;
}

/// Five devices; "A" holds the first two, "B" the third, the rest in none.
struct DgmStation
{
    // Declared before the lists because the constructor fills them from its store.
    OfflineStoreKit kit;
    // In the order the devices were added, so the indexes in the test data, 0 to 4, point into
    // this list and into the member keys alike.
    QList<qint64> ids;
    QStringList members;

    // Needs a freshly reset group store and a running test environment, since the groups go into
    // the shared DeviceGroupStore and not into this object.
    DgmStation()
    {
        for (const char* name : {"One", "Two", "Three", "Four", "Five"}) {
            ids.append(kit.addDevice("SKM", name));
            // The member key is made from the record read back from the store, so the device has
            // to be added first. Groups hold these keys, not the numeric ids the menus work with.
            members.append(groupMemberKey(*StationLookups::device(kit.store, ids.last())));
        }
        // The two colours matter to the new-group tests, which expect a proposal that is neither
        // blue nor pink. The "&" in the second name makes the menu escape it, while the stored
        // name keeps a single one.
        DeviceGroupStore::shared().setGroups(
            key(), {DeviceGroup{QUuid::createUuid(), "A", "blue", {members[0], members[1]}},
                    DeviceGroup{QUuid::createUuid(), "B&C", "pink", {members[2]}}});
    }
    [[nodiscard]] QString key() const { return StationIdentity::groupsKey(kit.store); }
    /// The station's groups as "name:member,member|…" with members by index.
    [[nodiscard]] QString groups() const
    {
        // The colour name stands between the name and the members, so the starting state reads
        // "A:blue:0,1|B&C:pink:2". Members keep their stored order, which lets a test see that a
        // newcomer went to the end. A key that belongs to none of the five devices would show as
        // -1.
        QStringList parts;
        for (const DeviceGroup& group : DeviceGroupStore::shared().groups(key())) {
            QStringList held;
            for (const QString& member : group.members)
                held.append(QString::number(members.indexOf(member)));
            parts.append(group.name + u':' + group.colorName + u':' + held.join(u','));
        }
        return parts.join(u'|');
    }
};

// The devices page in a shown window. The page is the window's child and goes with it. Tests
// declare this after the station, so the widgets are destroyed before the store they read.
struct DgmWindow
{
    // Must stay above the page: members are built in order of declaration, and the page takes this
    // widget as its parent.
    QWidget window;
    MobileDevicesView* page;

    explicit DgmWindow(StationRead* store)
        : page(new MobileDevicesView(&TestStore::writes(*store), &window))
    {
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(page);
        // Shown at a fixed size, because the tests send real mouse and key events to a sheet over
        // this window and ask whether that sheet is visible.
        window.resize(1200, 600);
        window.show();
    }
};

} // namespace

// Choices are checked twice over: by the texts a menu offers and by the groups the shared store
// holds afterwards. Since that store outlives a single test, every test gets a new environment and
// a reset store.
class TestDeviceGroupMenu : public QObject
{
    Q_OBJECT

    std::unique_ptr<StoreTestEnvironment> m_env;

private Q_SLOTS:
    void init()
    {
        // The environment is replaced before the shared objects are reset, so whatever asks for
        // them next already meets this test's environment. The language is set because the
        // expected texts are English.
        m_env = std::make_unique<StoreTestEnvironment>();
        SharedInstance<AppSettings>::reset();
        SharedInstance<DeviceGroupStore>::reset();
        setTestLanguage("en");
    }
    void cleanup()
    {
        // Lets the event loop run once more, so that deferred deletions of sheets and menus finish
        // while the group store and the environment still exist.
        QTest::qWait(1);
        SharedInstance<DeviceGroupStore>::reset();
        m_env.reset();
    }

    void entriesAndWhatTheyStore_data()
    {
        QTest::addColumn<QList<int>>("selected"); // device indexes
        QTest::addColumn<int>("clicked");
        // Whether "Remove from group" is offered. It is as soon as one of the devices the menu
        // acts on is in a group; the others may be in none.
        QTest::addColumn<bool>("removable");
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QString>("after");
        const QString before = "A:blue:0,1|B&C:pink:2";
        // Device 3 is clicked while 0 and 1 are selected. A click outside the selection acts on
        // the clicked row alone, so just 3 joins A.
        QTest::newRow("unselected row outside the groups") << QList<int>{0, 1} << 3 << false << "A"
                                                           << "A:blue:0,1,3|B&C:pink:2";
        // Both members leave A, and the emptied group stays in the list with its name and colour.
        QTest::newRow("row of a selection inside one group")
            << QList<int>{0, 1} << 1 << true << "Remove from group"
            << "A:blue:|B&C:pink:2";
        // Device 0 leaves A and is appended to B&C behind 2, which was there already and keeps its
        // place, hence "2,0". A device is in one group at a time.
        QTest::newRow("selection spread over two groups gathers into one")
            << QList<int>{0, 2} << 0 << true << "B&&C"
            << "A:blue:1|B&C:pink:2,0";
        // Of devices 1, 3 and 4 just 1 is in a group. It leaves A, and the two loose ones are
        // passed over without an error.
        QTest::newRow("mixed selection: only its grouped devices leave")
            << QList<int>{1, 3, 4} << 4 << true << "Remove from group"
            << "A:blue:0|B&C:pink:2";
        // Adding members to the group they are in neither doubles them nor changes their order.
        QTest::newRow("choosing their own group changes nothing")
            << QList<int>{0, 1} << 0 << true << "A" << before;
    }
    void entriesAndWhatTheyStore()
    {
        QFETCH(QList<int>, selected);
        QFETCH(int, clicked);
        QFETCH(bool, removable);
        QFETCH(QString, choice);
        QFETCH(QString, after);
        DgmStation station;
        DgmWindow w(&station.kit.store);
        QSet<qint64> selection;
        for (int index : selected)
            selection.insert(station.ids[index]);
        // The page's state selects by device id, so the indexes of the test data are translated
        // first.
        w.page->state().setSelection(selection);

        // Made without a parent, so the test owns the menu. It is never shown: its entries can be
        // read and triggered as they are.
        std::unique_ptr<QMenu> menu(w.page->makeContextMenu(station.ids[clicked], nullptr));
        // The group name appears as "B&&C" because Qt takes a single "&" in an action's text as
        // the mark of a shortcut letter.
        QStringList expected{
            "Rename…",   "Identify",    "Show history",   "—", "Move up",
            "Move down", "Move to top", "Move to bottom", "—", "Add to group… [A,B&&C,—,New group…]"};
        if (removable)
            expected.append("Remove from group");
        // Decides between the wording for one device and for several. With 0 and 1 selected and 3
        // clicked it is false; with 1, 3 and 4 selected and 4 clicked it is true, and the entries
        // name 3 devices.
        const bool many = selected.contains(clicked) && selected.size() >= 2;
        if (many)
            expected.append(QStringLiteral("Common settings (%1 devices)…").arg(selected.size()));
        expected << "—"
                 << "Replace device…"
                 << (many ? QStringLiteral("Remove pairing (%1 devices)…").arg(selected.size())
                          : QStringLiteral("Remove pairing…"));
        QCOMPARE(dgmEntries(*menu), expected);

        // Triggering runs the choice synchronously, so the store can be compared right after it.
        dgmAction(*menu, choice)->trigger();
        QCOMPARE(station.groups(), after);
        QCOMPARE(w.page->state().selection, selection); // the menu leaves the selection
    }

    void withoutGroupsOnlyNewGroupIsOffered()
    {
        // Uses the bare kit, since DgmStation would store two groups. With none to list, the
        // submenu also drops the separator in front of "New group…".
        OfflineStoreKit kit;
        const qint64 id = kit.addDevice("SEK", "Solo");
        DgmWindow w(&kit.store);
        std::unique_ptr<QMenu> menu(w.page->makeContextMenu(id, nullptr));
        const QStringList entries = dgmEntries(*menu);
        QVERIFY(entries.contains("Add to group… [New group…]"));
        QVERIFY(!entries.contains("Remove from group"));
    }

    void newGroupProposesAndCreatesOnSave()
    {
        DgmStation station;
        DgmWindow w(&station.kit.store);
        // One device that is in B&C and one in no group, so that saving has to move the first and
        // simply add the second.
        w.page->state().setSelection({station.ids[2], station.ids[3]});
        std::unique_ptr<QMenu> menu(w.page->makeContextMenu(station.ids[3], nullptr));
        dgmAction(*menu, "New group…")->trigger();
        QCOMPARE(station.groups(), "A:blue:0,1|B&C:pink:2"); // nothing stored before saving

        GroupEditorSheet* sheet = w.page->groupEditor();
        QVERIFY(sheet);
        QCOMPARE(sheet->windowModality(), Qt::WindowModal);
        QCOMPARE(sheet->title(), "New group");
        QCOMPARE(sheet->countLine()->text(), "2 devices will be added to the group.");
        // Two groups exist, so the proposed name is numbered 3.
        QCOMPARE(sheet->nameField()->text(), "Group 3");
        QCOMPARE(sheet->colorName(), "green"); // blue and pink are taken
        QCOMPARE(sheet->saveButton()->text(), "Create group");

        // Position 7 is teal and position 0 is blue. The tooltips below show that the words for
        // "selected" follow the click.
        QTest::mouseClick(sheet->swatches().at(7), Qt::LeftButton);
        QCOMPARE(sheet->colorName(), "teal");
        QCOMPARE(sheet->swatches().at(7)->toolTip(), "Group color: Teal (selected)");
        QCOMPARE(sheet->swatches().at(0)->toolTip(), "Set the group color to Blue");
        sheet->nameField()->selectAll();
        // Typed with spaces around it, the name is stored as "Horns" without them. Return in the
        // field saves just as the button does.
        QTest::keyClicks(sheet->nameField(), "  Horns ");
        QTest::keyClick(sheet->nameField(), Qt::Key_Return);
        // Device 2 has left B&C, which stays behind empty, and the new group comes last with its
        // members in the order of the selection.
        QCOMPARE(station.groups(), "A:blue:0,1|B&C:pink:|Horns:teal:2,3");
        // Waits, because the page may let go of the closed sheet only once the event loop has run.
        QTRY_VERIFY(!w.page->groupEditor());
    }

    // The sheet lies over the window and outlives the page a switch of the
    // language makes anew: it comes back in the new words with the colour
    // chosen and the name typed, or, left as proposed, the name proposed in them.
    void aSwitchOfTheLanguageKeepsWhatWasChosen_data()
    {
        // Left empty, the name field is not touched, and the proposal is expected in the new
        // language: "Group 3" becomes "Grupp 3".
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("name");
        QTest::newRow("proposed") << QString() << "Grupp 3";
        QTest::newRow("typed") << "Horns"
                               << "Horns";
    }
    void aSwitchOfTheLanguageKeepsWhatWasChosen()
    {
        QFETCH(QString, typed);
        QFETCH(QString, name);
        // Installed in this test alone, the one that switches the language while a sheet is open.
        LanguageRelay::install();
        DgmStation station;
        DgmWindow w(&station.kit.store);
        w.page->state().setSelection({station.ids[2], station.ids[3]});
        std::unique_ptr<QMenu> menu(w.page->makeContextMenu(station.ids[3], nullptr));
        dgmAction(*menu, "New group…")->trigger();
        // A guarded pointer, since the switch destroys this sheet; it turns null by itself and can
        // be waited on.
        const QPointer<GroupEditorSheet> sheet = w.page->groupEditor();
        QVERIFY(sheet);
        QTest::mouseClick(sheet->swatches().at(7), Qt::LeftButton);
        if (!typed.isEmpty()) {
            sheet->nameField()->selectAll();
            QTest::keyClicks(sheet->nameField(), typed);
        }

        setTestLanguage("et");
        // The old sheet has to be gone before the search below, or the search could return it
        // instead of its successor. The search starts from the window because w.page still points
        // to the page from before the switch.
        QTRY_VERIFY(!sheet);
        auto* next = w.window.findChild<GroupEditorSheet*>();
        QVERIFY(next && next->isVisible());
        QCOMPARE(next->title(), "Uus grupp");
        QCOMPARE(next->nameField()->text(), name);
        QCOMPARE(next->colorName(), "teal");
        next->reject();
    }

    void blankNamesAndEscapeStoreNothing()
    {
        DgmStation station;
        DgmWindow w(&station.kit.store);
        // Opens the editor straight from a request, without a menu, for a device that is in no
        // group.
        w.page->openGroupEditor(GroupEditorRequest::newGroup({station.members[4]}, {}));
        GroupEditorSheet* sheet = w.page->groupEditor();
        QVERIFY(sheet);
        sheet->nameField()->selectAll();
        // Spaces count as no name: the button goes dead and says why, and Return in the field is
        // refused in the same way.
        QTest::keyClicks(sheet->nameField(), "   ");
        QVERIFY(!sheet->saveButton()->isEnabled());
        QCOMPARE(sheet->saveButton()->toolTip(), "Unavailable – enter a group name first");
        QTest::keyClick(sheet->nameField(), Qt::Key_Return);
        QVERIFY(sheet->isVisible()); // stays open, nothing stored
        // One visible character behind the spaces is enough to enable saving. Escape then has to
        // discard a name that could have been stored.
        QTest::keyClicks(sheet->nameField(), "X");
        QVERIFY(sheet->saveButton()->isEnabled());
        QCOMPARE(sheet->saveButton()->toolTip(), "Saves the group name and color (Return)");
        QTest::keyClick(sheet->nameField(), Qt::Key_Escape);
        QTRY_VERIFY(!w.page->groupEditor());
        QCOMPARE(station.groups(), "A:blue:0,1|B&C:pink:2");

        // Escape with the focus off the field cancels too.
        w.page->openGroupEditor(GroupEditorRequest::newGroup({station.members[4]}, {}));
        sheet = w.page->groupEditor();
        QVERIFY(sheet);
        sheet->cancelButton()->setFocus();
        QTest::keyClick(sheet->cancelButton(), Qt::Key_Escape);
        QTRY_VERIFY(!w.page->groupEditor());
        QCOMPARE(station.groups(), "A:blue:0,1|B&C:pink:2");
    }

    void editingAGroupWritesNameAndColour()
    {
        // Set before the sheet is built, so its texts are Estonian from the start.
        setTestLanguage("et");
        DgmStation station;
        const DeviceGroup a = DeviceGroupStore::shared().groups(station.key()).first();
        // A request that carries a group's id and no members edits that group. There is nothing to
        // add, so the sheet has no count line, and its button says "Salvesta" and not the wording
        // for creating.
        GroupEditorSheet sheet(&station.kit.store,
                               {QUuid::createUuid(), a.id, {}, "Kaheksateist märki", "pink"});
        QCOMPARE(sheet.title(), "Grupi seaded");
        QVERIFY(!sheet.countLine());
        QCOMPARE(sheet.saveButton()->text(), "Salvesta");
        QCOMPARE(sheet.cancelButton()->text(), "Tühista");
        // The name has 18 characters and is cut after the 16th, the "r". The "ä" counts as one
        // character.
        QCOMPARE(sheet.nameField()->text(), "Kaheksateist mär"); // cut to 16
        QCOMPARE(sheet.swatches().at(3)->toolTip(), "Grupi värv: Roosa (valitud)");
        sheet.save();
        // Name and colour are replaced and the members stay, although the request listed none.
        QCOMPARE(station.groups(), "Kaheksateist mär:pink:0,1|B&C:pink:2");
        QCOMPARE(sheet.result(), int(QDialog::Accepted));

        // A group deleted meanwhile: the sheet closes without effect.
        DeviceGroupStore::shared().deleteGroup(a.id, station.key());
        GroupEditorSheet gone(&station.kit.store, {QUuid::createUuid(), a.id, {}, "A", "red"});
        gone.save();
        QCOMPARE(station.groups(), "B&C:pink:2");
        QCOMPARE(gone.result(), int(QDialog::Accepted));
    }

    void overviewRowsShareTheEntries()
    {
        DgmStation station;
        HorizontalPin pin;
        // The pin is declared before the table, which is handed its address, and so outlives it.
        OverviewDeviceTable table(&TestStore::writes(station.kit.store), nullptr, &pin);
        // Device 2 is in B&C, so the entry for leaving a group is there. The overview's menu has
        // no entries for history, replacing or removing the pairing.
        std::unique_ptr<QMenu> menu(table.makeContextMenu(station.ids[2], nullptr));
        QCOMPARE(
            dgmEntries(*menu),
            (QStringList{"Rename…", "Identify", "—", "Move up", "Move down", "Move to top", "Move to bottom",
                         "—", "Add to group… [A,B&&C,—,New group…]", "Remove from group"}));
        dgmAction(*menu, "A")->trigger();
        QCOMPARE(station.groups(), "A:blue:0,1,2|B&C:pink:");

        // A second menu, made after the first choice was stored, for a device that is still in no
        // group.
        std::unique_ptr<QMenu> loose(table.makeContextMenu(station.ids[4], nullptr));
        QVERIFY(!dgmEntries(*loose).contains("Remove from group"));
        dgmAction(*loose, "New group…")->trigger();
        GroupEditorSheet* sheet = table.groupEditor();
        QVERIFY(sheet);
        QCOMPARE(sheet->countLine()->text(), "1 devices will be added to the group.");
        // Saved as proposed: a number after the two existing groups and the colour neither of them
        // has.
        sheet->save();
        QCOMPARE(station.groups(), "A:blue:0,1,2|B&C:pink:|Group 3:green:4");
    }
};

// The class is declared in a source file, so its moc output has to be included here for the slots
// to be found. The macro supplies a main with the application object that widgets need.
QTEST_MAIN(TestDeviceGroupMenu)
#include "tst_devicegroupmenu.moc"
