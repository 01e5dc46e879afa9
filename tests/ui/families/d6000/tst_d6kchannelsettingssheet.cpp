/*
 * Drives one channel's settings sheet through its widgets and compares the JSON texts that reach
 * stub receiver links. Before each test the kit is built, receiver A is fed one report, and the
 * link log is emptied, so whatever a test finds there was sent by its own steps. Questions go to
 * an answerer that records the prompt and returns a preset answer; one test takes it out to get
 * real message boxes. Incoming reports travel through the manager's handle and publishReceivers
 * calls before a sheet shows them.
 */
#include "support/D6000TestKit.h"
#include "ui/families/d6000/D6KChannelSettingsSheet.h"
#include "ui/kit/chrome/SheetOverlay.h"
#include "ui/kit/controls/ConfirmPrompt.h"
#include "ui/kit/controls/LimitedNameField.h"
#include "ui/kit/controls/NumberEntryText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

namespace {

/// Receiver A "Rack 1", linked and heard; its second channel "Vox" on
/// 538.450 MHz in U1.05 with encryption on.
void settingsReceiver(D6000TestKit& kit)
{
    // The receiver has to be selected and linked before its report is handled under the same id.
    // The carrier is in kHz, so 538450 is what the sheet treats as 538.450 MHz. For rx1 only the
    // bank pair is reported, which leaves its gain, mute, AF level and encryption unknown for the
    // tests that need unreported values.
    kit.select({QStringLiteral("A")});
    kit.link(QStringLiteral("A"));
    kit.manager().handle(
        *JSONValue::parse(QByteArray(
            R"({"device":{"name":"Rack 1"},"rx2":{"name":"Vox","carrier":538450,)"
            R"("active_bank_channel":["B1",5],"encryption":true,"active_warnings":["AFPeak","Odd"],)"
            R"("skx":{"type":"SK 6212","battery":["low","2:10"]}},"rx1":{"active_bank_channel":["--",0]}})")),
        QStringLiteral("A"));
    kit.manager().publishReceivers();
    // Passing the repoll delay before the log is emptied keeps requests that fall due in that time
    // out of the tests' comparisons.
    kit.clock().advance(D6KWrites::kRepollDelayMs);
    kit.log->sent.clear();
}

} // namespace

/// The channel settings sheet and its rules against stub links: what
/// "Change…" allows, the three questions whose
/// Return cancels, writes at once, the fields filled once, and the block.
class TestD6KChannelSettingsSheet : public QObject
{
    Q_OBJECT
    std::unique_ptr<D6000TestKit> m_kit;
    // Prompts in the order they were asked; filled by the answerer from init().
    QList<ConfirmPrompt> m_asked;
    // What the answerer returns for the next questions. It starts as false, so a test must set it
    // to true before a confirmed write can go out.
    bool m_answer = false;

    D6000Manager& manager() { return m_kit->manager(); }
    // Reads the texts sent to receiver A alone; the test that works on B asks the kit directly.
    QStringList sent() const { return m_kit->sentTexts(QStringLiteral("A")); }

private Q_SLOTS:
    void init()
    {
        // The kit comes first because the receiver is set up through it, and a new one per data
        // row keeps reports and sent texts from leaking into the next row.
        m_kit = std::make_unique<D6000TestKit>();
        settingsReceiver(*m_kit);
        m_asked.clear();
        m_answer = false;
        // The answerer is static and captures this test object. It returns at once, so a click on
        // an asking button runs through to the write, or to nothing, before click() returns.
        ConfirmPrompt::setAnswerer([this](QWidget*, const ConfirmPrompt& prompt) {
            m_asked.append(prompt);
            return m_answer;
        });
    }
    void cleanup()
    {
        // Taken out before the kit goes, so no question can be answered by this test once its
        // receivers are gone.
        ConfirmPrompt::setAnswerer({});
        m_kit.reset();
    }

