// The MIC rows over an offline station: what a click on a device or
// interface cell sends, blocked cells, and change chains from the drag to
// the caption, Escape, the confirmation and the writes.

#include "foundation/kit/ToastCenter.h"
#include "platform/SharedInstance.h"
#include "support/OfflineStoreKit.h"
#include "support/PromptWindow.h"
#include "support/StoreTestEnvironment.h"
#include "support/TestLanguage.h"
#include "support/TestStore.h"
#include "support/WidgetsQuiet.h"
#include "ui/kit/chrome/WarningTip.h"
#include "ui/kit/controls/ConfirmPrompt.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/zadezavu/audioio/matrix/MatrixCellRow.h"
#include "ui/zadezavu/audioio/rows/MICRows.h"
#include "zadezavu/shell/audioio/matrix/MatrixHover.h"
#include "zadezavu/store/StationLinks.h"
#include "zadezavu/store/StationLookups.h"
#include "zadezavu/store/StationWrites.h"
#include "zadezavu/store/operations/LinkRouting.h"
#include "zadezavu/store/operations/PreferenceWrites.h"

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>

namespace {

/// Counts the key presses that reach it.
class MicKeyProbe : public QLineEdit
{
public:
    int presses = 0;

protected:
    // Counts before handing the key on. A key that is filtered out earlier does not get here,
    // which is how the tests tell a swallowed Escape from a delivered one.
    void keyPressEvent(QKeyEvent* event) override
    {
        ++presses;
        QLineEdit::keyPressEvent(event);
    }
};

// Returns -1 when the row has no such column. The mouse helpers pass the result on unchecked, so
// they need an output that the row really shows.
qsizetype micCellIndex(const MatrixCellRow* row, qint64 outputId)
{
    for (qsizetype i = 0; i < row->cells().size(); ++i)
        if (row->cells()[i].col == outputId)
            return i;
    return -1;
}

// The output id counts from 0, while the texts count from 1: a click on 4 is a click on output 5.
void micClick(MatrixCellRow* row, qint64 outputId)
{
    QTest::mouseClick(row, Qt::LeftButton, {}, row->cellCentre(micCellIndex(row, outputId)));
}

// Sends the event straight to the widget, even for a point outside it, as Qt does for the widget
// that took the press. `buttons` is the state after the event: left held for a press or a move,
// none for a release.
void micMouse(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, QPointF(at), w->mapToGlobal(QPointF(at)), Qt::LeftButton, buttons, {});
    QApplication::sendEvent(w, &event);
}

/// A press on the device's cell at the output dragged `pixels` down, not released.
void micDrag(MatrixCellRow* row, qint64 outputId, int pixels)
{
    // Taken once before the press, so that both moves are measured from the same point.
    const QPoint start = row->cellCentre(micCellIndex(row, outputId));
    micMouse(row, QEvent::MouseButtonPress, start, Qt::LeftButton);
    // A stop at half the way makes the drag pass through a shorter chain first, so the final chain
    // must replace that one and not add to it.
    micMouse(row, QEvent::MouseMove, start + QPoint(0, pixels / 2), Qt::LeftButton);
    micMouse(row, QEvent::MouseMove, start + QPoint(0, pixels), Qt::LeftButton);
}

// Takes the same output and distance as the drag before it, so that the button goes up where the
// pointer last was.
void micRelease(MatrixCellRow* row, qint64 outputId, int pixels)
{
    micMouse(row, QEvent::MouseButtonRelease,
             row->cellCentre(micCellIndex(row, outputId)) + QPoint(0, pixels), Qt::NoButton);
}

// Relies on writes() and bodies() running in parallel: entry i of one belongs to entry i of the
// other. Gives nullopt until a link is created, so a test can poll it; a link request must carry a
// modeId, which is dereferenced unchecked.
std::optional<qint64> micFirstMode(const OfflineStoreKit& kit)
{
    const QStringList writes = kit.writes();
    for (qsizetype i = 0; i < writes.size(); ++i)
        if (writes[i] == u"POST /api/audio/links")
            return kit.bodies()[i][QStringLiteral("modeId")]->intValue();
    return std::nullopt;
}

} // namespace

// The environment lives in a member and not in the tests, so it outlasts the rows, windows and
// stores they create on the stack.
class TestMICRows : public QObject
{
    Q_OBJECT

