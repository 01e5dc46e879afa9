// The overview's device table: the connected count and the empty state,
// group sections collapsed on this page only (and kept), the rename chain
// over visible rows, unfolding with a click and the hover remove button;
// reordering by the rows' handles and by drops on the group headers, which
// put the rows at the end of their section.

#include "devices/DeviceGroupSections.h"
#include "devices/DeviceGroupStore.h"
#include "foundation/kit/HorizontalPin.h"
#include "foundation/settings/AppSettings.h"
#include "platform/SharedInstance.h"
#include "platform/UserDefaults.h"
#include "support/OfflineStoreKit.h"
#include "support/StoreTestData.h"
#include "support/StoreTestEnvironment.h"
#include "support/TestLanguage.h"
#include "support/TestStore.h"
#include "ui/kit/chrome/DeviceGroupHeader.h"
#include "ui/kit/chrome/StickyColumns.h"
#include "ui/kit/input/WindowUndo.h"
#include "ui/zadezavu/devicekit/DeviceNameCell.h"
#include "ui/zadezavu/devices/DeviceRowControls.h"
#include "ui/zadezavu/devices/DeviceTableHeader.h"
#include "ui/zadezavu/devices/DeviceTableRow.h"
#include "ui/zadezavu/devices/ExpandedDeviceDetail.h"
#include "ui/zadezavu/devices/MobileDevicesView.h"
#include "ui/zadezavu/overview/OverviewDeviceTable.h"
#include "ui/zadezavu/reorder/DeviceReorderKit.h"
#include "zadezavu/shell/devices/MobileDevicesModel.h"
#include "zadezavu/shell/overview/OverviewTexts.h"
#include "zadezavu/store/StationIdentity.h"
#include "zadezavu/store/StationLookups.h"
#include "zadezavu/store/StationRead.h"
#include "zadezavu/store/StationWrites.h"

#include <QDrag>
#include <QDropEvent>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>
#include <QUndoStack>
#include <QUuid>
#include <QVBoxLayout>

namespace {

// Changes only the state member and puts the record back whole, so whatever else the store holds
// for the device survives. If nothing is stored at the path, or what is there is not an object,
// the record starts out empty and ends up holding the state alone.
void overviewState(StationRead& store, qint64 id, const char* state)
{
    const QString path = QStringLiteral("/api/mts/paired/all/%1").arg(id);
    JSONValue::Object record =
        store.resource(path).value_or(JSONValue::object({})).objectValue().value_or(JSONValue::Object{});
    record.insert(QStringLiteral("state"), JSONValue(QString::fromLatin1(state)));
    TestStore::ingest(store, path, JSONValue(record));
}

// Groups list their devices by this key and not by the numeric id, so expected member lists have
// to be built through it. The device must already be in the store, as the lookup's result is
// dereferenced directly.
QString overviewMember(const StationRead& store, qint64 id)
{
    return groupMemberKey(*StationLookups::device(store, id));
}

/// A drag-enter, a drag-move and (drop) the drop at y on the widget; whether the last was taken.
bool overviewDrag(QWidget* target, int y, const QString& text, bool drop)
{
    // The events keep only a pointer to the mime data, so it has to outlive all three of them.
    QMimeData mime;
    mime.setText(text);
    const QPoint at(target->width() / 2, y);
    // The enter has to go first: QApplication remembers the widget that accepted it and hands the
    // later move and drop to that widget. Drop events start out ignored, so a true result means
    // that a handler really accepted.
    QDragEnterEvent enter(at, Qt::MoveAction, &mime, Qt::LeftButton, {});
    QCoreApplication::sendEvent(target, &enter);
    QDragMoveEvent move(at, Qt::MoveAction, &mime, Qt::LeftButton, {});
    QCoreApplication::sendEvent(target, &move);
    // Stopping here leaves the drag hovering, which lets a caller look at the target's highlight
    // before it sends a leave or a drop.
    if (!drop)
        return move.isAccepted();
    QDropEvent dropped(at, Qt::MoveAction, &mime, Qt::LeftButton, {});
    QCoreApplication::sendEvent(target, &dropped);
    return dropped.isAccepted();
}

/// The group headers inside the table's pinned section rows, top to bottom.
QList<DeviceGroupHeader*> overviewHeaders(const OverviewDeviceTable& table)
{
    // The casts are unchecked: they hold as long as each section header is a PinnedToViewport
    // whose content is a DeviceGroupHeader. An index in the result matches the same index in
    // sectionTitles().
    QList<DeviceGroupHeader*> headers;
    for (QWidget* pinned : table.sectionHeaders())
        headers.append(static_cast<DeviceGroupHeader*>(static_cast<PinnedToViewport*>(pinned)->content()));
    return headers;
}

/// The table in a window with its undo stack.
struct OverviewWindow
{
    // Stays the first member, because the undo stack and the table below are both set up with its
    // address.
    QWidget window;
    QUndoStack* undo = WindowUndo::install(&window);
    HorizontalPin pin;
    // Owned by the window through the layout's reparenting, so it is not deleted here.
    OverviewDeviceTable* table;