    void whatTheEntryAllows_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("canChange");
        QTest::addColumn<bool>("notAllowed");
        // A decimal comma is accepted like a point: 540,2 MHz is 540200 kHz, which is 21608 steps
        // of 25 kHz.
        QTest::newRow("another frequency") << "540,2" << true << false;
        // A valid frequency that is already set gives nothing to change, but it is no error
        // either, so the button is off and the warning stays hidden. An empty field is treated the
        // same way.
        QTest::newRow("the current one") << "538.450" << false << false;
        QTest::newRow("empty") << "" << false << false;
        QTest::newRow("letters") << "abc" << false << true;
        // 540210 / 25 = 21608.4, so the value lies between two steps and is refused although it is
        // within the range.
        QTest::newRow("off the 25 kHz step") << "540.210" << false << true;
        QTest::newRow("out of range") << "800" << false << true;
    }
    void whatTheEntryAllows()
    {
        QFETCH(QString, text);
        QFETCH(bool, canChange);
        QFETCH(bool, notAllowed);
        D6KChannelSettingsSheet sheet(QStringLiteral("A/rx2"));
        sheet.show();
        sheet.frequencyField()->setText(text);
        QCOMPARE(sheet.changeFrequencyButton()->isEnabled(), canChange);
        // isVisibleTo asks whether the label would show if the sheet did, so the result doesn't
        // depend on the window really being on screen.
        QCOMPARE(sheet.notAllowedLabel()->isVisibleTo(&sheet), notAllowed);
    }

    void theQuestionsCancelOnReturn()
    {
        D6KChannelSettingsSheet sheet(QStringLiteral("A/rx2"));
        sheet.show();
        QCOMPARE(sheet.titleLabel()->text(), QStringLiteral("Rack 1 · RX2"));
        sheet.frequencyField()->setText(QStringLiteral("540,2"));
        // With the answer at false all three questions are asked and recorded in click order, and
        // none may leave a text in the log.
        sheet.changeFrequencyButton()->click();
        sheet.selectBankButton()->click();
        sheet.changeEncryptionButton()->click();
        QCOMPARE(m_asked.size(), 3);
        // The confirm button repeats the frequency as typed, comma included; the conversion to kHz
        // shows only in the text that is sent.
        QCOMPARE(m_asked.at(0).confirmText, QStringLiteral("Change frequency: 540,2 MHz"));
        QCOMPARE(m_asked.at(1).confirmText, QStringLiteral("Select B1.05"));
        QCOMPARE(m_asked.at(2).confirmText, QStringLiteral("Turn off"));
        for (const ConfirmPrompt& prompt : std::as_const(m_asked))
            QVERIFY(prompt.destructive); // Cancel is the default button
        QVERIFY(sent().isEmpty());

        // The same sheet is used again after the refusals, so a cancelled question must leave the
        // entry and the buttons usable. Encryption was reported as on, hence the write of false.
        m_answer = true;
        sheet.changeFrequencyButton()->click();
        sheet.changeEncryptionButton()->click();
        QCOMPARE(sent(), (QStringList{R"({"rx2":{"carrier":540200}})", R"({"rx2":{"encryption":false}})"}));
    }

    // The real boxes over the window: the sheet waits in none of them. A
    // sheet that ends while one is up takes it along and sends nothing.
    void aSheetThatEndsTakesItsBoxAlong_data()
    {
        QTest::addColumn<QString>("question");
        QTest::newRow("frequency") << "frequency";
        QTest::newRow("bank") << "bank";
        QTest::newRow("encryption") << "encryption";
    }
    void aSheetThatEndsTakesItsBoxAlong()
    {
        QFETCH(QString, question);
        // Without an answerer the sheet opens its real message box, which is what this test needs
        // to look for.
        ConfirmPrompt::setAnswerer({});
        QWidget window;
        window.resize(900, 900);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // QPointer turns null when the object is deleted, which lets the test see the end of the
        // sheet and of the box without touching freed memory.
        const QPointer<D6KChannelSettingsSheet> sheet = new D6KChannelSettingsSheet(QStringLiteral("A/rx2"));
        SheetOverlay::present(sheet, &window);
        sheet->frequencyField()->setText(QStringLiteral("540,2"));
        QPushButton* asks = question == u"frequency" ? sheet->changeFrequencyButton()
                            : question == u"bank"    ? sheet->selectBankButton()
                                                     : sheet->changeEncryptionButton();
        // click() has to return while the box is still open; a box that ran its own blocking loop
        // would hold the test here.
        asks->click();
        const QPointer<QMessageBox> box = window.findChild<QMessageBox*>();
        QVERIFY(box && box->isVisible());
        sheet->reject();
        // Deletion may need a turn of the event loop, so this waits instead of checking once. The
        // box may either be deleted or just hidden.
        QTRY_VERIFY(!sheet);
        QTRY_VERIFY(!box || !box->isVisible());
        QVERIFY(sent().isEmpty());
    }

    void bankPickerAndStepperAloneWriteNothing()
    {
        D6KChannelSettingsSheet sheet(QStringLiteral("A/rx1"));
        sheet.show();
        // A manual frequency leaves the picker at U1.
        QCOMPARE(sheet.bankPicker()->currentText(), QStringLiteral("U1"));
        QCOMPARE(sheet.bankStepper()->text(), QStringLiteral("Channel 00"));
        // U3 and 7 are only staged in the two controls. Nothing is sent until the button is
        // pressed and the question confirmed, and the bank then goes out in lower case as "u3".
        sheet.bankPicker()->setCurrentIndex(sheet.bankPicker()->findText(QStringLiteral("U3")));
        sheet.bankStepper()->setValue(7);
        QVERIFY(sent().isEmpty());
        m_answer = true;
        sheet.selectBankButton()->click();
        QCOMPARE(m_asked.last().confirmText, QStringLiteral("Select U3.07"));
        QCOMPARE(sent(), QStringList{R"({"rx1":{"active_bank_channel":["u3",7]}})"});
    }

    void immediateWrites()
    {
        D6KChannelSettingsSheet sheet(QStringLiteral("A/rx1"));
        sheet.show();
        // Unreported: encryption off with its button disabled, AF disabled, gain from 0.
        QCOMPARE(sheet.encryptionState()->text(), QStringLiteral("off"));
        QVERIFY(!sheet.changeEncryptionButton()->isEnabled());
        QVERIFY(!sheet.afStepper()->isEnabled());
        QVERIFY(sheet.afEntry()->isEntryDisabled());
        // One step up from the unreported gain, counted as 0, gives 3. The write also sets
        // ignore_gain to false in the same object.
        sheet.gainStepper()->stepUp();
        QCOMPARE(sent(), QStringList{R"({"rx1":{"sync_settings":{"gain":3,"ignore_gain":false}}})"});
        // Emptied after each check so that the next comparison sees a single write.
        m_kit->log->sent.clear();
        sheet.muteToggle()->click();
        QCOMPARE(sent(), QStringList{R"({"rx1":{"audio_mute":true}})"});
        m_kit->log->sent.clear();
        // QComboBox emits activated for a user's choice, not when code sets the index, so the
        // signal is raised by hand. Index 4 goes out as the value 4.
        Q_EMIT sheet.lowCutPicker()->activated(4);
        QCOMPARE(sent(), QStringList{R"({"rx1":{"sync_settings":{"ignore_low_cut_frequency":false,)"
                                     R"("low_cut_frequency":4}}})"});
    }

    void theNameIsSentWhenItChanges()
    {
        D6KChannelSettingsSheet sheet(QStringLiteral("A/rx2"));
        sheet.show();
        QCOMPARE(sheet.nameField()->text(), QStringLiteral("Vox"));
        // Trailing blanks don't count as a change, so "Vox  " equals the reported "Vox" and is not
        // sent.
        Q_EMIT sheet.nameField()->committed(QStringLiteral("Vox  "));
        QVERIFY(sent().isEmpty());
        Q_EMIT sheet.nameField()->committed(QStringLiteral("Lead"));
        QCOMPARE(sent(), QStringList{R"({"rx2":{"name":"Lead"}})"});
    }

    void aChannelUnknownAtOpeningKeepsItsName()
    {
        // B is neither selected nor linked yet, so the sheet opens on a channel the manager
        // doesn't know. It must pick the channel up later without being reopened.
        D6KChannelSettingsSheet sheet(QStringLiteral("B/rx1"));
        sheet.show();
        QVERIFY(sheet.notFoundLabel()->isVisibleTo(&sheet));
        m_kit->select({QStringLiteral("A"), QStringLiteral("B")});
        m_kit->link(QStringLiteral("B"));
        manager().handle(*JSONValue::parse(QByteArray(R"({"rx1":{"name":"Keys"}})")), QStringLiteral("B"));
        manager().publishReceivers();
        QVERIFY(!sheet.notFoundLabel()->isVisibleTo(&sheet));
        // The name field stays empty although "Keys" has now been reported, because a late report
        // doesn't fill it.
        QCOMPARE(sheet.nameField()->text(), QString());
        m_kit->clock().advance(D6KWrites::kRepollDelayMs);
        m_kit->log->sent.clear();
        // A stray commit of the empty field must not erase "Keys" on the receiver.
        Q_EMIT sheet.nameField()->committed(QString());
        QVERIFY(m_kit->sentTexts(QStringLiteral("B")).isEmpty());
        sheet.nameField()->setFocus();
        // Key events stand for a user's typing. After them a commit is sent, unlike the one for
        // the untouched field.
        QTest::keyClicks(sheet.nameField(), QStringLiteral("Pad"));
        Q_EMIT sheet.nameField()->committed(sheet.nameField()->text());
        QCOMPARE(m_kit->sentTexts(QStringLiteral("B")), QStringList{R"({"rx1":{"name":"Pad"}})"});
    }

    void theReportAndTheBlock()
    {
        D6KChannelSettingsSheet sheet(QStringLiteral("A/rx2"));
        sheet.show();
        QCOMPARE(sheet.infoValue(QStringLiteral("Battery")), QStringLiteral("Low · 2:10"));
        // The known warning code AFPeak is spelled out, while the unknown Odd is shown as
        // received. A value that was not reported, such as the capsule, reads as a dash.
        QCOMPARE(sheet.infoValue(QStringLiteral("Warnings")), QStringLiteral("AF Peak, Odd"));
        QCOMPARE(sheet.infoValue(QStringLiteral("Capsule")), QStringLiteral("–"));
        // The lock is set while the sheet is open, so the block must take effect live. Identify
        // and close stay usable, and identify still sends its request with a null value.
        manager().strips().setLocked(QStringLiteral("A"), true);
        QVERIFY(sheet.blockLabel()->isVisibleTo(&sheet));
        for (QGroupBox* group : sheet.editableGroups())
            QVERIFY(!group->isEnabled());
        QVERIFY(sheet.identifyButton()->isEnabled());
        QVERIFY(sheet.closeButton()->isEnabled());
        sheet.identifyButton()->click();
        QCOMPARE(sent(), QStringList{R"({"rx2":{"identify":null}})"});
    }
};

// Supplies main() with an application object for the widgets. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestD6KChannelSettingsSheet)
#include "tst_d6kchannelsettingssheet.moc"