    std::unique_ptr<StoreTestEnvironment> m_env;

private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<StoreTestEnvironment>();
        setTestLanguage("en");
    }
    void cleanup()
    {
        // Drops the lambda of the finished test, whose captured locals no longer exist, before any
        // further event can reach it.
        ConfirmPrompt::setAnswerer({});
        WarningTipPanel::reset();
        // Gives deferred deletes and posted events a turn before the environment goes.
        QTest::qWait(1);
        m_env.reset();
    }

    // The rows are built with mode 5 as their default. A planned mode 10 wins over it, while a
    // planned 7, being for IEM only, is passed over and the default 5 is used.
    void deviceClickRoutesWithTheRightModeOrClears_data()
    {
        QTest::addColumn<std::optional<qint64>>("plan");
        QTest::addColumn<qint64>("mode");
        QTest::newRow("page default") << std::optional<qint64>() << qint64(5);
        QTest::newRow("planned MIC mode") << std::optional<qint64>(10) << qint64(10);
        QTest::newRow("planned IEM-only mode ignored") << std::optional<qint64>(7) << qint64(5);
    }
    void deviceClickRoutesWithTheRightModeOrClears()
    {
        QFETCH(std::optional<qint64>, plan);
        QFETCH(qint64, mode);
        OfflineStoreKit kit;
        const qint64 vox = kit.addDevice(QStringLiteral("SKM"), QStringLiteral("Vox"));
        // The plan is kept under the device's serial, not its id, so the serial has to be looked
        // up first.
        TestStore::writes(kit.store).preferences().setPlannedMode(
            plan, StationLookups::device(kit.store, vox)->serial());
        MatrixHover hover;
        MICRows rows(&TestStore::writes(kit.store), &hover, 5);
        rows.show();
        MatrixCellRow* row = rows.deviceRow(vox);
        QVERIFY(row);
        QCOMPARE(row->cells().size(), 32);
        kit.mark();
        micClick(row, 4);
        // The mode is read from the request that creates the link. The two waits after it follow
        // the result through the store and into the cell, which the later clicks depend on.
        QTRY_COMPARE(micFirstMode(kit), std::optional<qint64>(mode));
        QTRY_VERIFY(StationLinks::outputLink(*StationLookups::audioOutput(kit.store, 4)).has_value());
        QTRY_COMPARE(rows.deviceRow(vox)->cells()[4].style, MatrixCell::Style::dot);

        // A second output reuses the link with its own mode.
        const qint64 link = *StationLookups::device(kit.store, vox)->micLink();
        kit.mark();
        micClick(rows.deviceRow(vox), 6);
        QTRY_COMPARE(StationLinks::outputLink(*StationLookups::audioOutput(kit.store, 6)),
                     std::optional<qint64>(link));
        // No wait is needed: output 6 already carries the link, so a request creating another one
        // would have been sent before this point.
        QVERIFY(!kit.writes().contains(QStringLiteral("POST /api/audio/links")));

        // A routed cell clears its output only.
        QTRY_COMPARE(rows.deviceRow(vox)->cells()[6].style, MatrixCell::Style::dot);
        micClick(rows.deviceRow(vox), 6);
        // Clearing output 6 leaves output 4 on the same link, so the link survives as long as one
        // output still uses it.
        QTRY_COMPARE(StationLinks::outputLink(*StationLookups::audioOutput(kit.store, 6)), std::nullopt);
        QCOMPARE(StationLinks::outputLink(*StationLookups::audioOutput(kit.store, 4)),
                 std::optional<qint64>(link));
    }

    // Vox holds output 4, so Bass cannot take it with a click. The refusal is shown in the warning
    // tip as part of the click, without a question and without a request.
    void blockedCellsSendNothing()
    {
        OfflineStoreKit kit;
        const qint64 vox = kit.addDevice(QStringLiteral("SKM"), QStringLiteral("Vox"));
        const qint64 bass = kit.addDevice(QStringLiteral("SKM"), QStringLiteral("Bass"));
        QVERIFY(
            QCoro::waitFor(TestStore::writes(kit.store).links().routeDeviceToOutput(vox, 4, 4)).has_value());
        MatrixHover hover;
        MICRows rows(&TestStore::writes(kit.store), &hover, 4);
        rows.show();
        kit.mark();
        micClick(rows.deviceRow(bass), 4);
        QCOMPARE(WarningTipPanel::shared().text(),
                 QStringLiteral("Output 5 is used by Vox – remove it there first (click its dot)."));
        QVERIFY(rows.deviceRow(bass)->cells()[4].drag); // a chain may still pass it
        // The tip shows that the click was handled, but a request could still be on its way, so
        // the test settles before it looks at the writes.
        QVERIFY(WidgetsQuiet::settle());
        QVERIFY(kit.writes().isEmpty());
    }

    void interfaceCellsSwitch()
    {
        OfflineStoreKit kit;
        MatrixHover hover;
        MICRows rows(&TestStore::writes(kit.store), &hover, 4);
        rows.show();
        QCOMPARE(rows.interfaceRows().size(), 3);
        MatrixCellRow* dante = rows.interfaceRows()[0];
        // Every output starts with Dante "On" and no MIC.
        QCOMPARE(dante->cells()[4].style, MatrixCell::Style::faintDot);
        // An interface can be on with nothing to send: the faint dot marks that state, and the
        // help explains it and names what the click will do.
        QCOMPARE(
            dante->cells()[4].help,
            QStringLiteral("Output 5 → Dante is on, but no MIC is routed to the output. Click: turn off."));
        kit.mark();
        micClick(dante, 4);
        QTRY_COMPARE(kit.writes(), QStringList{QStringLiteral("PUT /api/audio/outputs/4")});
        // The body holds the output's id and the one changed setting, so the click leaves the
        // output's other interfaces alone.
        QCOMPARE(kit.bodies()[0],
                 JSONValue::object({{"outputId", 4}, {"aoIpEnableIfCommandIsDisabled", "Off"}}));
        QTRY_COMPARE(rows.interfaceRows()[0]->cells()[4].style, MatrixCell::Style::empty);

        // MADI 2 switched off on a station without the card cannot come back.
        QVERIFY(QCoro::waitFor(TestStore::writes(kit.store).setOutput(
                                   2, JSONValue::Object{{QStringLiteral("madi2EnableIfCommandIsDisabled"),
                                                         JSONValue(QStringLiteral("Off"))}}))
                    .has_value());
        // The cell is blocked once the switched-off state has reached it. A click before that
        // would meet the old cell and test something else.
        QTRY_COMPARE(rows.interfaceRows()[2]->cells()[2].blocked, std::optional<QString>("No MADI 2 card"));
        kit.mark();
        micClick(rows.interfaceRows()[2], 2);
        QVERIFY(WidgetsQuiet::settle());
        QVERIFY(kit.writes().isEmpty());
    }

    // D4 and D5 already have outputs 20 and 21, so the drag runs over devices that are in use
    // elsewhere. Nothing may be sent while the button is down, and after Escape nothing at all.
    void chainDragCaptionAndEscape()
    {
        OfflineStoreKit kit;
        QList<qint64> ids;
        for (const char* name : {"D1", "D2", "D3", "D4", "D5", "D6"})
            ids << kit.addDevice(QStringLiteral("SKM"), QString::fromLatin1(name));
        QVERIFY(QCoro::waitFor(TestStore::writes(kit.store).links().routeDeviceToOutput(ids[3], 20, 4))
                    .has_value());
        QVERIFY(QCoro::waitFor(TestStore::writes(kit.store).links().routeDeviceToOutput(ids[4], 21, 4))
                    .has_value());
        MatrixHover hover;
        MICRows rows(&TestStore::writes(kit.store), &hover, 4);
        rows.show();
        MicKeyProbe probe;
        probe.show();
        probe.setFocus();

        MatrixCellRow* start = rows.deviceRow(ids[2]);
        // Scaled from the row pitch, so the drag covers exactly two rows at any interface scale.
        const int twoRows = UIScale::px(start, 2 * MICRows::kRowPitch);
        kit.mark();
        micDrag(start, 4, twoRows);
        // A chain runs diagonally, one output further for each row down: D3 to 4, D4 to 5, D5 to
        // 6.
        QCOMPARE(rows.chain(),
                 (std::optional<MICChainMap>(MICChainMap{{ids[2], 4}, {ids[3], 5}, {ids[4], 6}})));
        QVERIFY(rows.monitoring());
        // The tip panel is shared, so its owner token is what tells the chain's caption from
        // another tip.
        QCOMPARE(WarningTipPanel::shared().owner(), std::optional<QUuid>(rows.chainToken()));
        QVERIFY(WarningTipPanel::shared().text().startsWith(
            QStringLiteral("3 connections – release to apply (Esc cancels)")));
        // The faint dot is a preview of the chain, not a route; it is gone again after the Escape
        // below.
        QCOMPARE(rows.deviceRow(ids[3])->cells()[5].style, MatrixCell::Style::faintDot);

        // The key goes to the focused probe, a window of its own, and still cancels the chain: the
        // rows watch keys beyond their own widgets while a drag is on.
        QTest::keyClick(&probe, Qt::Key_Escape);
        QCOMPARE(probe.presses, 0); // swallowed
        QVERIFY(!rows.chain());
        QVERIFY(rows.chainCancelled());
        // Another tip may be up by now, so a visible panel is fine as long as the chain no longer
        // owns it.
        QVERIFY(WarningTipPanel::shared().isHidden() ||
                WarningTipPanel::shared().owner() != std::optional<QUuid>(rows.chainToken()));
        QCOMPARE(rows.deviceRow(ids[3])->cells()[5].style, MatrixCell::Style::empty);
        // The button is still held. The cancelled state lasts until the release, otherwise this
        // move would start the chain again.
        micMouse(start, QEvent::MouseMove, start->cellCentre(4) + QPoint(0, twoRows * 2), Qt::LeftButton);
        QVERIFY(!rows.chain());
        micRelease(start, 4, twoRows * 2);
        QVERIFY(!rows.monitoring());
        QVERIFY(!rows.chainCancelled());
        QVERIFY(WidgetsQuiet::settle());
        QVERIFY(kit.writes().isEmpty());
        QTest::keyClick(&probe, Qt::Key_Escape); // the monitor is gone
        QCOMPARE(probe.presses, 1);

        // The next drag works again: less than half a row on a free output
        // applies at once, with no caption and no question.
        bool asked = false;
        // The assignment is also the returned answer, so an unexpected question is recorded and
        // confirmed and does not stall the test.
        ConfirmPrompt::setAnswerer([&asked](QWidget*, const ConfirmPrompt&) { return asked = true; });
        micDrag(start, 8, UIScale::px(start, 10));
        // Less than half a row rounds to no extra row, which leaves a chain of one cell.
        QCOMPARE(rows.chain(), (std::optional<MICChainMap>(MICChainMap{{ids[2], 8}})));
        micRelease(start, 8, UIScale::px(start, 10));
        QTRY_COMPARE(ToastCenter::shared().message(),
                     std::optional<QString>("1 connections: D3–D3 → output 9–9"));
        QVERIFY(!asked);
    }

    // Drives the rows through dragChanged() and finishChain() directly, without mouse events.
    // Mover already has output 0, so the chain would take that away, and this makes it ask first.
    void chainConfirmation()
    {
        OfflineStoreKit kit;
        const qint64 mover = kit.addDevice(QStringLiteral("SKM"), QStringLiteral("Mover"));
        const qint64 next = kit.addDevice(QStringLiteral("SKM"), QStringLiteral("Next"));
        QVERIFY(QCoro::waitFor(TestStore::writes(kit.store).links().routeDeviceToOutput(mover, 0, 4))
                    .has_value());
        MatrixHover hover;
        MICRows rows(&TestStore::writes(kit.store), &hover, 4);
        rows.show();
        std::optional<ConfirmPrompt> asked;
        bool answer = false;
        ConfirmPrompt::setAnswerer([&](QWidget*, const ConfirmPrompt& prompt) {
            asked = prompt;
            return answer;
        });

        kit.mark();
        rows.dragChanged(mover, 4, 26);
        rows.finishChain();
        // A drag of 26 reaches one row further down, so Next is included with output 5. The
        // pending chain is set by finishChain() itself, before the question is asked from the
        // event loop.
        QCOMPARE(rows.pendingChain(), (std::optional<MICChainMap>(MICChainMap{{mover, 4}, {next, 5}})));
        // Ids 0 and 4 are worded as outputs 1 and 5.
        QVERIFY(rows.chainConfirmText().startsWith(QStringLiteral("Moves:\nMover: output 1 → 5")));
        QTRY_VERIFY(asked.has_value());
        QCOMPARE(asked->title, QStringLiteral("Change the outputs?"));
        QVERIFY(asked->message.endsWith(
            QStringLiteral("If a device loses its only output, its MIC link is removed too.")));
        QCOMPARE(asked->confirmText, QStringLiteral("Change"));
        QCOMPARE(asked->cancelText, QStringLiteral("Cancel"));
        QVERIFY(asked->destructive); // Return cancels
        // A refused question leaves no pending chain behind, so the same drag can be repeated
        // below.
        QVERIFY(!rows.pendingChain());
        QVERIFY(WidgetsQuiet::settle());
        QVERIFY(kit.writes().isEmpty());

        // Emptied so that the next wait sees the second question and not the one already answered.
        asked.reset();
        answer = true;
        rows.dragChanged(mover, 4, 26);
        rows.finishChain();
        QTRY_VERIFY(asked.has_value());
        // The toast marks the end of the chain's writes, so the outputs can be compared right
        // after it.
        QTRY_COMPARE(ToastCenter::shared().message(),
                     std::optional<QString>("2 connections: Mover–Next → output 5–6"));
        const std::optional<qint64> link = StationLookups::device(kit.store, mover)->micLink();
        QCOMPARE(StationLinks::outputLink(*StationLookups::audioOutput(kit.store, 4)), link);
        // Mover was moved and not copied: its old output is free again.
        QCOMPARE(StationLinks::outputLink(*StationLookups::audioOutput(kit.store, 0)), std::nullopt);
    }

    // The real box over the window: the rows do not wait in it. A switch of
    // the language makes the rows anew inside and words the question again,
    // which stays open and, answered, changes the outputs; rows that go
    // while it is up take it along, unanswered.
    void theChainQuestionLivesAsLongAsItsRows_data()
    {
        // Both cases open the same question; the flag decides whether the rows go away under it or
        // are rebuilt in another language.
        QTest::addColumn<bool>("leave");
        QTest::newRow("rows gone") << true;
        QTest::newRow("language switched, Change") << false;
    }
    void theChainQuestionLivesAsLongAsItsRows()
    {
        QFETCH(bool, leave);
        OfflineStoreKit kit;
        const qint64 mover = kit.addDevice(QStringLiteral("SKM"), QStringLiteral("Mover"));
        // Its id is not needed, but the device has to be there: the drag runs one row down onto
        // it.
        kit.addDevice(QStringLiteral("SKM"), QStringLiteral("Next"));
        QVERIFY(QCoro::waitFor(TestStore::writes(kit.store).links().routeDeviceToOutput(mover, 0, 4))
                    .has_value());
        MatrixHover hover;
        PromptWindow window;
        auto* rows = window.hold(new MICRows(&TestStore::writes(kit.store), &hover, 4));
        QVERIFY(window.expose());
        kit.mark();
        rows->dragChanged(mover, 4, 26);
        rows->finishChain();
        QTRY_VERIFY(window.prompt());
        const QPointer<QMessageBox> box = window.prompt();
        QCOMPARE(box->text(), QStringLiteral("Change the outputs?"));
        if (leave) {
            delete rows;
            // The box must go without an answer, so besides its disappearance the test checks that
            // nothing was written.
            QTRY_VERIFY(!box);
            QVERIFY(kit.writes().isEmpty());
            return;
        }
        setTestLanguage("et");
        QEvent languageChange(QEvent::LanguageChange);
        QCoreApplication::sendEvent(rows, &languageChange);
        QCoreApplication::sendEvent(box, &languageChange);
        // The rows' old parts go for good, their header with them.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(box && box->isVisible());
        QCOMPARE(box->text(), MICChain::confirmTitle());
        // Shows that the language really changed; without this the comparison above would also
        // hold for two English titles.
        QVERIFY(box->text() != QStringLiteral("Change the outputs?"));
        PromptWindow::confirmButton(*box)->click();
        // Confirming changes the outputs in the background, so the cleared output 0 is waited for.
        // Output 4 must carry Mover's link by then and is read at once.
        QTRY_COMPARE(StationLinks::outputLink(*StationLookups::audioOutput(kit.store, 0)), std::nullopt);
        QCOMPARE(StationLinks::outputLink(*StationLookups::audioOutput(kit.store, 4)),
                 StationLookups::device(kit.store, mover)->micLink());
    }
};

QTEST_MAIN(TestMICRows)
#include "tst_microws.moc"
