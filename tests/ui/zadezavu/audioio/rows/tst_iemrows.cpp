// The IEM rows over an offline station: the SEK rows and the empty text,
// what a click on a source or SEK cell does to the station (Alt-click
// included), the move question with its answers, and the group badges.

#include "foundation/kit/ToastCenter.h"
#include "support/OfflineStoreKit.h"
#include "support/PromptWindow.h"
#include "support/StoreTestEnvironment.h"
#include "support/TestLanguage.h"
#include "support/TestStore.h"
#include "support/WidgetsQuiet.h"
#include "ui/kit/chrome/WarningTip.h"
#include "ui/kit/controls/ConfirmPrompt.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/zadezavu/audioio/matrix/MatrixCellRow.h"
#include "ui/zadezavu/audioio/matrix/MatrixHeaders.h"
#include "ui/zadezavu/audioio/rows/IEMGroupBadge.h"
#include "ui/zadezavu/audioio/rows/IEMRows.h"
#include "zadezavu/shell/audioio/matrix/MatrixHover.h"
#include "zadezavu/store/StationLinks.h"
#include "zadezavu/store/StationLookups.h"
#include "zadezavu/store/StationNotices.h"
#include "zadezavu/store/StationRead.h"
#include "zadezavu/store/StationWrites.h"
#include "zadezavu/store/operations/InEarRouting.h"
#include "zadezavu/store/operations/LinkRouting.h"

#include <QApplication>
#include <QCoroTask>
#include <QEnterEvent>
#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

namespace {

// Finds the cell by its column id and sends a real mouse click to its centre, so the row's own hit
// testing is exercised too. With no matching cell nothing is clicked and nothing fails, so a
// caller has to check the effect. A failed QVERIFY here returns from this helper and not from the
// calling test.
void iemClick(MatrixCellRow* row, qint64 inputId, Qt::KeyboardModifiers modifiers = {})
{
    QVERIFY(row);
    for (qsizetype i = 0; i < row->cells().size(); ++i)
        if (row->cells()[i].col == inputId)
            QTest::mouseClick(row, Qt::LeftButton, modifiers, row->cellCentre(i));
}

// Reads the routing from the store, not from the cells, so a test can tell a changed station from
// a redrawn row. The ids count from 0: IN 3 is id 2. The device must exist, since the lookup is
// dereferenced unchecked.
QList<qint64> iemInputsOf(OfflineStoreKit& kit, qint64 mtUid)
{
    return IEMRouting::linkedInputIds(*StationLookups::device(kit.store, mtUid), kit.store.audioInputs());
}

// Delivers the event synchronously and straight to the widget, so hovering does not depend on
// where the real pointer is.
void iemEnter(QWidget* w)
{
    QEnterEvent event(QPointF(2, 2), QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)));
    QApplication::sendEvent(w, &event);
}

// Counterpart of iemEnter. The two are separate so that a test can choose the order in which two
// badges get their enter and leave events.
void iemLeave(QWidget* w)
{
    QEvent event(QEvent::Leave);
    QApplication::sendEvent(w, &event);
}

} // namespace

// Qt Test runs init() and cleanup() around every test function and every data row, so each one
// starts with its own environment and shares no station with the others.
class TestIEMRows : public QObject
{
    Q_OBJECT

    std::unique_ptr<StoreTestEnvironment> m_env;

private Q_SLOTS:
    // English is set again for each test because most expected texts are English literals and some
    // tests leave Estonian behind.
    void init()
    {
        m_env = std::make_unique<StoreTestEnvironment>();
        setTestLanguage("en");
    }
    void cleanup()
    {
        // The answerer is static and the tests install lambdas that capture their locals by
        // reference. Those locals are gone by now, so the lambda must not survive into the next
        // test.
        ConfirmPrompt::setAnswerer({});
        WarningTipPanel::reset();
        // Turns the event loop once, so that posted events and deferred deletes run while the
        // environment still exists.
        QTest::qWait(1);
        m_env.reset();
    }

