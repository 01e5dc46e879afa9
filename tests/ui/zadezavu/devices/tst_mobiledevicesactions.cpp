// Acting on the device table's rows offscreen: clicks with modifiers, the
// context menu, the keys with the window's undo, the header bar, the
// expand-all switch, the row controls and the removal and bulk sheets.

#include "devices/DeviceGroupStore.h"
#include "foundation/settings/AppSettings.h"
#include "platform/SharedInstance.h"
#include "platform/UserDefaults.h"
#include "support/DevicesPageWindow.h"
#include "support/OfflineStoreKit.h"
#include "support/PeerNameChecks.h"
#include "support/StoreTestData.h"
#include "support/StoreTestEnvironment.h"
#include "support/TestLanguage.h"
#include "support/TestStore.h"
#include "ui/kit/chrome/RowSlide.h"
#include "ui/kit/chrome/WrappedLabel.h"
#include "ui/kit/controls/ExpandAllToggle.h"
#include "ui/kit/input/WindowUndo.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/zadezavu/bulk/BulkEditSheet.h"
#include "ui/zadezavu/bulk/RemoveDevicesSheet.h"
#include "ui/zadezavu/devicekit/DeviceNameCell.h"
#include "ui/zadezavu/devices/DeviceRowControls.h"
#include "ui/zadezavu/devices/DeviceTableRow.h"
#include "ui/zadezavu/devices/MobileDevicesHeaderBar.h"
#include "ui/zadezavu/devices/MobileDevicesView.h"
#include "zadezavu/store/StationIdentity.h"
#include "zadezavu/store/StationLookups.h"
#include "zadezavu/store/StationRead.h"
#include "zadezavu/store/StationWrites.h"

#include <QListWidget>
#include <QMenu>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QSignalSpy>
#include <QTest>
#include <QUndoStack>
#include <QVBoxLayout>

namespace {

/// The window the page is tried in.
constexpr QSize kMdaWindow(1200, 600);

/// Clicks the row's line where no control sits.
void mdaClick(MobileDevicesView& page, qint64 id, Qt::KeyboardModifiers modifiers = {})
{
    // row() gives null for a device with no row, and the pointer is used unchecked, so the id must
    // be one the page shows now.
    DeviceTableRow* row = page.row(id);
    // The point is in the row's own coordinates, 4 px in from its right edge and 4 px below its
    // top. A control placed in that corner would take the click instead of the row.
    QTest::mouseClick(row, Qt::LeftButton, modifiers, QPoint(row->width() - 4, 4));
}

// The menu's texts from top to bottom. A separator becomes "—", so comparing the list also checks
// how the entries are grouped: Rename, separator, Remove gives three strings.
QStringList mdaEntries(const QMenu& menu)
{
    QStringList texts;
    for (const QAction* action : menu.actions())
        texts.append(action->isSeparator() ? QStringLiteral("—") : action->text());
    return texts;
}

// Emits the shortcut's signal directly, so neither focus nor key delivery plays a part. A disabled
// shortcut is passed over without a failure, so a caller that expects no change can't tell a
// disabled key from one that did nothing. The key must have at least one shortcut, since last()
// needs a list that isn't empty.
void mdaFire(MobileDevicesView& page, MobileDevicesState::TableKey key)
{
    // What a key press of an enabled shortcut does.
    QShortcut* shortcut = page.shortcuts(key).last();
    if (shortcut->isEnabled())
        Q_EMIT shortcut->activated();
}

} // namespace

// Qt Test runs init() and cleanup() around each test function and around each data row, so a test
// starts with a new environment and can't lean on what an earlier one left behind.
class TestMobileDevicesActions : public QObject
{
    Q_OBJECT

    std::unique_ptr<StoreTestEnvironment> m_env;

private Q_SLOTS:
    void init()
    {
        // The environment is put in place before the shared settings and groups are reset.
        // cleanup() goes the other way round: it resets the groups while the environment still
        // stands and drops the environment last.
        m_env = std::make_unique<StoreTestEnvironment>();
        SharedInstance<AppSettings>::reset();
        SharedInstance<DeviceGroupStore>::reset();
        // The tests compare whole English texts, such as "3 selected", so the language is fixed
        // before a widget is built.
        setTestLanguage("en");
    }
    void cleanup()
    {
        // Runs the event loop once more, so that posted events and deferred deletions left by the
        // test are handled while the environment is still there.
        QTest::qWait(1);
        SharedInstance<DeviceGroupStore>::reset();
        m_env.reset();
    }

