// The common settings sheet against a simulated P10T: blank pickers where the
// channels differ, a power choice that asks first, the typed level's toast
// and the lock.

#include "fakes/FakeShureDevice.h"
#include "foundation/families/OtherSystems.h"
#include "foundation/kit/ToastCenter.h"
#include "links/shure/psm1000/PSM1000Manager.h"
#include "support/PSM1000TestKit.h"
#include "support/WidgetsQuiet.h"
#include "ui/families/psm1000/PSMCommonSettingsSheet.h"
#include "ui/kit/chrome/AskerLink.h"
#include "ui/kit/chrome/SheetOverlay.h"
#include "ui/kit/controls/ConfirmPrompt.h"

#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QTest>

namespace {

// Opens the sheet on both channels of one simulated transmitter and judges it by the SET commands
// that reach the device. Tests note the length of the command list before acting and look only at
// what comes after it, so connection traffic does not count. init() installs an answerer that
// records each question and replies with m_answer; the box test removes it to get a real message
// box.
const QSet<QString> kSheetBoth{PSM1000TestKit::kHost + QStringLiteral("/1"),
                               PSM1000TestKit::kHost + QStringLiteral("/2")};

// Acts as a user's choice would: setCurrentIndex() alone does not emit activated(), so the signal
// is sent by hand.
void commonSheetPick(QComboBox* picker, const QString& text)
{
    const int at = picker->findText(text);
    // Rules out both -1 for a missing text and 0 for the blank entry. A failure here leaves this
    // helper only; the calling test runs on.
    QVERIFY(at > 0);
    picker->setCurrentIndex(at);
    Q_EMIT picker->activated(at);
}

} // namespace

class TestPSMCommonSettingsSheet : public QObject
{
    Q_OBJECT