    // Begins with a device of the wrong kind instead of an empty station: the SKM must not get a
    // row, and it must not suppress the empty text either. The three source rows and the header
    // are there regardless of devices.
    void onlySEKsGetRows()
    {
        OfflineStoreKit kit(true);
        kit.addDevice(QStringLiteral("SKM"), QStringLiteral("Mic"));
        MatrixHover hover;
        IEMRows rows(&TestStore::writes(kit.store), &hover, 4, 7);
        QVERIFY(rows.deviceIds().isEmpty());
        QCOMPARE(rows.sourceRows().size(), 3);
        QVERIFY(rows.header());
        QVERIFY(rows.emptyText());
        QCOMPARE(rows.emptyText()->text(), QStringLiteral("No SEKs – IEM can only be routed to an SEK."));

        const qint64 sek = kit.addDevice(QStringLiteral("SEK"), QStringLiteral("Ear"));
        // The rows already exist when the SEK arrives, so this waits for them to follow the store.
        // The empty text has to go in the same rebuild, which is why it is checked without a wait.
        QTRY_COMPARE(rows.deviceIds(), QList<qint64>{sek});
        QVERIFY(!rows.emptyText());
        QCOMPARE(rows.deviceRow(sek)->cells().size(), 32);
    }

    // Source rows work like radio buttons per input: the faint dot marks the chosen source, a
    // click on it sends nothing, and a click on another row of the same column moves the dot
    // there.
    void sourceCellClickSetsTheSource()
    {
        OfflineStoreKit kit(true);
        kit.put(QStringLiteral("/api/audio/inputs/2"), QStringLiteral("inputSource"), JSONValue("Madi1"));
        MatrixHover hover;
        IEMRows rows(&TestStore::writes(kit.store), &hover, 4, 7);
        rows.show();
        QCOMPARE(rows.sourceRows()[1]->cells()[2].style, MatrixCell::Style::faintDot);
        QCOMPARE(rows.sourceRows()[0]->cells()[2].style, MatrixCell::Style::empty);
        // From here writes() and bodies() hold just what is sent after this call, so the setup
        // does not count.
        kit.mark();
        iemClick(rows.sourceRows()[1], 2); // the selected one: nothing
        // A write that must not happen cannot be polled for. The test lets pending work settle
        // first and then looks; checking right after the click could pass too early.
        QVERIFY(WidgetsQuiet::settle());
        QVERIFY(kit.writes().isEmpty());
        iemClick(rows.sourceRows()[0], 2);
        QTRY_VERIFY(!kit.writes().isEmpty());
        QCOMPARE(kit.writes().first(), QStringLiteral("PUT /api/audio/inputs/2"));
        QCOMPARE(kit.bodies().first()[QStringLiteral("inputSource")],
                 std::optional<JSONValue>(JSONValue("AoIp")));
        // The request alone is not enough: the dot has to move as well, once the station's answer
        // is in the store.
        QTRY_COMPARE(rows.sourceRows()[0]->cells()[2].style, MatrixCell::Style::faintDot);
    }

