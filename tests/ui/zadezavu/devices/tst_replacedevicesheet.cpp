// The replace-device sheet against a live station: the choice it starts
// with, the question before the run (Return keeps things), the outcome of a
// full and of a partial replacement, a locked station, and the host that
// opens the sheet only for its own station's request; and its sizes after a
// live scale change.

#include "devices/DeviceMemory.h"
#include "support/LiveSwitch.h"
#include "support/MemoryStationKit.h"
#include "support/PeerNameChecks.h"
#include "support/PromptWindow.h"
#include "support/StoreTestData.h"
#include "support/TestLanguage.h"
#include "support/TestStore.h"
#include "ui/kit/controls/ConfirmPrompt.h"
#include "ui/zadezavu/devices/ReplaceDeviceSheet.h"
#include "zadezavu/store/StationIdentity.h"
#include "zadezavu/store/StationUsage.h"
#include "zadezavu/store/StationWrites.h"
#include "zadezavu/store/operations/InEarRouting.h"
#include "zadezavu/store/operations/LinkRouting.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

// Every test pairs its devices at an in-memory station and opens the sheet for the old one.
// Questions do not open a box by default: the answerer set in init() records them in m_asked and
// replies with m_answer at once, so a click on the replace button runs through without a user.
class TestReplaceDeviceSheet : public QObject
{
    Q_OBJECT

    std::unique_ptr<MemoryStationKit> m_kit;
    // Valid between init() and cleanup() only, as the kit is made anew for each test.
    MemoryStationKit& kit() { return *m_kit; }
    QList<ConfirmPrompt> m_asked;
    // False declines, and init() sets it back to that; a test that wants the replacement to run
    // has to set it to true first.
    bool m_answer = false;

