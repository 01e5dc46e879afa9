// Reordering device rows by dragging: drop placement and auto-scroll as
// tables; the session's timing on the manual clock; synthetic
// drag and drop events on the rows and section headers of a page over an
// offline station, with the window's undo and the flash of moved rows.

#include "devices/DeviceGroupSections.h"
#include "devices/DeviceGroupStore.h"
#include "foundation/kit/ToastCenter.h"
#include "foundation/settings/AppSettings.h"
#include "platform/SharedInstance.h"
#include "support/DevicesPageWindow.h"
#include "support/ManualClock.h"
#include "support/OfflineStoreKit.h"
#include "support/StoreTestData.h"
#include "support/StoreTestEnvironment.h"
#include "support/TestLanguage.h"
#include "support/TestStore.h"
#include "ui/kit/chrome/StickyColumns.h"
#include "ui/kit/input/WindowUndo.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/zadezavu/devices/DeviceTableRow.h"
#include "ui/zadezavu/devices/ExpandedDeviceDetail.h"
#include "ui/zadezavu/devices/MobileDevicesView.h"
#include "ui/zadezavu/reorder/DeviceReorderCommand.h"
#include "ui/zadezavu/reorder/DeviceReorderKit.h"
#include "zadezavu/store/StationIdentity.h"
#include "zadezavu/store/StationLookups.h"
#include "zadezavu/store/StationRead.h"

#include <QDrag>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QUndoStack>
#include <QUuid>
#include <QVBoxLayout>

namespace {

/// The window the page is tried in.
constexpr QSize kReorderWindow(1200, 700);

/// Sends a drag-enter and a drag-move at y to the widget; whether it took them.
bool reorderHover(QWidget* target, int y, const QString& text)
{
    // The events keep just a pointer to this object, so it has to live until both have been
    // delivered. sendEvent() delivers them directly, which makes a local object enough.
    QMimeData mime;
    mime.setText(text);
    // The middle of the width; the tests vary the height alone, because that decides between
    // before and after.
    const QPoint at(target->width() / 2, y);
    QDragEnterEvent enter(at, Qt::MoveAction, &mime, Qt::LeftButton, {});
    QCoreApplication::sendEvent(target, &enter);
    QDragMoveEvent move(at, Qt::MoveAction, &mime, Qt::LeftButton, {});
    QCoreApplication::sendEvent(target, &move);
    // The answer is that of the move; the enter is sent first but its own result is not reported.
    return move.isAccepted();
}

/// A drop at y, after the enter the desktop sends first.
bool reorderDrop(QWidget* target, int y, const QString& text)
{
    // Puts the target into the state it has in a real drag, with the marker set by the hover. A
    // refusal is not reported here, since the drop gives its own answer.
    reorderHover(target, y, text);
    // The data of the hover ended with that call, so the drop needs its own object with the same
    // text.
    QMimeData mime;
    mime.setText(text);
    QDropEvent drop(QPointF(target->width() / 2, y), Qt::MoveAction, &mime, Qt::LeftButton, {});
    QCoreApplication::sendEvent(target, &drop);
    return drop.isAccepted();
}

} // namespace

// The tables test static functions without a page. The remaining tests work on the shared
// DeviceDragSession, which holds the dragged ids, the marked spot and the flashed rows; page rows
// follow that session, so its state has to be reset between tests.
class TestDeviceReorderKit : public QObject
{
    Q_OBJECT