    // Walks one device through the whole cycle on the pair IN 3 and IN 4, ids 2 and 3: {2}, {2,
    // 3}, {3}, {2, 3}, {2}, {3}, none. Each step starts from the state the previous one left, so
    // the order of the blocks matters.
    void clicksMakeSplitAndRemoveLinks()
    {
        OfflineStoreKit kit(true);
        const qint64 ear = kit.addDevice(QStringLiteral("SEK"), QStringLiteral("Ear"));
        MatrixHover hover;
        IEMRows rows(&TestStore::writes(kit.store), &hover, 4, 7);
        rows.show();
        iemClick(rows.deviceRow(ear), 2);
        QTRY_COMPARE(iemInputsOf(kit, ear), QList<qint64>{2});
        // The help text names what the next click will do. With {2} routed, cell 2 offers removal
        // and its neighbour, cell 3, offers the stereo pair.
        QTRY_COMPARE(rows.deviceRow(ear)->cells()[2].help,
                     QStringLiteral("Click: remove the connection IN 3 → Ear"));
        QVERIFY(
            rows.deviceRow(ear)->cells()[3].help.startsWith(QStringLiteral("Click: stereo IN 3+4 → Ear")));

        // IN 4 pairs up; a click on IN 3 then keeps IN 4, on IN 4 keeps IN 3.
        // (Each click waits for the cells to show the mirror's routing.)
        iemClick(rows.deviceRow(ear), 3);
        QTRY_COMPARE(iemInputsOf(kit, ear), (QList<qint64>{2, 3}));
        // In a stereo pair the bars point at each other: cell 2 has its bar on the right, cell 3
        // on the left. Waiting for the bar also makes sure the next click meets a cell that
        // already knows the pair.
        QTRY_COMPARE(rows.deviceRow(ear)->cells()[2].bar, MatrixCell::BarSide::right);
        iemClick(rows.deviceRow(ear), 2);
        QTRY_COMPARE(iemInputsOf(kit, ear), QList<qint64>{3});
        QTRY_COMPARE(rows.deviceRow(ear)->cells()[2].style, MatrixCell::Style::empty);
        // Pairing works from either side: with {3} routed, a click on the empty cell 2 gives {2,
        // 3} again.
        iemClick(rows.deviceRow(ear), 2);
        QTRY_COMPARE(iemInputsOf(kit, ear), (QList<qint64>{2, 3}));
        QTRY_COMPARE(rows.deviceRow(ear)->cells()[3].bar, MatrixCell::BarSide::left);
        iemClick(rows.deviceRow(ear), 3);
        QTRY_COMPARE(iemInputsOf(kit, ear), QList<qint64>{2});

        // Alt on a stereo offer moves the mono link instead.
        QTRY_VERIFY(rows.deviceRow(ear)->cells()[3].help.startsWith(QStringLiteral("Click: stereo")));
        iemClick(rows.deviceRow(ear), 3, Qt::AltModifier);
        QTRY_COMPARE(iemInputsOf(kit, ear), QList<qint64>{3});
        // Mode 4 is the first of the two numbers the rows were built with, so the link is still a
        // mono one after the Alt-click.
        QCOMPARE(StationLinks::linkMode(*StationLookups::audioLink(
                                            kit.store, *StationLookups::device(kit.store, ear)->iemLink()))
                     ->id,
                 4);

        // The only channel removes the IEM.
        QTRY_COMPARE(rows.deviceRow(ear)->cells()[3].style, MatrixCell::Style::dot);
        iemClick(rows.deviceRow(ear), 3);
        // Both ends are checked: the device forgets its link, and the link itself is deleted from
        // the station since nobody else listens to it.
        QTRY_COMPARE(StationLookups::device(kit.store, ear)->iemLink(), std::nullopt);
        QTRY_VERIFY(kit.store.audioLinks().isEmpty());
    }