    // One selection is carried through a chain of clicks, and each expected set builds on the one
    // before: none, then D, then A to D, then A, B and D, then B and D, then none again.
    void clicksSelectAndOpenRows()
    {
        OfflineStoreKit kit;
        QList<qint64> ids;
        for (const char* name : {"A", "B", "C", "D", "E"})
            ids.append(kit.addDevice("SEK", name));
        DevicesPageWindow w(&kit.store, kMdaWindow);
        MobileDevicesView& page = *w.page;
        // A click without modifiers opens the row and leaves the selection alone.
        mdaClick(page, ids[1]);
        QVERIFY(page.state().selection.isEmpty());
        QVERIFY(page.row(ids[1])->isExpanded());
        // With nothing selected, Shift picks the clicked row alone. The plain click on B before it
        // set no starting point, or B to D would be selected here.
        mdaClick(page, ids[3], Qt::ShiftModifier);
        QCOMPARE(page.state().selection, QSet<qint64>{ids[3]});
        // The range runs from D, the row picked last, up to A, with both ends included: four rows.
        mdaClick(page, ids[0], Qt::ShiftModifier);
        QCOMPARE(page.state().selection, (QSet<qint64>{ids[0], ids[1], ids[2], ids[3]}));
        // With Control held as well, Shift makes no range: the click toggles C alone and takes it
        // out of the four.
        mdaClick(page, ids[2], Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(page.state().selection, (QSet<qint64>{ids[0], ids[1], ids[3]}));
        QCOMPARE(page.row(ids[0])->rowBackground(), MobileDevicesState::RowBackground::selected);
        QCOMPARE(page.row(ids[2])->rowBackground(), MobileDevicesState::RowBackground::clear);

        // The header follows: the count, and Remove's tip with the native delete key.
        MobileDevicesHeaderBar* bar = page.headerBar();
        QCOMPARE(bar->countLabel()->text(), QStringLiteral("3 selected"));
        // Takes A out again, so B and D remain and the tip below speaks of 2 devices.
        mdaClick(page, ids[0], Qt::ControlModifier);
        QVERIFY(bar->removeButton()->isEnabled());
        // The key's name differs from platform to platform, so the expected text is put together
        // at run time with the native form of Backspace.
        QCOMPARE(bar->removeButton()->toolTip(),
                 QStringLiteral("Unpairs the 2 selected devices, asks for confirmation first (%1)")
                     .arg(QKeySequence(Qt::Key_Backspace).toString(QKeySequence::NativeText)));
        QTest::mouseClick(bar->clearButton(), Qt::LeftButton);
        QVERIFY(page.state().selection.isEmpty());
        QVERIFY(!bar->removeButton()->isEnabled());
        QVERIFY(!bar->clearButton()->isVisible());
        QVERIFY(page.row(ids[1])->isExpanded()); // clearing leaves the open rows
    }

    void contextMenuOfASelectionOfThree()
    {
        OfflineStoreKit kit;
        QList<qint64> ids;
        for (const char* name : {"A", "B", "C", "D"})
            ids.append(kit.addDevice("SKM", name));
        DevicesPageWindow w(&kit.store, kMdaWindow);
        MobileDevicesView& page = *w.page;
        // Clicked in the order D, A, C. The writes expected further down run A, C, D, so they
        // can't pass by simply following the clicks.
        for (qint64 id : {ids[3], ids[0], ids[2]})
            mdaClick(page, id, Qt::ControlModifier);

        // B is outside the selection, so its menu is for that one device and its entries carry no
        // count, although three others are selected. The menu has no parent, so the caller owns
        // it.
        std::unique_ptr<QMenu> single(page.makeContextMenu(ids[1], nullptr));
        QCOMPARE(
            mdaEntries(*single),
            (QStringList{"Rename…", "Identify", "Show history", "—", "Move up", "Move down", "Move to top",
                         "Move to bottom", "—", "Add to group…", "—", "Replace device…", "Remove pairing…"}));

        // C belongs to the selection, so the same call now gives a menu for the three selected
        // devices, with the count in its texts.
        std::unique_ptr<QMenu> menu(page.makeContextMenu(ids[2], nullptr));
        const QStringList entries = mdaEntries(*menu);
        QVERIFY(entries.contains("Common settings (3 devices)…"));
        QCOMPARE(entries.last(), QStringLiteral("Remove pairing (3 devices)…"));

        // Identify: the three one after another, in station order.
        kit.mark();
        // Entries are addressed by position: 0 is Rename, 1 is Identify and the last one is Remove
        // pairing. A new entry near the top of the menu shifts these numbers.
        menu->actions().at(1)->trigger();
        // The writes go out while the event loop runs. Waiting for the number first means the
        // order is compared on a finished list.
        QTRY_COMPARE(kit.writes().size(), 3);
        QCOMPARE(kit.writes(), (QStringList{QStringLiteral("PUT /api/mts/paired/all/%1").arg(ids[0]),
                                            QStringLiteral("PUT /api/mts/paired/all/%1").arg(ids[2]),
                                            QStringLiteral("PUT /api/mts/paired/all/%1").arg(ids[3])}));

        // Rename acts on the clicked row only; the selection stays.
        menu->actions().at(0)->trigger();
        // The page notes at once which row is being renamed, while the field may open a little
        // later, which is why the next check waits.
        QCOMPARE(page.renaming(), std::optional<qint64>(ids[2]));
        QTRY_VERIFY(page.row(ids[2])->nameCell()->isEditing());
        QCOMPARE(page.state().selection.size(), 3);

        // Remove pairing opens the sheet for the three.
        menu->actions().last()->trigger();
        QVERIFY(page.removalSheet());
        QCOMPARE(page.removalSheet()->title(), QStringLiteral("Remove pairing of 3 devices?"));
        page.removalSheet()->reject();
    }

    void keyboardMovesWithUndoAndLeavesKeysToTheNameField()
    {
        OfflineStoreKit kit;
        QList<qint64> ids;
        for (const char* name : {"A", "B", "C"})
            ids.append(kit.addDevice("SEK", name));
        DevicesPageWindow w(&kit.store, kMdaWindow);
        MobileDevicesView& page = *w.page;
        using K = MobileDevicesState::TableKey;

        // The top two selected: neither moves, and no undo step.
        page.state().setSelection({ids[0], ids[1]});
        // A has no place above it, and B can't pass A because A is selected too. The order stays
        // A, B, C, and the empty undo stack shows that a move without effect isn't recorded.
        mdaFire(page, K::moveUp);
        QCOMPARE(StoreTestData::deviceIds(kit.store), ids);
        QCOMPARE(w.undo->count(), 0);
        // Return with two selected does nothing.
        QVERIFY(!page.shortcuts(K::enter).first()->isEnabled());

        // With B alone selected the same key does move it: A, B, C becomes B, A, C, as one undo
        // step that undo and redo carry back and forth.
        page.state().setSelection({ids[1]});
        mdaFire(page, K::moveUp);
        QCOMPARE(StoreTestData::deviceIds(kit.store), (QList<qint64>{ids[1], ids[0], ids[2]}));
        QCOMPARE(w.undo->undoText(), QStringLiteral("Reorder devices"));
        w.undo->undo();
        QCOMPARE(StoreTestData::deviceIds(kit.store), ids);
        w.undo->redo();
        QCOMPARE(StoreTestData::deviceIds(kit.store), (QList<qint64>{ids[1], ids[0], ids[2]}));

        // Return renames; the name field then has Escape: it cancels, the selection stays.
        mdaFire(page, K::enter);
        // The page's Escape shortcut has to be off while the name is edited. Qt offers a key to
        // shortcuts before the focused widget handles it as a press, so an enabled one could clear
        // the selection instead of ending the edit. The key for moving down stays on.
        QTRY_VERIFY(page.row(ids[1])->nameCell()->isEditing());
        QVERIFY(!page.shortcuts(K::escape).first()->isEnabled());
        QVERIFY(page.shortcuts(K::moveDown).first()->isEnabled());
        // Sent to the field itself, so it is the field's own handling of Escape that cancels the
        // rename.
        QTest::keyClick(page.row(ids[1])->nameCell()->field(), Qt::Key_Escape);
        QTRY_VERIFY(!page.row(ids[1])->nameCell()->isEditing());
        QCOMPARE(page.renaming(), std::nullopt);
        QCOMPARE(page.state().selection, QSet<qint64>{ids[1]});
        // mdaFire() skips a disabled shortcut, so the emptied selection also shows that Escape was
        // handed back to the page when the edit ended.
        mdaFire(page, K::escape);
        QVERIFY(page.state().selection.isEmpty());
    }

    /// Rows slide to a new order on the clock: 0.2 s after a keyboard move,
    /// 0.25 s after its undo.
    void rowsSlideToANewOrder()
    {
        OfflineStoreKit kit;
        QList<qint64> ids;
        for (const char* name : {"A", "B", "C"})
            ids.append(kit.addDevice("SEK", name));
        DevicesPageWindow w(&kit.store, kMdaWindow);
        MobileDevicesView& page = *w.page;
        // The rows' positions are read next, and they mean nothing until the rows exist and are
        // laid out.
        QTRY_VERIFY(page.row(ids[1]) && page.row(ids[1])->isVisible());
        // The distance between the tops of two neighbouring rows. A move by one place shifts a row
        // by exactly this much, so the offsets below are measured against it.
        const int pitch = page.row(ids[1])->y() - page.row(ids[0])->y();
        QVERIFY(pitch > 0);

        page.state().setSelection({ids[1]});
        mdaFire(page, MobileDevicesState::TableKey::moveUp);
        // The new order reaches the table through the event loop. Real time spent waiting doesn't
        // move the slides, which follow the environment's clock, so their offsets are still at the
        // start value afterwards.
        QTRY_COMPARE(page.shownRowIds(), (QList<qint64>{ids[1], ids[0], ids[2]}));
        RowSlide* up = RowSlide::of(page.row(ids[1]));
        RowSlide* down = RowSlide::of(page.row(ids[0]));
        QVERIFY(up && down);
        // C is third before and after the move, so it gets no slide.
        QVERIFY(!RowSlide::of(page.row(ids[2])));
        // The key move and the undo have different durations, so the value tells which of the two
        // started this slide.
        QCOMPARE(up->durationMs(), MobileDevicesView::kKeyMoveSlideMs);
        // It starts where the row was seen and moves towards its new place.
        QCOMPARE(up->offset(), double(pitch));
        // An offset is the old position minus the new one. B goes from one pitch down to the top,
        // so it starts at +pitch; A goes the other way and starts at -pitch.
        QCOMPARE(down->offset(), double(-pitch));
        // 100 ms is half of the 200 ms a key move takes, so both rows must be strictly between
        // their old and new places.
        m_env->clock().advance(100);
        QVERIFY(up->offset() > 0 && up->offset() < pitch);
        QVERIFY(down->offset() < 0 && down->offset() > -pitch);
        // Half-way through the ease the rows pass each other.
        QVERIFY(std::abs(page.row(ids[1])->y() - page.row(ids[0])->y()) < pitch);
        // 100 + 120 = 220 ms, past the end at 200 ms. The finished slide is then removed, and the
        // rows stand one pitch apart in the new order.
        m_env->clock().advance(120);
        QTRY_VERIFY(!RowSlide::of(page.row(ids[1])));
        QCOMPARE(page.row(ids[0])->y() - page.row(ids[1])->y(), pitch);

        // The undo puts the rows back in the order it restores.
        w.undo->undo();
        QTRY_COMPARE(page.shownRowIds(), ids);
        QVERIFY(RowSlide::of(page.row(ids[1])));
        // The undo slides with the longer duration of a reorder, 250 ms, so the 260 ms below take
        // it past its end.
        QCOMPARE(RowSlide::of(page.row(ids[1]))->durationMs(), MobileDevicesView::kReorderSlideMs);
        m_env->clock().advance(260);
        QTRY_VERIFY(!RowSlide::of(page.row(ids[1])));
        QCOMPARE(page.row(ids[1])->y() - page.row(ids[0])->y(), pitch);
    }

    void expandAllDecidesOnTheReleasePoint()
    {
        OfflineStoreKit kit;
        const qint64 a = kit.addDevice("SEK", "A");
        const qint64 b = kit.addDevice("SKM", "B");
        DevicesPageWindow w(&kit.store, kMdaWindow);
        ExpandAllToggle* toggle = w.page->headerBar()->expandAll();
        // 2 px from the right edge, which is the "on" half of the switch. The page answers by
        // opening the rows of both device types.
        QTest::mouseClick(toggle, Qt::LeftButton, {}, QPoint(toggle->width() - 2, 5));
        QCOMPARE(w.page->state().expanded, (QSet<qint64>{a, b}));
        QVERIFY(w.page->row(a)->isExpanded());
        // The switch is 54 px wide, so 27 is its exact middle and still counts as off. Half a
        // pixel further, at 27.5, it is on. The position alone decides, not the state before the
        // release.
        toggle->releaseAt(27);
        QVERIFY(w.page->state().expanded.isEmpty());
        toggle->releaseAt(27.5);
        QCOMPARE(w.page->state().expanded.size(), 2);
        QTest::mouseClick(toggle, Qt::LeftButton, {}, QPoint(2, 5));
        QVERIFY(!w.page->row(b)->isExpanded());

        // A second store without devices gives a switch that refuses the click. The point is on
        // the "on" half, so the missing signal comes from the switch being unavailable and not
        // from where it was hit.
        OfflineStoreKit empty;
        DevicesPageWindow none(&empty.store, kMdaWindow);
        ExpandAllToggle* dim = none.page->headerBar()->expandAll();
        QCOMPARE(dim->toolTip(), QStringLiteral("Unavailable – no paired devices"));
        QSignalSpy requests(dim, &ExpandAllToggle::expandedRequested);
        QTest::mouseClick(dim, Qt::LeftButton, {}, QPoint(dim->width() - 2, 5));
        QCOMPARE(requests.size(), 0);
    }

    /// A page zoom after the bar was built: the title, the switch's caption
    /// and the switch's frame grow with it, so the painted knob is not cut.
    void headerBarFollowsAPageZoom()
    {
        OfflineStoreKit kit;
        kit.addDevice("SEK", "A");
        DevicesPageWindow w(&kit.store, kMdaWindow);
        MobileDevicesHeaderBar* bar = w.page->headerBar();
        auto* title = bar->findChild<QLabel*>(QStringLiteral("pageTitle"));
        auto* caption = bar->findChild<QLabel*>(QStringLiteral("expandAllCaption"));
        QVERIFY(title && caption);
        // The sizes at factor 1 are read from the fonts instead of being written down, so the
        // checks hold for whatever base size the bar uses.
        const double titlePoints = title->font().pointSizeF();
        const double captionPoints = caption->font().pointSizeF();
        QCOMPARE(bar->expandAll()->size(), QSize(54, 20));
        // 54 × 1.5 = 81 and 20 × 1.5 = 30, the frame expected below.
        UIScale::setRootFactor(w.page, 1.5);
        QCOMPARE(title->font().pointSizeF(), titlePoints * 1.5);
        QCOMPARE(caption->font().pointSizeF(), captionPoints * 1.5);
        QCOMPARE(bar->expandAll()->size(), QSize(81, 30));
        // Going back to 1.0 has to give the first sizes exactly. Sizes worked out from the current
        // ones instead of the base would drift with repeated zooming.
        UIScale::setRootFactor(w.page, 1.0);
        QCOMPARE(title->font().pointSizeF(), titlePoints);
        QCOMPARE(bar->expandAll()->size(), QSize(54, 20));
    }

    void headerFollowsWaitingDevicesAndWidth()
    {
        TestStore storeHolder;
        StationRead& store = *storeHolder; // a live store
        // Device 1 is already paired and so isn't among the waiting ones. The three in the next
        // list, two SEK and one SKM, make up the count of 3.
        TestStore::ingest(store, "/api/mts/paired/all",
                          StoreTestData::parsed(R"([{"mtUid":1,"type":"SKM","name":"Vox"}])"));
        TestStore::ingest(store, "/api/mts/pairable",
                          StoreTestData::parsed(R"([{"mtUid":7,"type":"SEK"},{"mtUid":8,"type":"SEK"},
                                                                   {"mtUid":9,"type":"SKM"}])"));
        // The bar is built here without a page and keeps working with this state through a
        // pointer, so the state is declared first and outlives the bar.
        MobileDevicesState state(StationIdentity::id(store));
        MobileDevicesHeaderBar bar(&TestStore::writes(store), &state);
        bar.resize(1600, 200);
        bar.show();
        QCOMPARE(bar.addButton()->waiting(), 3);
        QCOMPARE(bar.addButton()->toolTip(),
                 QStringLiteral("3 devices waiting to be paired – click to open the pairing bar"));
        // Without a menu, a click on the button leads straight to the request to show or hide the
        // pairing bar.
        QVERIFY(!bar.addButton()->menu());
        QSignalSpy toggles(&bar, &MobileDevicesHeaderBar::pairingToggleRequested);
        QTest::mouseClick(bar.addButton(), Qt::LeftButton);
        QCOMPARE(toggles.size(), 1);
        QVERIFY(!bar.removeButton()->isEnabled());

        // Narrower: first the RF use moves to its own line, then the buttons too.
        QCOMPARE(bar.arrangement(), 1);
        // arrangementFor() answers for a width without resizing the bar, so the loop can walk down
        // in steps of 10 px to the first width that no longer fits arrangement 1. It must land on
        // 2: jumping straight to 3 would fail.
        int width = 1600;
        while (bar.arrangementFor(width) == 1)
            width -= 10;
        QCOMPARE(bar.arrangementFor(width), 2);
        // Resizing for real has to agree with what arrangementFor() foretold for the same width.
        bar.resize(width, 200);
        QCOMPARE(bar.arrangement(), 2);
        // The smallest width the bar asks for must already be that of the narrowest arrangement,
        // or the bar couldn't shrink to it.
        bar.resize(bar.minimumSizeHint().width(), 200);
        QCOMPARE(bar.arrangement(), 3);

        // Tooltips off: none.
        UserDefaults::standard().set(QStringLiteral("set.tooltips"), false);
        bar.refresh();
        QVERIFY(bar.removeButton()->toolTip().isEmpty());
    }

    void rowRemoveButtonAsksThenUnpairs()
    {
        OfflineStoreKit kit;
        const qint64 vox = kit.addDevice("SKM", "Vox");
        DevicesPageWindow w(&kit.store, kMdaWindow);
        HoverRemoveButton* button = w.page->row(vox)->removeButton();
        QVERIFY(!button->isShownNow()); // present, drawn only while hovered
        // The first click opens the question and nothing more; the device is unpaired by the
        // confirm button.
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(button->popover());
        // The button stays drawn while its question is open, even though the pointer doesn't hover
        // over the row.
        QVERIFY(button->isShownNow());
        QVERIFY(button->messageLabel()->text().startsWith("Vox · SKM"));
        // The button ends the row at the window's edge: its question opens
        // beside it on the side that has room.
        const QRect window(w.window.mapToGlobal(QPoint(0, 0)), w.window.size());
        // The question is a window of its own, so its frame is in screen coordinates and the
        // page's window was mapped to them too. A failure prints the left and right edges of both.
        QVERIFY2(window.contains(button->popover()->frameGeometry()),
                 qPrintable(QStringLiteral("%1 %2 %3 %4")
                                .arg(button->popover()->frameGeometry().x())
                                .arg(button->popover()->frameGeometry().right())
                                .arg(window.x())
                                .arg(window.right())));
        kit.mark();
        QTest::mouseClick(button->confirmButton(), Qt::LeftButton);
        // The row goes once the removal has come through the event loop, and row() then gives
        // null. Exactly one DELETE, for this device, must have been written.
        QTRY_VERIFY(!w.page->row(vox));
        QCOMPARE(kit.writes().filter("DELETE"),
                 QStringList{QStringLiteral("DELETE /api/mts/paired/all/%1").arg(vox)});
    }

    // The removal question names the device as the store holds it, whole in
    // its title and its text; where they are higher than the window they
    // scroll inside it, and its buttons stay in the window below them. The
    // removal sheet's row holds it on one line cut with "…".
    void removalQuestionHoldsAnyName_data() { PeerNameChecks::addRows(); }
    // Each data row gives the name as sent and the name the store is expected to keep. From there
    // on the kept form is compared, since that is what the question can show.
    void removalQuestionHoldsAnyName()
    {
        QFETCH(QString, sent);
        QFETCH(QString, kept);
        OfflineStoreKit kit;
        // Adding a device first provides an id and a path; the record taken in below then replaces
        // its name with the one under test.
        const qint64 id = kit.addDevice("SKM", "Vox");
        // As a station sends it: the offline store would shorten a name of its own.
        TestStore::ingest(
            kit.store, StoreTestData::path(StoreTestData::kPaired, id),
            StoreTestData::parsed(
                *JSONValue::object({{"mtUid", id}, {"type", "SKM"}, {"serial", "3000000009"}, {"name", sent}})
                     .encodedBytes()));
        const QString held = StationLookups::device(kit.store, id)->name();
        QCOMPARE(held, kept);
        DevicesPageWindow w(&kit.store, kMdaWindow);
        HoverRemoveButton* button = w.page->row(id)->removeButton();
        QTest::mouseClick(button, Qt::LeftButton);
        QFrame* question = button->popover();
        QVERIFY(question);
        // Positions and sizes are checked from here on, and these are settled only when the window
        // is on screen.
        QVERIFY(QTest::qWaitForWindowExposed(question));
        const QStringList faults = PeerNameChecks::faults(question, held);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
        auto* title = question->findChild<WrappedLabel*>(QStringLiteral("removeQuestionTitle"));
        QVERIFY(title);
        QCOMPARE(title->text(), QStringLiteral("Remove ") + held + u'?');
        QVERIFY(button->messageLabel()->text().startsWith(held + QStringLiteral(" · SKM")));

        const QRect window(w.window.mapToGlobal(QPoint(0, 0)), w.window.size());
        // Both buttons must lie wholly inside the window, whatever the length of the name above
        // them. The message names the button and how far down it sits.
        for (const QPushButton* press : {button->confirmButton(), button->cancelButton()})
            QVERIFY2(window.contains(QRect(press->mapToGlobal(QPoint(0, 0)), press->size())),
                     qPrintable(press->text() + QStringLiteral(" at y %1 beside a window to y %2")
                                                    .arg(press->mapToGlobal(QPoint(0, 0)).y())
                                                    .arg(window.bottom())));
        // Scrolled from its top to its end, the title's first line and the
        // text's last come into view, neither cut at the side.
        QScrollArea* scroll = button->questionScroll();
        QScrollBar* bar = scroll->verticalScrollBar();
        // Scrolling is tied to length: a name of more than 1000 characters must need it, and a
        // shorter one must fit without it.
        QCOMPARE(bar->maximum() > 0, held.size() > 1000);
        const QWidget* view = scroll->viewport();
        // Contents no wider than the view can't be cut at the side, so scrolling up and down is
        // enough to read everything.
        QVERIFY(scroll->widget()->width() <= view->width());
        QVERIFY(title->mapTo(view, QPoint(0, 0)).y() >= 0);
        bar->setValue(bar->maximum());
        const QLabel* message = button->messageLabel();
        // The point is the message's lower edge, mapped into the view. With the bar at its end it
        // may not lie below the view, or the last line would be out of reach.
        QVERIFY(message->mapTo(view, QPoint(0, message->height())).y() <= view->height());
        // The removal sheet's row: the name on one line, cut with "…", also
        // one longer than a name typed here may be, as a station may send it.
        StoreTestData::tellName(kit.store, id, kept);
        const MobileDevice device = *StationLookups::device(kit.store, id);
        QCOMPARE(device.name(), kept);
        RemoveDevicesSheet sheet(&TestStore::writes(kit.store), {device});
        const QStringList rows = PeerNameChecks::shownFaults(sheet, kept);
        QVERIFY2(rows.isEmpty(), qPrintable(rows.join(u'\n')));
    }

    void firmwareBadgeShowsProgressOrSign_data()
    {
        QTest::addColumn<QByteArray>("patch");
        QTest::addColumn<bool>("shown");
        // -1 stands for "no progress" in this column, as an optional can't be compared with a
        // plain number directly.
        QTest::addColumn<qint64>("progress");
        QTest::newRow("progress 1: ring") << QByteArray(R"({"swUpdateProgress":1})") << true << qint64(1);
        // At 100 the ring is over, so no progress is reported, and the version mismatch alone
        // keeps the badge shown. The next row leaves the mismatch out and the badge is hidden.
        QTest::newRow("progress 100: sign")
            << QByteArray(R"({"swUpdateProgress":100,"versionMismatch":true})") << true << qint64(-1);
        QTest::newRow("progress without warning")
            << QByteArray(R"({"swUpdateProgress":100})") << false << qint64(-1);
    }
    void firmwareBadgeShowsProgressOrSign()
    {
        QFETCH(QByteArray, patch);
        QFETCH(bool, shown);
        QFETCH(qint64, progress);
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        // The smallest record a device needs here. The fields of the patch are added to it, and a
        // field with the same key would replace the one given here.
        JSONValue::Object record{{QStringLiteral("mtUid"), JSONValue(3)},
                                 {QStringLiteral("type"), JSONValue("SEK")}};
        const JSONValue::Object extra = *StoreTestData::parsed(patch).objectValue();
        for (auto it = extra.cbegin(); it != extra.cend(); ++it)
            record.insert(it.key(), it.value());
        FirmwareBadge badge(&store, nullptr);
        badge.setDevice(MobileDevice{3, JSONValue(record)});
        // Asks for the badge's own hidden flag, since the badge isn't placed in a window on
        // screen.
        QCOMPARE(!badge.isHidden(), shown);
        QCOMPARE(badge.progress().value_or(-1), progress);
    }

    void removalSheetRunsAndClosesOnce()
    {
        OfflineStoreKit kit;
        QList<MobileDevice> devices;
        for (const char* name : {"A", "B", "C", "D", "E"})
            devices.append(*StationLookups::device(kit.store, kit.addDevice("SEK", name)));
        RemoveDevicesSheet sheet(&TestStore::writes(kit.store), devices);
        QSignalSpy done(&sheet, &RemoveDevicesSheet::done);
        // One text per device, in which an empty one means there is nothing to warn of: five empty
        // strings for five devices.
        QCOMPARE(sheet.warnings(), QStringList(5, QString()));
        QCOMPARE(sheet.identifyButtons().size(), 5);
        kit.mark();
        QTest::mouseClick(sheet.removeButton(), Qt::LeftButton);
        // done() comes when the whole run is over, so by then the sheet has stopped working, five
        // DELETEs are written and the store is empty.
        QTRY_COMPARE(done.size(), 1);
        QVERIFY(!sheet.working());
        QCOMPARE(kit.writes().filter("DELETE").size(), 5);
        QVERIFY(kit.store.devices().isEmpty());

        // Escape during nothing: done once more is not sent.
        sheet.reject();
        QCOMPARE(done.size(), 1);

        RemoveDevicesSheet one(&TestStore::writes(kit.store), devices.mid(0, 1));
        // A single device has a title of its own, without a number.
        QCOMPARE(one.title(), QStringLiteral("Remove device pairing?"));
        QSignalSpy cancelled(&one, &RemoveDevicesSheet::done);
        // Cancelling ends in the same signal as a finished run, so whoever opened the sheet can
        // wait for done() in both cases.
        QTest::keyClick(&one, Qt::Key_Escape);
        QCOMPARE(cancelled.size(), 1);
    }

    // However long a row's details at a large scale, its identify button
    // stays whole inside the fixed-width sheet; the details are shortened.
    void removalSheetRowsKeepTheirIdentifyButtonInView()
    {
        OfflineStoreKit kit;
        const qint64 ear = kit.addDevice("SEK", "Monitor wedge stage left");
        const QString path = QStringLiteral("/api/mts/paired/all/%1").arg(ear);
        // The stored record is extended and not replaced, so the name and type stay. A connected
        // device brings a warning, which makes the row's details longer.
        JSONValue::Object record = kit.store.resource(path)->objectValue().value_or(JSONValue::Object{});
        record.insert(QStringLiteral("state"), JSONValue(QStringLiteral("Connected")));
        TestStore::ingest(kit.store, path, JSONValue(record));
        UIScaleController::shared().setFactor(1.5);
        // The scale is shared by the whole process, and a failing QVERIFY returns from the
        // function early. The guard resets the factor on that path too, so later tests don't run
        // at 1.5.
        const auto atHundred = qScopeGuard([] { UIScaleController::shared().setFactor(1.0); });
        RemoveDevicesSheet sheet(&TestStore::writes(kit.store), {*StationLookups::device(kit.store, ear)});
        QCOMPARE(sheet.warnings().size(), 1);
        QVERIFY(!sheet.warnings().constFirst().isEmpty());
        sheet.show();
        QVERIFY(QTest::qWaitForWindowExposed(&sheet));
        QWidget* identify = sheet.identifyButtons().constFirst();
        // The button sits in its row and the row in the viewport, hence two steps up. mapTo()
        // needs such an ancestor, so another layer between them would call for a change here.
        QWidget* viewport = identify->parentWidget()->parentWidget();
        QTRY_VERIFY(identify->isVisible());
        const QRect inView(identify->mapTo(viewport, QPoint()), identify->size());
        // The rectangle counts as contained only when the whole button is in view, so one that is
        // cut at the right edge fails.
        QVERIFY2(viewport->rect().contains(inView),
                 qPrintable(QStringLiteral("%1 px wide, the button ends at %2")
                                .arg(viewport->width())
                                .arg(inView.right())));
    }

    void bulkSheetCountsAndHints()
    {
        OfflineStoreKit kit;
        const qint64 a = kit.addDevice("SKM", "A");
        const qint64 b = kit.addDevice("SKM", "B");
        // The store has no device 42. The count still speaks of the two ids handed in, while the
        // editor gets just the one that exists.
        BulkEditSheet sheet(&TestStore::writes(kit.store), {a, 42});
        QCOMPARE(sheet.countText(), QStringLiteral("2 devices selected"));
        QVERIFY(sheet.editor());
        QCOMPARE(sheet.editor()->ids(), QList<qint64>{a});

        // The first quick pick selects the SKM devices, which are both of them here, and the
        // unknown 42 is gone from the editor's ids.
        sheet.quickPick(0)->click();
        QCOMPARE(sheet.editor()->ids(), (QList<qint64>{a, b}));
        sheet.quickPick(1)->click(); // all SEK: none here
        QCOMPARE(sheet.countText(), QStringLiteral("0 devices selected"));
        QVERIFY(sheet.showsHint());
        QVERIFY(!sheet.editor());

        // Item 1 is B, as the list follows the order in which the devices were added. Selecting it
        // by hand after an empty pick brings the editor back in place of the hint.
        sheet.list()->item(1)->setSelected(true);
        QCOMPARE(sheet.countText(), QStringLiteral("1 devices selected"));
        QCOMPARE(sheet.editor()->ids(), QList<qint64>{b});
    }
};

QTEST_MAIN(TestMobileDevicesActions)
#include "tst_mobiledevicesactions.moc"