    explicit OverviewWindow(StationRead* store)
        : table(new OverviewDeviceTable(&TestStore::writes(*store), nullptr, &pin, &window))
    {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(table);
        window.resize(1600, 700);
        // Shown at once because the tests ask for isVisible() on the handles, which is false for
        // any child of a window that is not shown.
        window.show();
    }
};

} // namespace

// Each test builds its own store, but the settings, the device groups and the running drag live in
// shared instances that outlast a test. They are therefore reset both before and after each one.
class TestOverviewDeviceTable : public QObject
{
    Q_OBJECT

    std::unique_ptr<StoreTestEnvironment> m_env;

    /// Four devices: 1 and 2 in group A, 3 in group B, 4 in none.
    struct Grouped
    {
        OfflineStoreKit kit;
        QList<qint64> ids;
        DeviceGroup a;
        DeviceGroup b;
    };
    // Devices are added in the order in which their sections appear, so g.ids serves as the
    // expected store order and also as the expected visible order. They must exist before the
    // groups are built, since the member keys are looked up in the store.
    static void makeGroups(Grouped& g)
    {
        for (const char* name : {"A one", "A two", "B one", "Loose"})
            g.ids.append(g.kit.addDevice("SKM", name, 0));
        g.a = DeviceGroup{QUuid::createUuid(),
                          "A",
                          "red",
                          {overviewMember(g.kit.store, g.ids[0]), overviewMember(g.kit.store, g.ids[1])}};
        g.b = DeviceGroup{QUuid::createUuid(), "B", "blue", {overviewMember(g.kit.store, g.ids[2])}};
        // The groups are filed under a key derived from the station, so a table on the same store
        // finds them. "Loose" is in neither list and therefore shows up under "Ungrouped".
        DeviceGroupStore::shared().setGroups(StationIdentity::groupsKey(g.kit.store), {g.a, g.b});
    }

private Q_SLOTS:
    void init()
    {
        // The environment is set up before the shared instances are reset and goes last in
        // cleanup, so both rounds of resets run while it exists.
        m_env = std::make_unique<StoreTestEnvironment>();
        SharedInstance<AppSettings>::reset();
        SharedInstance<DeviceGroupStore>::reset();
        SharedInstance<DeviceDragSession>::reset();
        setTestLanguage("en");
    }
    void cleanup()
    {
        // Has to come first: the event loop turns once while the shared instances and the
        // environment that the rows may still use are in place.
        QTest::qWait(1); // rows handed to deleteLater
        SharedInstance<DeviceDragSession>::reset();
        SharedInstance<DeviceGroupStore>::reset();
        SharedInstance<AppSettings>::reset();
        m_env.reset();
    }

    void countAndEmptyState()
    {
        OfflineStoreKit kit;
        HorizontalPin pin;
        OverviewDeviceTable table(&TestStore::writes(kit.store), nullptr, &pin);
        QCOMPARE(table.countLabel()->text(), "0 / 0 connected");
        // The table is never shown in this test, so the checks use isHidden(), which reports the
        // widget's own flag. isVisible() would be false for every child here and prove nothing.
        QVERIFY(!table.emptyText()->isHidden());
        QVERIFY(table.emptyText()->text().startsWith("No paired devices."));
        QVERIFY(table.columnHeader()->isHidden());
        QVERIFY(table.sectionTitles().isEmpty());

        const char* states[] = {"Connected", "Syncing", "Disconnected"};
        for (const char* state : states)
            overviewState(kit.store, kit.addDevice("SKM", state, 0), state);
        // Syncing counts as connected and Disconnected adds only to the total: three devices, two
        // of them counted, gives "2 / 3". The wait lets the table catch up with the store through
        // the event loop.
        QTRY_COMPARE(table.countLabel()->text(), "2 / 3 connected");
        QVERIFY(table.emptyText()->isHidden());
        QVERIFY(!table.columnHeader()->isHidden());
        QCOMPARE(table.visibleOrder().size(), 3);
        QVERIFY(table.sectionTitles().isEmpty()); // no groups: a flat list
    }