    // Far holds IN 5 (id 4) on RF channel 1, worded as RF 2, while Ear is on RF 1. Since an
    // input's link lives on one RF channel, Ear can hear IN 5 only after moving, and that is what
    // the question is about. The same click is then answered in three ways.
    void moveQuestionAndItsAnswers()
    {
        OfflineStoreKit kit(true);
        const qint64 ear = kit.addDevice(QStringLiteral("SEK"), QStringLiteral("Ear"));
        const qint64 far = kit.addDevice(QStringLiteral("SEK"), QStringLiteral("Far"), 1);
        // Waiting for the coroutine here puts the link into the store before the rows are built,
        // so the first cells can be checked without polling.
        QVERIFY(QCoro::waitFor(TestStore::writes(kit.store).inEar().routeInputToDevice(4, far, 4)));
        MatrixHover hover;
        IEMRows rows(&TestStore::writes(kit.store), &hover, 4, 7);
        rows.show();
        QVERIFY(rows.deviceRow(ear)->cells()[4].help.startsWith(QStringLiteral(
            "The IN 5 link is on RF2, Ear is on RF1 – an input can only be on one RF Channel")));
        // Dim is not blocked: the cell still takes the click, which opens the question instead of
        // routing at once.
        QVERIFY(rows.deviceRow(ear)->cells()[4].dim);

        std::optional<ConfirmPrompt> asked;
        // The answerer calls this variable through a reference, so each later part of the test
        // swaps the answer without installing a new answerer.
        std::function<bool()> answer = [] { return false; };
        ConfirmPrompt::setAnswerer([&](QWidget*, const ConfirmPrompt& prompt) {
            asked = prompt;
            return answer();
        });
        QSignalSpy toasts(&ToastCenter::shared(), &ToastCenter::changed);

        // Cancel (also Return: the question is destructive) sends nothing.
        kit.mark();
        iemClick(rows.deviceRow(ear), 4);
        // The pending move is set within the click itself, while the prompt is asked later from
        // the event loop. That is why this line compares at once and the next one waits.
        QCOMPARE(rows.pendingMove(),
                 (std::optional<IEMRouting::PendingMoveJoin>({ear, QStringLiteral("Ear"), 4, 4, 1})));
        QTRY_VERIFY(asked.has_value());
        QCOMPARE(asked->title, QStringLiteral("Move Ear to RF 2?"));
        QCOMPARE(asked->confirmText, QStringLiteral("Move and add"));
        QCOMPARE(asked->cancelText, QStringLiteral("Cancel"));
        QVERIFY(asked->destructive);
        // A refusal clears the pending move too, so a later click can ask again.
        QVERIFY(!rows.pendingMove());
        QVERIFY(WidgetsQuiet::settle());
        QVERIFY(kit.writes().isEmpty());

        // Unpaired while the question is open: nothing more, no toast.
        asked.reset();
        // Changes the station from inside the open question. The mark comes after the unpairing so
        // that its own writes are not counted. qFatal stands in for QVERIFY, which expands to a
        // plain return and does not compile in a lambda returning bool.
        answer = [&] {
            if (!QCoro::waitFor(TestStore::writes(kit.store).links().unpair(ear)))
                qFatal("unpairing failed");
            kit.mark();
            return true;
        };
        iemClick(rows.deviceRow(ear), 4);
        QTRY_VERIFY(asked.has_value());
        QVERIFY(WidgetsQuiet::settle());
        QVERIFY(kit.writes().isEmpty());
        // The spy was created before the first click, so this zero covers the cancelled question
        // as well.
        QCOMPARE(toasts.count(), 0);

        // Confirmed: the device goes to RF 2, hears IN 5 and says so.
        const qint64 next = kit.addDevice(QStringLiteral("SEK"), QStringLiteral("Next"));
        QTRY_VERIFY(rows.deviceRow(next));
        // Waits until the new row knows about the RF conflict; only then does the click lead to
        // the question.
        QTRY_VERIFY(rows.deviceRow(next)->cells()[4].dim);
        answer = [] { return true; };
        iemClick(rows.deviceRow(next), 4);
        // The toast comes after the move and the join, so once it is shown both results can be
        // read without waiting.
        QTRY_COMPARE(ToastCenter::shared().message(),
                     std::optional<QString>(QStringLiteral("Next → RF 2, IN 5")));
        QCOMPARE(StationLookups::device(kit.store, next)->rfChannel(), std::optional<qint64>(1));
        // Next joins the link Far already uses; no second link is made for IN 5.
        QCOMPARE(StationLookups::device(kit.store, next)->iemLink(),
                 StationLookups::device(kit.store, far)->iemLink());
    }