    std::unique_ptr<StoreTestEnvironment> m_env;

private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<StoreTestEnvironment>();
        SharedInstance<AppSettings>::reset();
        SharedInstance<DeviceGroupStore>::reset();
        // Dragged ids, the spot and the flash would otherwise carry over into the next test's
        // rows.
        SharedInstance<DeviceDragSession>::reset();
        setTestLanguage("en");
    }
    void cleanup()
    {
        // Lets queued work run before the shared objects it may use are reset.
        QTest::qWait(1);
        SharedInstance<DeviceDragSession>::reset();
        SharedInstance<DeviceGroupStore>::reset();
        m_env.reset();
    }

    void dropPlacement_data()
    {
        QTest::addColumn<double>("y");
        QTest::addColumn<double>("contentHeight");
        QTest::addColumn<double>("gapAbove");
        QTest::addColumn<bool>("forceBefore");
        QTest::addColumn<bool>("after");
        QTest::newRow("upper half") << 10.0 << 40.0 << 0.0 << false << false;
        QTest::newRow("lower half") << 30.0 << 40.0 << 0.0 << false << true;
        // The middle of 40 is 20, and the pointer has to be past it: 20 itself still means before.
        QTest::newRow("on the threshold is before") << 20.0 << 40.0 << 0.0 << false << false;
        // The gap is taken off first: 30 − 16 = 14, which lies in the upper half of 40. Without
        // that, an opened gap would push the same pointer into the lower half and the marker would
        // flip.
        QTest::newRow("gap above not counted") << 30.0 << 40.0 << 16.0 << false << false;
        // 37 − 16 = 21, just past the middle of 20.
        QTest::newRow("gap above, lower half") << 37.0 << 40.0 << 16.0 << false << true;
        // A row with no height yet has no middle, so 15 serves as the limit, and again the limit
        // itself means before.
        QTest::newRow("unmeasured: 15") << 15.0 << 0.0 << 0.0 << false << false;
        QTest::newRow("unmeasured: past 15") << 16.0 << 0.0 << 0.0 << false << true;
        // A height of 1 would put 500 far into the lower half; the forced placement wins over any
        // measure.
        QTest::newRow("section start") << 500.0 << 1.0 << 0.0 << true << false;
    }
    void dropPlacement()
    {
        QFETCH(double, y);
        QFETCH(double, contentHeight);
        QFETCH(double, gapAbove);
        QFETCH(bool, forceBefore);
        QFETCH(bool, after);
        QCOMPARE(DeviceRowDropDelegate::dropAfter(y, contentHeight, gapAbove, forceBefore), after);
    }

    void autoscrollStep_data()
    {
        // The list's visible area spans y 100…400 and x 0…200.
        QTest::addColumn<QPointF>("pointer");
        QTest::addColumn<double>("step");
        // Negative steps scroll up, positive ones down. Halfway into the zone that ends 40 inside
        // the edge the speed is 10.5, and the bottom edge mirrors it.
        QTest::newRow("20 inside the top") << QPointF(50, 120) << -10.5;
        // Past the edge the list scrolls at 18. That still holds 10 outside and is over at 31, so
        // a pointer far away does not move the list.
        QTest::newRow("10 above the top") << QPointF(50, 90) << -18.0;
        QTest::newRow("31 above the top") << QPointF(50, 69) << 0.0;
        QTest::newRow("40 inside the top") << QPointF(50, 140) << 0.0;
        QTest::newRow("middle") << QPointF(50, 250) << 0.0;
        QTest::newRow("20 inside the bottom") << QPointF(50, 380) << 10.5;
        QTest::newRow("10 below the bottom") << QPointF(50, 410) << 18.0;
        QTest::newRow("31 below the bottom") << QPointF(50, 431) << 0.0;
        // The height is the one that gives −10.5 above; one pixel beside the list is enough to
        // stop the scrolling.
        QTest::newRow("left of the list") << QPointF(-1, 120) << 0.0;
        QTest::newRow("right of the list") << QPointF(201, 380) << 0.0;
    }
    void autoscrollStep()
    {
        QFETCH(QPointF, pointer);
        QFETCH(double, step);
        // QRectF takes a position and a size, so a top of 100 and a height of 300 end at 400.
        QCOMPARE(DeviceDragSession::autoscrollStep(QRectF(0, 100, 200, 300), pointer), step);
        // Zones and speed follow the interface scale.
        QCOMPARE(DeviceDragSession::autoscrollStep(QRectF(0, 150, 300, 450),
                                                   QPointF(pointer.x() * 1.5, pointer.y() * 1.5), 1.5),
                 step * 1.5);
    }

    void scrollingStopsAtTheEnds_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<double>("step");
        QTest::addColumn<int>("result");
        QTest::newRow("up") << 100 << -18.0 << 82;
        // 5 − 18 = −13, held at the lower end 0.
        QTest::newRow("up past the top") << 5 << -18.0 << 0;
        // 495 + 10.5 = 505.5, held at the upper end 500.
        QTest::newRow("down past the bottom") << 495 << 10.5 << 500;
        // 10 + 10.5 = 20.5, and scroll bars take whole numbers, so the value is rounded to 21.
        QTest::newRow("down") << 10 << 10.5 << 21;
    }
    void scrollingStopsAtTheEnds()
    {
        QFETCH(int, value);
        QFETCH(double, step);
        QFETCH(int, result);
        QCOMPARE(DeviceDragSession::scrolledValue(value, step, 0, 500), result);
    }

    void releaseOutsideEndsTheDragAndFlashesReplace()
    {
        // Must stand before the session is made, so that the session's timers run on this clock.
        ScopedManualClock clock;
        DeviceDragSession& session = DeviceDragSession::shared();
        // No mouse button is held in a test, so to the session this drag looks released from its
        // first tick on.
        session.begin({4, 5}, nullptr);
        session.setSpot(DeviceDragSession::Spot{7, true});
        // The first tick notes the release; the drag ends once 0.35 s passed.
        clock.clock.advance(340);
        QVERIFY(session.isDragging());
        clock.clock.advance(40);
        QVERIFY(!session.isDragging());
        // Ending the drag also takes away the marker, and the timer that watched for the release
        // must not run on.
        QVERIFY(!session.spot());
        QCOMPARE(clock.clock.activeTimerCount(), 0);

        session.flash({1, 2});
        clock.clock.advance(500);
        // The second flash replaces the first instead of adding to it.
        session.flash({3});
        QCOMPARE(session.flashed(), QSet<qint64>{3});
        // This is 1399 ms after the first flash and 899 after the second. The end of the first,
        // due at 900, must not clear the row flashed later.
        clock.clock.advance(899);
        QCOMPARE(session.flashed(), QSet<qint64>{3});
        // 901 ms after the second flash, its own time is over.
        clock.clock.advance(2);
        QVERIFY(session.flashed().isEmpty());
        // With no rows to flash nothing is marked.
        session.flash({});
        QVERIFY(session.flashed().isEmpty());
    }

    void draggingSelectedOrSingleRows()
    {
        OfflineStoreKit kit;
        QList<qint64> ids;
        for (const char* name : {"A", "B", "C", "D"})
            ids.append(kit.addDevice("SEK", name));
        DevicesPageWindow w(&kit.store, kReorderWindow);
        MobileDevicesView& page = *w.page;
        // A, B and D are selected; C is left out between them, so the selection is not one block.
        page.state().setSelection({ids[0], ids[1], ids[3]});

        // makeDrag() starts the session but does not run the drag, so the test keeps control and
        // owns the QDrag.
        std::unique_ptr<QDrag> drag(page.row(ids[1])->dragHandle()->makeDrag());
        // The drag text names just the grabbed row; the other selected rows travel in the session.
        QCOMPARE(drag->mimeData()->text(), QString::number(ids[1]));
        const DeviceDragGhost* ghost = page.row(ids[1])->dragHandle()->ghost();
        QCOMPARE(ghost->name(), QStringLiteral("B"));
        // Three rows are dragged, and the badge counts those besides the grabbed one.
        QCOMPARE(ghost->badgeText(), QStringLiteral("+2"));
        QCOMPARE(DeviceDragSession::shared().draggingIds(), (QList<qint64>{ids[0], ids[1], ids[3]}));
        for (qint64 id : ids) {
            DeviceTableRow* row = page.row(id);
            // A device without radio contact is already faded to 0.6, and dragging multiplies
            // that: 0.6 × 0.35 = 0.21. C is not dragged and keeps its base value.
            const double base = row->device().hasRadioContact() ? 1.0 : 0.6;
            QCOMPARE(row->opacity(), id == ids[2] ? base : base * 0.35);
        }
        // Nothing ran the drag, so nothing else ends the session at this point.
        DeviceDragSession::shared().end();
        QCOMPARE(page.row(ids[0])->opacity(), page.row(ids[2])->opacity());

        // An unselected row goes alone, without a badge.
        drag.reset(page.row(ids[2])->dragHandle()->makeDrag());
        QCOMPARE(page.row(ids[2])->dragHandle()->ghost()->badgeText(), QString());
        QCOMPARE(DeviceDragSession::shared().draggingIds(), QList<qint64>{ids[2]});
        DeviceDragSession::shared().end();
    }

    void hoverOpensTheGapAndDropMovesWithUndo()
    {
        OfflineStoreKit kit;
        QList<qint64> ids;
        for (const char* name : {"A", "B", "C", "D"})
            ids.append(kit.addDevice("SKM", name));
        DevicesPageWindow w(&kit.store, kReorderWindow);
        MobileDevicesView& page = *w.page;
        DeviceDragSession& session = DeviceDragSession::shared();
        std::unique_ptr<QDrag> drag(page.row(ids[0])->dragHandle()->makeDrag());

        DeviceTableRow* c = page.row(ids[2]);
        // Taken before the first hover, while no gap is open.
        const int plain = c->height();
        const int gap = UIScale::px(c, 16);
        QVERIFY(reorderHover(c, 4, QString::number(ids[0])));
        QCOMPARE(session.spot(), (DeviceDragSession::Spot{ids[2], false}));
        // The gap the row aims for is set at once, while its real height follows with the
        // animation and has to be waited for.
        QCOMPARE(c->reorder()->gapAbove(), gap);
        QTRY_COMPARE(c->height(), plain + gap);
        QVERIFY(c->reorder()->lineAbove()->isVisible());
        QCOMPARE(c->reorder()->lineAbove()->y(), UIScale::px(c, 2));
        // Measured without the gap: the row's own lower half.
        QVERIFY(reorderHover(c, gap + plain - 4, QString::number(ids[0])));
        QCOMPARE(session.spot(), (DeviceDragSession::Spot{ids[2], true}));
        QCOMPARE(c->reorder()->gapBelow(), gap);
        // The gap changes sides; a row does not keep one above and one below once the marker has
        // moved.
        QCOMPARE(c->reorder()->gapAbove(), 0);

        // The neighbour took the marker: leaving this row keeps it.
        QVERIFY(reorderHover(page.row(ids[1]), 4, QString::number(ids[0])));
        // In a real drag the leave of the old row can come after the enter of the new one. C may
        // clear the marker just while it is its own.
        c->reorder()->delegate().exited();
        QCOMPARE(session.spot(), (DeviceDragSession::Spot{ids[1], false}));
        QDragLeaveEvent leave; // the desktop tells the row it last entered
        QCoreApplication::sendEvent(page.row(ids[1]), &leave);
        QVERIFY(!session.spot());
        // A dragged row shows no marker.
        QVERIFY(reorderHover(page.row(ids[0]), 4, QString::number(ids[0])));
        QVERIFY(!session.spot());

        QTRY_VERIFY(c->height() >= plain);
        // The position comes from the height at this moment, so it lies at the bottom of the row
        // even if a gap is still closing.
        QVERIFY(reorderDrop(c, c->height() - 4, QString::number(ids[0])));
        QVERIFY(!session.isDragging());
        // A lands behind C: B, C, A, D.
        QCOMPARE(StoreTestData::deviceIds(kit.store), (QList<qint64>{ids[1], ids[2], ids[0], ids[3]}));
        QCOMPARE(session.flashed(), QSet<qint64>{ids[0]});
        QVERIFY(page.row(ids[0])->reorder()->isFlashed());
        QCOMPARE(w.undo->count(), 1);
        QCOMPARE(w.undo->undoText(), QStringLiteral("Reorder devices"));
        w.undo->undo();
        QCOMPARE(StoreTestData::deviceIds(kit.store), ids);
        // Undoing moves A, B and C back to other places, so these three flash. D kept its place
        // and does not.
        QCOMPARE(session.flashed(), (QSet<qint64>{ids[0], ids[1], ids[2]}));
        w.undo->redo();
        QCOMPARE(StoreTestData::deviceIds(kit.store), (QList<qint64>{ids[1], ids[2], ids[0], ids[3]}));

        // A drop onto a dragged row is taken and changes nothing.
        drag.reset(page.row(ids[3])->dragHandle()->makeDrag());
        // The drop is accepted, but the order stays the same and the undo stack still holds one
        // step.
        QVERIFY(reorderDrop(page.row(ids[3]), 4, QString::number(ids[3])));
        QCOMPARE(StoreTestData::deviceIds(kit.store), (QList<qint64>{ids[1], ids[2], ids[0], ids[3]}));
        QCOMPARE(w.undo->count(), 1);
    }

    void dropsWithoutSessionIdsReadTheDragText()
    {
        OfflineStoreKit kit;
        QList<qint64> ids;
        for (const char* name : {"A", "B", "C"})
            ids.append(kit.addDevice("SKM", name));
        DevicesPageWindow w(&kit.store, kReorderWindow);
        MobileDevicesView& page = *w.page;
        // No drag was begun here, so the id has to come from the text; the blank in front of the
        // number is tolerated. The drop near the top of A puts C before it.
        QVERIFY(reorderDrop(page.row(ids[0]), 2, u' ' + QString::number(ids[2])));
        QCOMPARE(StoreTestData::deviceIds(kit.store), (QList<qint64>{ids[2], ids[0], ids[1]}));
        // A text that is not a number is refused, and the order and the undo stack stay as they
        // were.
        QVERIFY(!reorderDrop(page.row(ids[1]), 2, u'x' + QString::number(ids[0])));
        QCOMPARE(StoreTestData::deviceIds(kit.store), (QList<qint64>{ids[2], ids[0], ids[1]}));
        QCOMPARE(w.undo->count(), 1);
    }

    void sectionHeadersDropBeforeTheirFirstDevice()
    {
        OfflineStoreKit kit;
        QList<qint64> ids;
        for (const char* name : {"A", "B", "C", "D"})
            ids.append(kit.addDevice("SEK", name));
        const QString key = StationIdentity::groupsKey(kit.store);
        // Groups are filed under this key, so an empty one would make the group checks below
        // meaningless.
        QVERIFY(!key.isEmpty());
        const MobileDevice b = *StationLookups::device(kit.store, ids[1]);
        const MobileDevice c = *StationLookups::device(kit.store, ids[2]);
        // B and C form the band, the second group has no members, and A and D remain ungrouped.
        // This is set before the window opens, so the page is built with its sections.
        DeviceGroupStore::shared().setGroups(
            key, {DeviceGroup{QUuid::createUuid(),
                              QStringLiteral("Band"),
                              QStringLiteral("blue"),
                              {groupMemberKey(b), groupMemberKey(c)}},
                  DeviceGroup{QUuid::createUuid(), QStringLiteral("Empty"), QStringLiteral("red"), {}}});
        DevicesPageWindow w(&kit.store, kReorderWindow);
        MobileDevicesView& page = *w.page;
        QCOMPARE(page.sectionTitles(), (QStringList{"Band", "Empty", "Ungrouped"}));
        QList<QWidget*> headers;
        // The page has other pinned widgets, too. Section headers are the visible ones that share
        // their parent with the rows; sorting them by height makes their order match the titles.
        for (QWidget* header : page.findChildren<PinnedToViewport*>())
            if (header->parentWidget() == page.row(ids[0])->parentWidget() && header->isVisible())
                headers.append(header);
        std::sort(headers.begin(), headers.end(), [](QWidget* x, QWidget* y) { return x->y() < y->y(); });
        QCOMPARE(headers.size(), 3);
        QVERIFY(headers[0]->acceptDrops());
        QVERIFY(!headers[1]->acceptDrops()); // an empty section takes no drop
        QVERIFY(!reorderHover(headers[1], 2, QString::number(ids[3])));

        // D dropped on the group's header: before B, and into the group.
        std::unique_ptr<QDrag> drag(page.row(ids[3])->dragHandle()->makeDrag());
        // The lowest pixel of the header would mean "after" on a row. A header forces "before" and
        // marks the first device of its section, B.
        QVERIFY(reorderHover(headers[0], headers[0]->height() - 1, QString::number(ids[3])));
        QCOMPARE(DeviceDragSession::shared().spot(), (DeviceDragSession::Spot{ids[1], false}));
        QVERIFY(reorderDrop(headers[0], headers[0]->height() - 1, QString::number(ids[3])));
        QCOMPARE(StoreTestData::deviceIds(kit.store), (QList<qint64>{ids[0], ids[3], ids[1], ids[2]}));
        const QList<DeviceGroup> groups = DeviceGroupStore::shared().groups(key);
        // D stands before B in the list, yet its key is added at the end of the members: the group
        // keeps the order of joining, not that of the page.
        QCOMPARE(groups[0].members,
                 (QStringList{groupMemberKey(b), groupMemberKey(c),
                              groupMemberKey(*StationLookups::device(kit.store, ids[3]))}));
        // One step takes back order and group.
        w.undo->undo();
        QCOMPARE(StoreTestData::deviceIds(kit.store), ids);
        // Read from the store again, since the list taken above is a copy from before the undo.
        QCOMPARE(DeviceGroupStore::shared().groups(key)[0].members.size(), 2);
    }

    void dropInsideItsGroupKeepsTheGroup()
    {
        OfflineStoreKit kit;
        QList<qint64> ids;
        for (const char* name : {"A", "B", "C", "D"})
            ids.append(kit.addDevice("SEK", name));
        const QString key = StationIdentity::groupsKey(kit.store);
        QStringList members;
        for (int i : {0, 1, 2})
            members.append(groupMemberKey(*StationLookups::device(kit.store, ids[i])));
        const QList<DeviceGroup> band{
            DeviceGroup{QUuid::createUuid(), QStringLiteral("Band"), QStringLiteral("blue"), members}};
        DeviceGroupStore::shared().setGroups(key, band);
        DevicesPageWindow w(&kit.store, kReorderWindow);

        // Onto its own place: no change, so no undo step.
        DeviceReorder::drop({ids[1]}, ids[2], false, &TestStore::writes(kit.store), w.page);
        QCOMPARE(StoreTestData::deviceIds(kit.store), ids);
        QCOMPARE(DeviceGroupStore::shared().groups(key), band);
        QCOMPARE(w.undo->count(), 0);

        // A and C change places inside the group: its members keep their joining order.
        DeviceReorder::drop({ids[2], ids[0]}, ids[1], true, &TestStore::writes(kit.store), w.page);
        QCOMPARE(StoreTestData::deviceIds(kit.store), (QList<qint64>{ids[1], ids[0], ids[2], ids[3]}));
        QCOMPARE(DeviceGroupStore::shared().groups(key), band);
        QCOMPARE(w.undo->count(), 1);
        w.undo->undo();
        QCOMPARE(StoreTestData::deviceIds(kit.store), ids);
    }

    void aDropThatDoesNotStickIsRolledBack()
    {
        OfflineStoreKit kit;
        QList<qint64> ids;
        for (const char* name : {"A", "B", "C", "D"})
            ids.append(kit.addDevice("SEK", name));
        const QString key = StationIdentity::groupsKey(kit.store);
        const QList<DeviceGroup> band{
            DeviceGroup{QUuid::createUuid(),
                        QStringLiteral("Band"),
                        QStringLiteral("blue"),
                        {groupMemberKey(*StationLookups::device(kit.store, ids[0])),
                         groupMemberKey(*StationLookups::device(kit.store, ids[1]))}}};
        DeviceGroupStore::shared().setGroups(key, band);
        DevicesPageWindow w(&kit.store, kReorderWindow);
        // Starts without a message, so the one checked below belongs to this drop.
        SharedInstance<ToastCenter>::reset();

        // Someone else takes C out of the band the moment the drop puts it in.
        const QString c = groupMemberKey(*StationLookups::device(kit.store, ids[2]));
        bool spoiled = false;
        const QMetaObject::Connection spoiler =
            QObject::connect(&DeviceGroupStore::shared(), &DeviceGroupStore::groupsChanged, &kit.store, [&] {
                // Waits until C really is in the band. The flag is set before remove(), because
                // removing may announce a group change again and would otherwise re-enter this
                // branch.
                if (!spoiled && DeviceGroupStore::shared().group(c, key)) {
                    spoiled = true;
                    DeviceGroupStore::shared().remove({c}, key);
                }
            });
        // On its own this would give C, A, B, D with C in the band, as the drop goes before a
        // member of that group.
        DeviceReorder::drop({ids[2]}, ids[0], false, &TestStore::writes(kit.store), w.page);
        // The lambda refers to locals of this test, so it is cut off as soon as the drop is done.
        QObject::disconnect(spoiler);

        QVERIFY(spoiled);
        // Order and groups both have to be back, though the disturbance touched just the group,
        // and no undo step may be left for a move that did not last.
        QCOMPARE(StoreTestData::deviceIds(kit.store), ids);
        QCOMPARE(DeviceGroupStore::shared().groups(key), band);
        QCOMPARE(ToastCenter::shared().message(),
                 std::optional<QString>(
                     QStringLiteral("The new order could not be saved – the previous order was restored")));
        QCOMPARE(w.undo->count(), 0);
    }

    void flashTintsTheLineAboveAStickyNameNotTheDetail()
    {
        ScopedManualClock clock;
        // Animations run on the same clock as the timers, so a picture can be taken at an exact
        // point of the flash.
        ScopedManualAnimations animations(clock.clock);
        OfflineStoreKit kit;
        const qint64 ear = kit.addDevice("SEK", "Ear");
        MobileDevicesView page(&TestStore::writes(kit.store));
        // Narrow on purpose: the table has to be wider than the page, or there is nothing to
        // scroll sideways.
        page.resize(700, 700);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        page.state().expanded = {ear};
        // The field was set directly, so the change has to be announced by hand for the page to
        // follow.
        Q_EMIT page.state().changed();
        DeviceTableRow* row = page.row(ear);
        QTRY_VERIFY(row->detail() && row->detail()->isVisible() && row->detail()->height() > 20);
        // Scrolled sideways the name sticks at the edge, opaque and raised above the cells.
        QTRY_VERIFY(page.table()->horizontalScrollBar()->maximum() > 300);
        page.table()->horizontalScrollBar()->setValue(300);
        QTRY_VERIFY(row->leading()->isOpaque());

        DeviceDragSession::shared().flash({ear});
        // Moves to the end of the fade-in, where the tint is at full strength.
        clock.clock.advance(DeviceDragSession::kFlashInMs);
        // The name raises itself again while the row flashes.
        const int before = row->leading()->pos().x();
        // Ten pixels further the name must move by ten inside its row to stay at the edge of the
        // view, and that happens in the middle of the flash.
        page.table()->horizontalScrollBar()->setValue(310);
        QTRY_COMPARE(row->leading()->pos().x(), before + 10);
        const QRect sticky = row->leading()->geometry();
        // Three probes: on the sticky name, on the cells to its right, and on the detail below at
        // the same x as the first. The first two may change with the flash, the third must not.
        const QPoint onSticky(sticky.left() + 3, sticky.center().y());
        const QPoint onLine(sticky.right() + 30, sticky.top() + 3);
        const QPoint onDetail(sticky.left() + 3, row->detail()->geometry().center().y());
        const QImage flashed = row->grab().toImage();
        // Goes past the hold and the fade-out without scrolling, so the two pictures differ by the
        // tint alone.
        clock.clock.advance(DeviceDragSession::kFlashMs + DeviceDragSession::kFlashOutMs);
        const QImage plain = row->grab().toImage();
        QVERIFY(flashed.pixel(onSticky) != plain.pixel(onSticky));
        QVERIFY(flashed.pixel(onLine) != plain.pixel(onLine));
        QCOMPARE(flashed.pixel(onDetail), plain.pixel(onDetail));
    }

    void gapAndLineMoveWithTheSpotAndTurnMidWay()
    {
        ScopedManualClock clock;
        ScopedManualAnimations animations(clock.clock);
        OfflineStoreKit kit;
        QList<qint64> ids;
        for (const char* name : {"A", "B", "C"})
            ids.append(kit.addDevice("SKM", name));
        DevicesPageWindow w(&kit.store, kReorderWindow);
        DeviceDragSession& session = DeviceDragSession::shared();
        DeviceTableRow* b = w.page->row(ids[1]);
        DeviceTableRow* c = w.page->row(ids[2]);
        DeviceReorderRowModifier* cGap = c->reorder();
        const int plain = c->height();
        const double gap = UIScale::px(c, 16);
        const int edge = UIScale::px(c, 2);
        // x of the shown gap is the part above the row and y the part below. The tolerance of 0.6
        // allows for rounding to whole pixels.
        auto near = [](const QPointF& shown, double above, double below) {
            return std::abs(shown.x() - above) < 0.6 && std::abs(shown.y() - below) < 0.6;
        };

        // Opens over 0.15 s, easing in and out: half way at half time; the
        // row's height and the line's strength go with it.
        session.setSpot(DeviceDragSession::Spot{ids[2], false});
        // gapAbove() tells the goal at once, shownGap() how far the animation has come; at time
        // zero they differ by the whole gap.
        QCOMPARE(cGap->gapAbove(), int(gap));
        QVERIFY(near(cGap->shownGap(), 0, 0));
        QVERIFY(!cGap->lineAbove()->isVisible());
        clock.clock.advance(75);
        QVERIFY(near(cGap->shownGap(), gap / 2, 0));
        // With an unscaled gap of 16 the row has grown by 8 at this point.
        QTRY_COMPARE(c->height(), plain + int(gap / 2));
        QVERIFY(cGap->lineAbove()->isVisible());
        QVERIFY(std::abs(cGap->lineAbove()->opacity() - 0.5) < 0.05);
        // The line keeps its distance from the row's upper edge and does not travel with the
        // growing gap.
        QCOMPARE(cGap->lineAbove()->y(), edge);
        clock.clock.advance(75);
        QVERIFY(near(cGap->shownGap(), gap, 0));
        QTRY_COMPARE(c->height(), plain + int(gap));
        QCOMPARE(cGap->lineAbove()->opacity(), 1.0);
        QVERIFY(!cGap->lineBelow()->isVisible());

        // To the lower half: the gap moves across, each line going with its
        // part of it.
        session.setSpot(DeviceDragSession::Spot{ids[2], true});
        clock.clock.advance(75);
        // Half has closed above and half has opened below, 8 and 8 of 16, so the height of the row
        // stays the same while the gap moves across.
        QVERIFY(near(cGap->shownGap(), gap / 2, gap / 2));
        QTRY_COMPARE(c->height(), plain + int(gap));
        QVERIFY(std::abs(cGap->lineAbove()->opacity() - 0.5) < 0.05);
        QVERIFY(std::abs(cGap->lineBelow()->opacity() - 0.5) < 0.05);
        // The lower line is placed from the bottom edge of the row, by the same distance as the
        // upper one from the top.
        QCOMPARE(cGap->lineBelow()->y(), c->height() - edge - cGap->lineBelow()->height());

        // A new spot mid-way: this gap closes from where it stands, the
        // neighbour's opens.
        session.setSpot(DeviceDragSession::Spot{ids[1], false});
        clock.clock.advance(75);
        // Both parts stood at 8 when the spot moved away, and half of the new 150 ms leaves 4 and
        // 4. Starting from the full gap instead would make the row jump.
        QVERIFY(near(cGap->shownGap(), gap / 4, gap / 4));
        QVERIFY(near(b->reorder()->shownGap(), gap / 2, 0));
        clock.clock.advance(75);
        QVERIFY(near(cGap->shownGap(), 0, 0));
        QVERIFY(!cGap->lineAbove()->isVisible() && !cGap->lineBelow()->isVisible());
        QVERIFY(near(b->reorder()->shownGap(), gap, 0));
        QTRY_COMPARE(c->height(), plain);

        // The end of a drag closes it with the same motion; a new drag
        // starts with no gap at all.
        session.end();
        // Ending the drag changes only the goal; right afterwards the gap is still fully open and
        // then closes over 150 ms.
        QVERIFY(near(b->reorder()->shownGap(), gap, 0));
        clock.clock.advance(150);
        QVERIFY(near(b->reorder()->shownGap(), 0, 0));
        session.setSpot(DeviceDragSession::Spot{ids[1], true});
        clock.clock.advance(150);
        // Beginning a drag clears the gap without an animation, so nothing is left over from the
        // spot just set.
        session.begin({ids[0]}, nullptr);
        QVERIFY(near(b->reorder()->shownGap(), 0, 0));
        QVERIFY(!b->reorder()->lineBelow()->isVisible());
        session.end();
    }

    void flashFadesInAndOut()
    {
        ScopedManualClock clock;
        ScopedManualAnimations animations(clock.clock);
        OfflineStoreKit kit;
        const qint64 a = kit.addDevice("SKM", "A");
        const qint64 b = kit.addDevice("SKM", "B");
        DevicesPageWindow w(&kit.store, kReorderWindow);
        DeviceDragSession& session = DeviceDragSession::shared();
        DeviceReorderRowModifier* row = w.page->row(a)->reorder();
        auto* tint = w.page->row(a)->findChild<QWidget*>(QStringLiteral("reorderFlash"));

        // 0.15 s easing out, held to 0.9 s, then 0.5 s easing in.
        session.flash({a});
        QCOMPARE(row->flashLevel(), 0.0);
        QVERIFY(!tint->isVisible());
        // Times count from the flash. 1150 is half of the fade-out (250 of 500 ms) and 1300 is
        // four fifths of it; the unequal levels show that the curve is eased and not a straight
        // line.
        const QList<std::pair<qint64, double>> curve{{75, 0.685},   {150, 1.0},    {900, 1.0},
                                                     {1150, 0.685}, {1300, 0.308}, {1400, 0.0}};
        qint64 at = 0;
        for (const auto& [ms, level] : curve) {
            // The table holds absolute times and the clock takes steps: 75, 75, 750, 250, 150,
            // 100.
            clock.clock.advance(ms - at);
            at = ms;
            QVERIFY2(std::abs(row->flashLevel() - level) < 0.01,
                     qPrintable(QStringLiteral("%1 ms: %2").arg(ms).arg(row->flashLevel())));
            // At level zero the tint is hidden, not just painted fully transparent.
            QCOMPARE(tint->isVisible(), level > 0);
        }
        QVERIFY(session.flashed().isEmpty());

        // A newer flash takes over: the earlier row fades out as the new one
        // fades in, both within 0.15 s.
        session.flash({a});
        clock.clock.advance(150);
        session.flash({b});
        clock.clock.advance(75);
        // The earlier row is at 1 − 0.685 = 0.315 after 75 ms. It fades over the 150 ms of the new
        // flash and not over its usual 500.
        QVERIFY(std::abs(row->flashLevel() - (1 - 0.685)) < 0.01);
        QVERIFY(std::abs(w.page->row(b)->reorder()->flashLevel() - 0.685) < 0.01);
        clock.clock.advance(75);
        QCOMPARE(row->flashLevel(), 0.0);
        QCOMPARE(w.page->row(b)->reorder()->flashLevel(), 1.0);
    }

    void aRowsDetailOpensAndClosesAtOnce()
    {
        // Animations stand still: whatever waited for one would never end.
        ScopedManualClock clock;
        // The clock is not advanced in this test, so an opening detail that depended on an
        // animation would run into the timeout below.
        ScopedManualAnimations animations(clock.clock);
        OfflineStoreKit kit;
        const qint64 ear = kit.addDevice("SEK", "Ear");
        DevicesPageWindow w(&kit.store, kReorderWindow);
        DeviceTableRow* row = w.page->row(ear);
        const int closed = row->height();
        // Also while the row's gap and flash are under way.
        DeviceDragSession::shared().setSpot(DeviceDragSession::Spot{ear, false});
        DeviceDragSession::shared().flash({ear});
        w.page->state().setExpanded(ear, true);
        QTRY_VERIFY(row->detail() && row->detail()->isVisible());
        // The row has to make room for the whole detail, not merely show it within its old height.
        QTRY_VERIFY(row->height() >= closed + row->detail()->height());
        w.page->state().setExpanded(ear, false);
        QTRY_COMPARE(row->height(), closed);
    }

    void keyboardMovesFlashTheMovedRows()
    {
        OfflineStoreKit kit;
        QList<qint64> ids;
        for (const char* name : {"A", "B", "C"})
            ids.append(kit.addDevice("SKM", name));
        DevicesPageWindow w(&kit.store, kReorderWindow);
        // Moves C up by one place, which gives A, C, B. B changes its place as well, but just the
        // row that was moved on purpose flashes.
        w.page->moveSelected({ids[2]}, -1);
        QCOMPARE(StoreTestData::deviceIds(kit.store), (QList<qint64>{ids[0], ids[2], ids[1]}));
        QCOMPARE(DeviceDragSession::shared().flashed(), QSet<qint64>{ids[2]});
        QVERIFY(w.page->row(ids[2])->reorder()->isFlashed());
    }
};

QTEST_MAIN(TestDeviceReorderKit)
#include "tst_devicereorderkit.moc"