    void collapsingIsThisPagesOwnAndKept()
    {
        Grouped g;
        makeGroups(g);
        HorizontalPin pin;
        auto table = std::make_unique<OverviewDeviceTable>(&TestStore::writes(g.kit.store), nullptr, &pin);
        QCOMPARE(table->sectionTitles(), (QStringList{"A", "B", "Ungrouped"}));
        QCOMPARE(table->visibleOrder(), g.ids);

        // Sections are addressed by the group's id without braces, the same form in which the
        // collapsed set is kept in the user defaults.
        table->setSectionCollapsed(g.b.id.toString(QUuid::WithoutBraces), true);
        QTRY_COMPARE(table->visibleOrder(), (QList<qint64>{g.ids[0], g.ids[1], g.ids[3]}));
        // A collapsed section has no rows at all, so row() gives null for its devices instead of a
        // hidden widget.
        QVERIFY(!table->row(g.ids[2]));
        // The devices page keeps its collapsed set under a key of its own. That key stays unset,
        // and a devices page on the same store still has a row for "B one".
        QVERIFY(!UserDefaults::standard().string(QString::fromLatin1(MobileDevicesRules::kCollapsedKey)));
        MobileDevicesView devicesPage(&TestStore::writes(g.kit.store));
        QVERIFY(devicesPage.row(g.ids[2]));

        // A new page reads the same collapsed set.
        table.reset();
        OverviewDeviceTable again(&TestStore::writes(g.kit.store), nullptr, &pin);
        // The first table is gone by now, so only the kept setting can have carried the state
        // over. Collapsing takes away the rows but not the title, hence "B" is still listed.
        QCOMPARE(again.visibleOrder(), (QList<qint64>{g.ids[0], g.ids[1], g.ids[3]}));
        QCOMPARE(again.sectionTitles(), (QStringList{"A", "B", "Ungrouped"}));
    }

    void tabRenamesThroughOpenGroupsOnly()
    {
        Grouped g;
        makeGroups(g);
        // Written before the table is built, so group B is collapsed from the start and "B one"
        // has no row to rename.
        UserDefaults::standard().set(QString::fromLatin1(OverviewTexts::kCollapsedKey),
                                     g.b.id.toString(QUuid::WithoutBraces));
        HorizontalPin pin;
        OverviewDeviceTable table(&TestStore::writes(g.kit.store), nullptr, &pin);
        table.show();
        table.setRenaming(g.ids[1]);
        QVERIFY(table.row(g.ids[1])->nameCell()->isEditing());
        auto* field = table.row(g.ids[1])->nameCell()->findChild<QLineEdit*>();
        QVERIFY(field);
        QTest::keyClick(field, Qt::Key_Tab);
        // The chain follows the visible order, which is ids 0, 1 and 3 here. Tab in "A two"
        // therefore skips the collapsed "B one" and lands on "Loose".
        QTRY_COMPARE(table.renaming(), std::optional<qint64>(g.ids[3]));
        QTRY_VERIFY(table.row(g.ids[3])->nameCell()->isEditing());
        QVERIFY(!table.row(g.ids[1])->nameCell()->isEditing());

        table.setRenaming(g.ids[0]);
        field = table.row(g.ids[0])->nameCell()->findChild<QLineEdit*>();
        QVERIFY(field);
        QTest::keyClick(field, Qt::Key_Backtab, Qt::ShiftModifier);
        // There is no row before the first one, so going back from it ends the renaming; it does
        // not wrap round to the last row.
        QTRY_COMPARE(table.renaming(), std::nullopt);
        QTRY_VERIFY(!table.row(g.ids[0])->nameCell()->isEditing());
    }