    std::unique_ptr<PSM1000TestKit> m_kit;
    QList<ConfirmPrompt> m_asked;
    // Questions are declined unless a test sets this before it picks a value.
    bool m_answer = false;

private Q_SLOTS:
    void init()
    {
        m_kit = std::make_unique<PSM1000TestKit>();
        m_asked.clear();
        m_answer = false;
        // The answerer is static and captures this object, so cleanup() has to take it out again.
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

    // The real box over the window: the sheet does not wait in it. A sheet
    // that ends while it is up takes it along and sends nothing (the next
    // write is the first to reach the transmitter); the sheet made anew in
    // its place takes the answer.
    void theBoxAnswersOnlyToASheetThatStands_data()
    {
        QTest::addColumn<bool>("leave");
        QTest::newRow("sheet ended") << true;
        QTest::newRow("sheet made anew") << false;
    }
    void theBoxAnswersOnlyToASheetThatStands()
    {
        QFETCH(bool, leave);
        // Drops the recording answerer from init(), so the question comes up as a real QMessageBox
        // under the window.
        ConfirmPrompt::setAnswerer({});
        FakeShureDevice tx;
        PSM1000Manager& psm = m_kit->connect(tx);
        QWidget window;
        window.resize(900, 900);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Guarded pointer, because the sheet is deleted while the test still holds it; the second
        // case waits for it to become null.
        const QPointer<PSMCommonSettingsSheet> sheet = new PSMCommonSettingsSheet(kSheetBoth);
        SheetOverlay::present(sheet, &window);
        const qsizetype from = tx.commands().size();
        commonSheetPick(sheet->powerPicker(), QStringLiteral("50 mW (Normal)"));
        const QPointer<QMessageBox> box = window.findChild<QMessageBox*>();
        QVERIFY(box && box->isVisible());
        // Reads the command list afresh on every call, which the QTRY macros below depend on.
        const auto sets = [&] { return PSM1000TestKit::sent(tx, from).filter(QStringLiteral("SET")); };
        if (leave) {
            sheet->reject();
            QTRY_VERIFY(!box || !box->isVisible());
            // A marker write. Had the power change been sent, its SET would stand ahead of this
            // one, so finding RF_MUTE first proves its absence without a fixed wait.
            psm.channelWrites().setRFMute(*psm.channel(PSM1000TestKit::kHost + QStringLiteral("/1")), true);
            QTRY_VERIFY(!sets().isEmpty());
            QVERIFY2(sets().first().contains(QStringLiteral("RF_MUTE")), qPrintable(sets().join(u'|')));
            return;
        }
        auto* next = new PSMCommonSettingsSheet(kSheetBoth);
        SheetOverlay::present(next, &window);
        // Must come before the old sheet is rejected: without a successor the box would close
        // along with it, as in the first case.
        AskerLink::succeed(sheet, next);
        sheet->reject();
        QTRY_VERIFY(!sheet);
        QVERIFY(box && box->isVisible());
        // Clicks whatever is not the escape button, which confirms without relying on the button's
        // text.
        for (QAbstractButton* button : box->buttons()) {
            if (button != box->escapeButton())
                button->click();
        }
        QTRY_VERIFY(sets().join(u'|').contains(QStringLiteral("SET 1 RF_TX_LVL 50")));
    }

    void blankWhereTheyDifferAndAskFirst()
    {
        FakeShureDevice tx;
        // Only channel 2 is set to 50, so the power picker has no shared value and shows its blank
        // entry at index 0. The audio level is made equal on both for the relative step further
        // down.
        tx.setValue(2, QStringLiteral("RF_TX_LVL"), QStringLiteral("50"));
        tx.setValue(1, QStringLiteral("AUDIO_IN_LVL"), QStringLiteral("0"));
        tx.setValue(2, QStringLiteral("AUDIO_IN_LVL"), QStringLiteral("0"));
        m_kit->connect(tx);
        PSMCommonSettingsSheet sheet(kSheetBoth);
        QCOMPARE(sheet.titleLabel()->text(), QStringLiteral("Common settings – 2 channels"));
        QCOMPARE(sheet.powerPicker()->currentIndex(), 0);
        QCOMPARE(sheet.powerPicker()->currentText(), QString());
        QCOMPARE(sheet.modePicker()->currentText(), QStringLiteral("Stereo"));
        QVERIFY(sheet.lockLine()->isHidden());

        const qsizetype from = tx.commands().size();
        commonSheetPick(sheet.powerPicker(), QStringLiteral("50 mW (Normal)"));
        QCOMPARE(m_asked.size(), 1);
        QCOMPARE(m_asked[0].title, QStringLiteral("Change RF power (2 channels)?"));
        QVERIFY(m_asked[0].destructive); // Return cancels
        // Waits before checking that nothing was sent; an immediate check would also pass with a
        // command still on its way.
        QVERIFY(WidgetsQuiet::settle());
        QVERIFY(PSM1000TestKit::sent(tx, from).filter(QStringLiteral("SET")).isEmpty());
        QCOMPARE(sheet.powerPicker()->currentIndex(), 0); // still what they share

        // Relative +5 at 0 dB sends nothing but still toasts.
        sheet.applyLevel(5, true);
        QCOMPARE(ToastCenter::shared().message(),
                 std::optional<QString>(QStringLiteral("Some values were limited to the allowed range")));
        QVERIFY(WidgetsQuiet::settle());
        QVERIFY(PSM1000TestKit::sent(tx, from).filter(QStringLiteral("SET")).isEmpty());
    }

    void viewOnlyLocksTheForm()
    {
        FakeShureDevice tx;
        m_kit->connect(tx);
        // Set before the sheet is built, so the lock is checked as the sheet's starting state.
        OtherSystems::shared().setAccess(SystemAccess::viewOnly, OtherSystemKind::psm1000);
        PSMCommonSettingsSheet sheet(kSheetBoth);
        QVERIFY(!sheet.lockLine()->isHidden());
        QVERIFY(!sheet.form()->isEnabled());
    }
};

QTEST_MAIN(TestPSMCommonSettingsSheet)
#include "tst_psmcommonsettingssheet.moc"