    void runToEnd(ReplaceDeviceSheet& sheet)
    {
        // The spy exists before the click, so the signal cannot be missed however early it comes.
        QSignalSpy replaced(&sheet, &ReplaceDeviceSheet::replaced);
        m_answer = true;
        sheet.replaceButton()->click();
        // Holds directly after the click, because the answer comes synchronously and the run
        // starts with it.
        QVERIFY(sheet.working());
        // Neither Esc nor closing ends the sheet halfway.
        QSignalSpy finished(&sheet, &QDialog::finished);
        // reject() is what Esc calls on a QDialog. While the run is on it must not emit finished,
        // or the sheet would close over a half-moved device.
        sheet.reject();
        QVERIFY(finished.isEmpty());
        // The run works through the event loop, which wait() keeps going, for at most 20 seconds.
        QVERIFY(replaced.wait(20'000));
        QVERIFY(!sheet.working());
    }

private Q_SLOTS:
    void init()
    {
        m_kit = std::make_unique<MemoryStationKit>();
        setTestLanguage("en");
        QVERIFY(kit().connect());
        m_asked.clear();
        m_answer = false;
        // Captures this, so it must not outlive the test; cleanup() takes it out before the kit
        // goes.
        ConfirmPrompt::setAnswerer([this](QWidget*, const ConfirmPrompt& prompt) {
            m_asked.append(prompt);
            return m_answer;
        });
    }
    void cleanup()
    {
        ConfirmPrompt::setAnswerer({});
        m_kit.reset();
    }

    void choosingAndTheQuestion()
    {
        // pair() returns the device's id; the checks on the other pairings treat a negative number
        // as failure.
        const qint64 old = kit().pair(QStringLiteral("SEK"), QStringLiteral("Vox"), QStringLiteral("S1"));
        QVERIFY(kit().pair(QStringLiteral("SKM"), QStringLiteral("Hand"), QStringLiteral("S2")) >= 0);
        const qint64 spare = kit().pair(QStringLiteral("SEK"), QStringLiteral("Spare"), QStringLiteral("S3"));
        ReplaceDeviceSheet sheet(&TestStore::writes(kit().store), old);
        // Offered an SKM and an SEK, the sheet starts with the SEK, the type of the old device.
        QCOMPARE(sheet.newId(), std::optional(spare));
        QCOMPARE(sheet.picker()->currentText(), QStringLiteral("Spare · SEK · SN S3 – spare"));
        // "— choose —" plus the two other devices; the old device is not offered as its own
        // replacement.
        QCOMPARE(sheet.picker()->count(), 3);
        QVERIFY(!sheet.planBox()->isHidden());
        QVERIFY(sheet.replaceButton()->isEnabled());
        QVERIFY(sheet.shownPlan().contains(QStringLiteral("! “Vox” is unpaired")));
        sheet.unpairBox()->setChecked(false);
        QVERIFY(!sheet.shownPlan().contains(QStringLiteral("! “Vox” is unpaired")));

        // Back to "— choose —": no plan, nothing to replace with.
        sheet.picker()->setCurrentIndex(0);
        // QComboBox emits activated for a user's choice and not for setCurrentIndex(), so the
        // signal is sent by hand to make the sheet react.
        Q_EMIT sheet.picker()->activated(0);
        QCOMPARE(sheet.newId(), std::nullopt);
        QVERIFY(sheet.planBox()->isHidden());
        QVERIFY(!sheet.replaceButton()->isEnabled());

        sheet.choose(spare);
        kit().mark();
        // m_answer is still false here: the question is asked once and declined.
        sheet.replaceButton()->click();
        QCOMPARE(m_asked.size(), 1);
        QCOMPARE(m_asked.first().title, QStringLiteral("Replace “Vox”?"));
        QVERIFY(m_asked.first().destructive); // Return cancels
        QVERIFY2(
            m_asked.first().message.startsWith(QStringLiteral("New device: Spare (SN S3)\n• Name: “Vox”")),
            qPrintable(m_asked.first().message));
        QVERIFY(!sheet.working() && !sheet.result());
        // Counted from the mark set before the click, so the requests made while pairing do not
        // matter.
        QVERIFY(kit().requests().filter(QStringLiteral("PUT ")).isEmpty());
    }

    // The real box over the window: the sheet does not wait in it. A sheet
    // that goes while it is up takes it along, unanswered, and writes nothing.
    void aSheetThatGoesTakesItsQuestionAlong()
    {
        // Takes out the answerer from init(), so that a real message box comes up.
        ConfirmPrompt::setAnswerer({});
        const qint64 old = kit().pair(QStringLiteral("SEK"), QStringLiteral("Vox"), QStringLiteral("S1"));
        QVERIFY(kit().pair(QStringLiteral("SEK"), QStringLiteral("Spare"), QStringLiteral("S3")) >= 0);
        PromptWindow window;
        auto* sheet = window.hold(new ReplaceDeviceSheet(&TestStore::writes(kit().store), old));
        QVERIFY(window.expose());
        kit().mark();
        sheet->replaceButton()->click();
        // A QPointer turns null when its object is destroyed, which is how the end of the box is
        // seen after the sheet has been deleted.
        const QPointer<QMessageBox> box = window.prompt();
        QVERIFY(box);
        QCOMPARE(box->text(), QStringLiteral("Replace “Vox”?"));
        QVERIFY(box->informativeText().startsWith(QStringLiteral("New device: Spare (SN S3)")));
        // Return presses the default button and Esc the escape button; being the same one, both
        // decline.
        QVERIFY(box->defaultButton() == box->escapeButton());
        delete sheet;
        QTRY_VERIFY(!box);
        QVERIFY(kit().requests().filter(QStringLiteral("PUT ")).isEmpty());
    }

    // A spare named at length, as a station may send it: the picker shows
    // its start and "…" inside the box.
    void pickerCutsALongName()
    {
        const qint64 old = kit().pair(QStringLiteral("SEK"), QStringLiteral("Vox"), QStringLiteral("S1"));
        const QString name = QStringLiteral("Lead vocal bodypack, stage left, spare for the second act 1");
        const qint64 spare = kit().pair(QStringLiteral("SEK"), QStringLiteral("Spare"), QStringLiteral("S3"));
        // The device is paired under a short name and the long one is put into the store
        // afterwards, before the sheet reads it.
        StoreTestData::tellName(kit().store, spare, name);
        ReplaceDeviceSheet sheet(&TestStore::writes(kit().store), old);
        sheet.show();
        QVERIFY(QTest::qWaitForWindowExposed(&sheet));
        // The picker's text keeps the full name; the shortening concerns the drawing, which the
        // fault list below checks.
        QVERIFY(sheet.picker()->currentText().startsWith(name));
        const QStringList faults = PeerNameChecks::comboFaults(&sheet, name);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }

    void outcome_data()
    {
        QTest::addColumn<QString>("newType");
        QTest::addColumn<bool>("succeeded");
        QTest::addColumn<QString>("result");
        QTest::newRow("everything moved") << "SEK" << true << "Done: “Vox” was replaced by SN S2 (Spare).";
        // A partial run still ends with a result, but it does not count as succeeded, and the text
        // says what stayed behind.
        QTest::newRow("a handheld keeps no IEM")
            << "SKM" << false << "Replacement: IEM stayed on the old device (an SKM cannot take IEM)";
    }
    void outcome()
    {
        QFETCH(QString, newType);
        QFETCH(bool, succeeded);
        QFETCH(QString, result);
        StationRead& store = kit().store;
        const qint64 old = kit().pair(QStringLiteral("SEK"), QStringLiteral("Vox"), QStringLiteral("S1"));
        const qint64 fresh = kit().pair(newType, QStringLiteral("Spare"), QStringLiteral("S2"));
        // The old device gets an output and an in-ear input first. Without the second, the SKM row
        // would have no IEM to leave behind. waitFor() runs each coroutine to its end, so both
        // routes stand before the sheet is made.
        QVERIFY(QCoro::waitFor(TestStore::writes(store).links().routeDeviceToOutput(old, 0, 4)).has_value());
        QVERIFY(QCoro::waitFor(TestStore::writes(store).inEar().routeInputToDevice(4, old, 4)).has_value());
        ReplaceDeviceSheet sheet(&TestStore::writes(store), old);
        sheet.choose(fresh);
        // The limit is announced in the plan already, before anything runs.
        if (newType == u"SKM")
            QVERIFY(sheet.shownPlan().contains(
                QStringLiteral("! IEM cannot move to an SKM – it stays on the old device")));
        runToEnd(sheet);
        QCOMPARE(sheet.succeeded(), succeeded);
        QCOMPARE(sheet.result(), std::optional(result));
        QCOMPARE(sheet.outcomeLabel()->text(), result);
        // After a run the close button takes over as default, so Return closes the sheet; replace
        // and cancel are gone.
        QVERIFY(!sheet.closeButton()->isHidden() && sheet.closeButton()->isDefault());
        QVERIFY(sheet.replaceButton()->isHidden() && sheet.cancelButton()->isHidden());
        // A second run needs a new sheet.
        QCoro::waitFor(sheet.execute());
        QCOMPARE(sheet.result(), std::optional(result));
    }

    void lockedStation()
    {
        const qint64 old = kit().pair(QStringLiteral("SEK"), QStringLiteral("Vox"), QStringLiteral("S1"));
        QVERIFY(kit().pair(QStringLiteral("SEK"), QStringLiteral("Spare"), QStringLiteral("S2")) >= 0);
        TestStore::usage(kit().store).setUserLock(true);
        ReplaceDeviceSheet sheet(&TestStore::writes(kit().store), old);
        // The lock does not stop the sheet from choosing a device; it blocks the replacement
        // alone.
        QVERIFY(sheet.newId());
        QVERIFY(!sheet.replaceButton()->isEnabled());
        // A disabled button ignores clicks, so the function is called directly: it has to turn
        // back by itself, before it asks.
        sheet.askAndReplace();
        QVERIFY(m_asked.isEmpty());
        QVERIFY(!sheet.result());
    }

    // The sheet made at 100 % and switched live to 150 %, against one made at
    // 150 %; and every margin and spacing 1.5 times its size at 100 %.
    void followsTheScale_data()
    {
        QTest::addColumn<bool>("locked");
        QTest::newRow("choosing, with its plan") << false;
        QTest::newRow("locked station") << true;
    }
    void followsTheScale()
    {
        QFETCH(bool, locked);
        const qint64 old = kit().pair(QStringLiteral("SEK"), QStringLiteral("Vox"), QStringLiteral("S1"));
        QVERIFY(kit().pair(QStringLiteral("SEK"), QStringLiteral("Spare"), QStringLiteral("S2")) >= 0);
        TestStore::usage(kit().store).setUserLock(locked);
        // Gives a new sheet on each call, as the comparison needs two of them: one switched live
        // and one made at the final scale.
        const auto make = [this, old](QWidget&) -> QWidget* {
            return new ReplaceDeviceSheet(&TestStore::writes(kit().store), old);
        };
        LIVE_SWITCH_COMPARE_PLACES(LiveSwitch::besideFresh(make, QSize(900, 820), 50, false));
        const QStringList unscaled = LiveSwitch::unscaledLayouts(make, QSize(900, 820));
        QVERIFY2(unscaled.isEmpty(), qPrintable(unscaled.join(u'\n')));
    }

    void hostOpensOnlyForItsStation()
    {
        const qint64 old = kit().pair(QStringLiteral("SEK"), QStringLiteral("Vox"), QStringLiteral("S1"));
        QWidget page;
        page.resize(900, 700);
        page.show();
        ReplaceDeviceSheetHost host(&TestStore::writes(kit().store), &page);
        DeviceMemory& memory = DeviceMemory::shared();
        // A random station id: the request names the right device but a station other than the
        // host's, so nothing opens.
        memory.setReplaceRequest(ReplaceDeviceRequest{QUuid::createUuid(), QUuid::createUuid(), old});
        QVERIFY(!host.sheet());
        // The device is the same as before; it is the station id taken from the store that now
        // lets the host open the sheet.
        memory.setReplaceRequest(
            ReplaceDeviceRequest{QUuid::createUuid(), StationIdentity::id(kit().store), old});
        QVERIFY(host.sheet());
        host.sheet()->cancelButton()->click();
        QTRY_VERIFY(!host.sheet());
        // Cancelling also clears the request, so it is not left behind in the shared memory for a
        // later host.
        QCOMPARE(memory.replaceRequest(), std::nullopt);
    }
};

QTEST_MAIN(TestReplaceDeviceSheet)
#include "tst_replacedevicesheet.moc"