    void clickUnfoldsAndHoverShowsOneRemoveButton()
    {
        OfflineStoreKit kit;
        const qint64 first = kit.addDevice("SKM", "One", 0);
        const qint64 second = kit.addDevice("SEK", "Two", 0);
        HorizontalPin pin;
        OverviewDeviceTable table(&TestStore::writes(kit.store), nullptr, &pin);
        table.resize(1600, 600);
        table.show();
        QVERIFY(QTest::qWaitForWindowExposed(&table));
        DeviceTableRow* row = table.row(first);
        // The click has to reach the row itself and not a control inside one of its cells.
        const QPoint blank(row->width() - 4, 6); // past the last cell
        QTest::mouseClick(row, Qt::LeftButton, {}, blank);
        QVERIFY(row->isExpanded());
        QVERIFY(row->detail() && row->detail()->isVisible());
        QCOMPARE(table.expanded(), QSet<qint64>{first});
        QTest::mouseClick(row, Qt::LeftButton, {}, blank);
        QVERIFY(!row->isExpanded());
        // Folding hides the detail but the row keeps the widget, so it can still be asked for
        // here.
        QVERIFY(!row->detail()->isVisible());

        // The events are sent by hand and not caused by moving the pointer, which gives the test
        // control over their order.
        QEvent enter(QEvent::Enter);
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(table.row(first), &enter);
        QVERIFY(table.row(first)->removeButton()->isShownNow());
        QVERIFY(!table.row(second)->removeButton()->isShownNow());
        // Straight into the next row: its enter may come before the first's leave.
        QCoreApplication::sendEvent(table.row(second), &enter);
        QCoreApplication::sendEvent(table.row(first), &leave);
        // The late leave of the first row must take away only its own button. If it cleared the
        // hover for the whole table, the second row would lose the button it has just been given.
        QVERIFY(!table.row(first)->removeButton()->isShownNow());
        QVERIFY(table.row(second)->removeButton()->isShownNow());
    }

    void handlesMoveOneRowWithUndo()
    {
        Grouped g;
        makeGroups(g);
        OverviewWindow w(&g.kit.store);
        DeviceDragHandle* handle = w.table->row(g.ids[3])->dragHandle();
        QVERIFY(handle->isVisible());
        // Making the drag already starts the shared session. It is not executed, because
        // QDrag::exec() would run a loop of its own until the mouse button is released.
        std::unique_ptr<QDrag> drag(handle->makeDrag());
        QCOMPARE(DeviceDragSession::shared().draggingIds(), QList<qint64>{g.ids[3]});
        // A single dragged row carries no count on its ghost.
        QCOMPARE(handle->ghost()->badgeText(), QString());

        // Onto the upper half of "A two": before it, and into group A.
        DeviceTableRow* target = w.table->row(g.ids[1]);
        QVERIFY(overviewDrag(target, 3, QString::number(g.ids[3]), true));
        QVERIFY(!DeviceDragSession::shared().isDragging());
        // The order goes from 0, 1, 2, 3 to 0, 3, 1, 2: the dragged device is taken out and put in
        // right before "A two".
        QCOMPARE(StoreTestData::deviceIds(g.kit.store),
                 (QList<qint64>{g.ids[0], g.ids[3], g.ids[1], g.ids[2]}));
        QTRY_COMPARE(w.table->visibleOrder(), (QList<qint64>{g.ids[0], g.ids[3], g.ids[1], g.ids[2]}));
        // A group's member list does not carry the display order: the newcomer is appended at its
        // end, while its row stands between the two others because the store's order says so.
        QCOMPARE(DeviceGroupStore::shared().groups(StationIdentity::groupsKey(g.kit.store))[0].members.last(),
                 overviewMember(g.kit.store, g.ids[3]));
        QVERIFY(w.table->row(g.ids[3])->reorder()->isFlashed());
        // The new order and the new membership form one step. Undoing it must restore both: with
        // only the order put back, "Loose" would still be in A and the table would show 0, 1, 3,
        // 2.
        QCOMPARE(w.undo->count(), 1);
        w.undo->undo();
        QCOMPARE(StoreTestData::deviceIds(g.kit.store), g.ids);
        QTRY_COMPARE(w.table->visibleOrder(), g.ids);
    }