    // The real box over the window: the rows do not wait in it. A switch of
    // the language makes the rows anew inside and words the question again,
    // which stays open and, answered, moves the device; rows that go while
    // it is up take it along, unanswered.
    void theMoveQuestionLivesAsLongAsItsRows_data()
    {
        // One flag picks how the question ends: the rows are deleted under it, or they are rebuilt
        // in another language and it is confirmed.
        QTest::addColumn<bool>("leave");
        QTest::newRow("rows gone") << true;
        QTest::newRow("language switched, Move and add") << false;
    }
    void theMoveQuestionLivesAsLongAsItsRows()
    {
        QFETCH(bool, leave);
        OfflineStoreKit kit(true);
        const qint64 ear = kit.addDevice(QStringLiteral("SEK"), QStringLiteral("Ear"));
        const qint64 far = kit.addDevice(QStringLiteral("SEK"), QStringLiteral("Far"), 1);
        QVERIFY(QCoro::waitFor(TestStore::writes(kit.store).inEar().routeInputToDevice(4, far, 4)));
        MatrixHover hover;
        PromptWindow window;
        // Made on the heap because one case deletes the rows while the window lives on.
        auto* rows = window.hold(new IEMRows(&TestStore::writes(kit.store), &hover, 4, 7));
        QVERIFY(window.expose());
        kit.mark();
        iemClick(rows->deviceRow(ear), 4);
        QTRY_VERIFY(window.prompt());
        // A QPointer turns null when the box is destroyed, so the test can watch it go without
        // touching freed memory.
        const QPointer<QMessageBox> box = window.prompt();
        QCOMPARE(box->text(), QStringLiteral("Move Ear to RF 2?"));
        if (leave) {
            delete rows;
            QTRY_VERIFY(!box);
            QVERIFY(kit.writes().isEmpty());
            return;
        }
        setTestLanguage("et");
        QEvent languageChange(QEvent::LanguageChange);
        // The event goes by hand to the rows and to the box, after the language was set, so both
        // make their texts from the new one.
        QCoreApplication::sendEvent(rows, &languageChange);
        QCoreApplication::sendEvent(box, &languageChange);
        // The rows' old parts go for good, their header with them.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QTRY_VERIFY(rows->deviceRow(ear));
        QVERIFY(box && box->isVisible());
        // Guards the next comparison: if the language had not changed, both sides of it would be
        // the same English title and it would prove nothing.
        QVERIFY(box->text() != QStringLiteral("Move Ear to RF 2?"));
        QCOMPARE(box->text(), IEMRouting::moveTitle({ear, QStringLiteral("Ear"), 4, 4, 1}));
        // Return and Escape land on the same button, so neither key can confirm the move.
        QVERIFY(box->defaultButton() == box->escapeButton());
        PromptWindow::confirmButton(*box)->click();
        QTRY_COMPARE(StationLookups::device(kit.store, ear)->rfChannel(), std::optional<qint64>(1));
        QTRY_COMPARE(StationLookups::device(kit.store, ear)->iemLink(),
                     StationLookups::device(kit.store, far)->iemLink());
    }

    void refusedJoinAfterTheMoveShowsNoToast()
    {
        OfflineStoreKit kit(true);
        const qint64 ear = kit.addDevice(QStringLiteral("SEK"), QStringLiteral("Ear"));
        const qint64 far = kit.addDevice(QStringLiteral("SEK"), QStringLiteral("Far"), 1);
        QVERIFY(QCoro::waitFor(TestStore::writes(kit.store).inEar().routeInputToDevice(4, far, 4)));
        MatrixHover hover;
        IEMRows rows(&TestStore::writes(kit.store), &hover, 4, 7);
        rows.show();
        // While the question is open the link goes and RF 2 fills up, so
        // the join after the move has to make a link and finds no room.
        ConfirmPrompt::setAnswerer([&](QWidget*, const ConfirmPrompt&) {
            // With Far's link released there is nothing left on RF 2 that Ear could join.
            QCoro::waitFor(TestStore::writes(kit.store).links().releaseIEMLink(
                *StationLookups::device(kit.store, far)->iemLink(), far));
            for (int i = 0; i < 16; ++i)
                kit.addLink(4, 1);
            return true;
        });
        QSignalSpy toasts(&ToastCenter::shared(), &ToastCenter::changed);
        iemClick(rows.deviceRow(ear), 4);
        // The move and the join are separate steps: the device stays on RF 2 although the join is
        // refused.
        QTRY_COMPARE(StationLookups::device(kit.store, ear)->rfChannel(), std::optional<qint64>(1));
        // No error yet reads as an empty text, so the poll simply goes on until the notice
        // arrives.
        QTRY_VERIFY(StationNotices::lastError(kit.store).value_or(QString()).contains(
            QStringLiteral("No room on RF2")));
        QVERIFY(WidgetsQuiet::settle());
        QCOMPARE(toasts.count(), 0);
        QCOMPARE(StationLookups::device(kit.store, ear)->iemLink(), std::nullopt);
    }