    void groupHeadersDropAtTheirSectionsEnd()
    {
        Grouped g;
        makeGroups(g);
        const QString key = StationIdentity::groupsKey(g.kit.store);
        const DeviceGroup empty{QUuid::createUuid(), "Empty", "green", {}};
        DeviceGroupStore::shared().setGroups(key, {g.a, g.b, empty});
        // A collapsed section takes drops on its header as well.
        UserDefaults::standard().set(QString::fromLatin1(OverviewTexts::kCollapsedKey),
                                     g.a.id.toString(QUuid::WithoutBraces));
        OverviewWindow w(&g.kit.store);
        QCOMPARE(w.table->sectionTitles(), (QStringList{"A", "B", "Empty", "Ungrouped"}));
        const QList<DeviceGroupHeader*> headers = overviewHeaders(*w.table);
        for (DeviceGroupHeader* header : headers)
            QVERIFY(header->acceptDrops());

        // "Loose" on A's header: the header lights up and no row marker
        // shows; dropped, after A's last device and into A, as one step.
        std::unique_ptr<QDrag> drag(w.table->row(g.ids[3])->dragHandle()->makeDrag());
        // Plants a row marker as if the drag had just hovered over a row, so the check below
        // proves that entering a header clears it.
        DeviceDragSession::shared().setSpot(DeviceDragSession::Spot{g.ids[0], false});
        QVERIFY(overviewDrag(headers[0], 2, QString::number(g.ids[3]), false));
        QVERIFY(headers[0]->isTargeted());
        QVERIFY(!DeviceDragSession::shared().spot());
        QDragLeaveEvent leave;
        QCoreApplication::sendEvent(headers[0], &leave);
        QVERIFY(!headers[0]->isTargeted());
        QVERIFY(overviewDrag(headers[0], 2, QString::number(g.ids[3]), true));
        QVERIFY(!DeviceDragSession::shared().isDragging());
        // The last device of A is "A two", so "Loose" goes right behind it: 0, 1, 2, 3 becomes 0,
        // 1, 3, 2, although A's rows are collapsed.
        QCOMPARE(StoreTestData::deviceIds(g.kit.store),
                 (QList<qint64>{g.ids[0], g.ids[1], g.ids[3], g.ids[2]}));
        QCOMPARE(DeviceGroupStore::shared().groups(key)[0].members,
                 (QStringList{overviewMember(g.kit.store, g.ids[0]), overviewMember(g.kit.store, g.ids[1]),
                              overviewMember(g.kit.store, g.ids[3])}));
        QCOMPARE(DeviceDragSession::shared().flashed(), QSet<qint64>{g.ids[3]});
        QCOMPARE(w.undo->count(), 1);
        QCOMPARE(w.undo->undoText(), QStringLiteral("Reorder devices"));
        w.undo->undo();
        QCOMPARE(StoreTestData::deviceIds(g.kit.store), g.ids);
        // Compares whole groups, so the undo has to bring back the exact member lists and the
        // order of the groups.
        QCOMPARE(DeviceGroupStore::shared().groups(key), (QList<DeviceGroup>{g.a, g.b, empty}));

        // Into the empty group, without a drag of this window: the text names the
        // device; its place in the order stays.
        const QList<DeviceGroupHeader*> again = overviewHeaders(*w.table);
        QVERIFY(overviewDrag(again[2], 2, QString::number(g.ids[0]), true));
        // An empty group has no last device to go behind, so only the membership changes: "A one"
        // leaves A for "Empty".
        QCOMPARE(StoreTestData::deviceIds(g.kit.store), g.ids);
        QTRY_COMPARE(w.table->sectionTitles(), (QStringList{"A", "B", "Empty", "Ungrouped"}));
        QCOMPARE(DeviceGroupStore::shared().groups(key)[2].members,
                 QStringList{overviewMember(g.kit.store, g.ids[0])});
        // Pushing onto a QUndoStack discards the steps that were undone, so the new step replaces
        // the old one and the count stays at 1.
        QCOMPARE(w.undo->count(), 1); // the undone step made way

        // Out of every group, after the last ungrouped device.
        QVERIFY(overviewDrag(overviewHeaders(*w.table)[3], 2, QString::number(g.ids[2]), true));
        // The last ungrouped device is "Loose", so "B one" moves behind it and the order becomes
        // 0, 1, 3, 2.
        QCOMPARE(StoreTestData::deviceIds(g.kit.store),
                 (QList<qint64>{g.ids[0], g.ids[1], g.ids[3], g.ids[2]}));
        // A group that loses its last device remains in the list, so the section indexes used here
        // do not shift.
        QVERIFY(DeviceGroupStore::shared().groups(key)[1].members.isEmpty());
        QCOMPARE(w.undo->count(), 2);

        // Text that names no device is refused.
        QVERIFY(!overviewDrag(overviewHeaders(*w.table)[1], 2, QStringLiteral("x12"), true));
        // A refused drop must not leave an empty step on the undo stack.
        QCOMPARE(w.undo->count(), 2);
    }
};

QTEST_MAIN(TestOverviewDeviceTable)
#include "tst_overviewdevicetable.moc"