    // A and B share input 0, C and D share input 8, and E listens to input 5 alone. Colours go to
    // the groups in the order of their inputs, not by input number: IN 1 gets index 0 and IN 9
    // gets index 1.
    void groupBadgesColourAndTintTheirRows()
    {
        OfflineStoreKit kit(true);
        QList<qint64> ids;
        for (const char* name : {"A", "B", "C", "D", "E"})
            ids << kit.addDevice(QStringLiteral("SEK"), QString::fromLatin1(name));
        QVERIFY(QCoro::waitFor(TestStore::writes(kit.store).inEar().routeInputToDevice(0, ids[0], 4)));
        QVERIFY(QCoro::waitFor(TestStore::writes(kit.store).inEar().routeInputToDevice(0, ids[1], 4)));
        QVERIFY(QCoro::waitFor(TestStore::writes(kit.store).inEar().routeInputToDevice(8, ids[2], 4)));
        QVERIFY(QCoro::waitFor(TestStore::writes(kit.store).inEar().routeInputToDevice(8, ids[3], 4)));
        QVERIFY(QCoro::waitFor(TestStore::writes(kit.store).inEar().routeInputToDevice(5, ids[4], 4)));
        MatrixHover hover;
        IEMRows rows(&TestStore::writes(kit.store), &hover, 4, 7);
        rows.show();
        IEMGroupBadge* first = rows.badge(ids[0]);
        IEMGroupBadge* ninth = rows.badge(ids[2]);
        QVERIFY(first && ninth && rows.badge(ids[1]));
        QVERIFY(!rows.badge(ids[4])); // a single listener is no group
        QCOMPARE(first->group().label, QStringLiteral("IN 1"));
        QCOMPARE(first->color(), KitColors::iemGroupColor(0, first->palette()));
        QCOMPARE(ninth->color(), KitColors::iemGroupColor(1, ninth->palette()));

        // Hovering a badge tints every row of its group, and only those.
        iemEnter(first);
        QVERIFY(first->hovered());
        // Checks B's row while A's badge is hovered: the tint spreads to the other members and is
        // not limited to the row under the pointer.
        QCOMPARE(rows.deviceBand(ids[1])->fill(), KitColors::withAlpha(first->color(), 0.16));
        QCOMPARE(rows.deviceBand(ids[2])->fill(), QColor(Qt::transparent));
        // Straight to the other badge: whichever event comes first, it stays lit.
        iemEnter(ninth);
        // The late leave of the old badge must clear its own highlight and not the one the new
        // badge has just set.
        iemLeave(first);
        QVERIFY(ninth->hovered() && !first->hovered());
        QCOMPARE(rows.deviceBand(ids[3])->fill(), KitColors::withAlpha(ninth->color(), 0.16));
        iemLeave(ninth);
        QCOMPARE(rows.deviceBand(ids[3])->fill(), QColor(Qt::transparent));

        // A new group on IN 4 takes green from IN 9, which turns orange.
        QVERIFY(QCoro::waitFor(TestStore::writes(kit.store).inEar().routeInputToDevice(3, ids[4], 4)));
        const qint64 sixth = kit.addDevice(QStringLiteral("SEK"), QStringLiteral("F"));
        // E alone on IN 4 is still no group; the second listener makes it one. The inputs in order
        // are then 0, 3 and 8, so IN 4 takes index 1 and IN 9 moves on to 2.
        QVERIFY(QCoro::waitFor(TestStore::writes(kit.store).inEar().routeInputToDevice(3, sixth, 4)));
        QTRY_VERIFY(rows.badge(sixth));
        QTRY_COMPARE(rows.badge(ids[2])->group().colorIndex, 2);
        QCOMPARE(rows.badge(sixth)->group().label, QStringLiteral("IN 4"));
        QCOMPARE(rows.badge(sixth)->group().colorIndex, 1);
    }

    // The language is set before the rows are made, so this checks the text built by the
    // constructor, without any language change event.
    void estonianEmptyText()
    {
        setTestLanguage("et");
        OfflineStoreKit kit(true);
        MatrixHover hover;
        IEMRows rows(&TestStore::writes(kit.store), &hover, 4, 7);
        QCOMPARE(rows.emptyText()->text(), QStringLiteral("SEK-e pole – IEM-i saab suunata ainult SEK-ile."));
    }
};

QTEST_MAIN(TestIEMRows)
#include "tst_iemrows.moc"
