// The frequency sheet against a simulated P10T: the preview and the Change…
// button as the text is typed, the question whose Return cancels, one
// frequency sent on confirming, the Now field and the lock.

#include "fakes/FakeShureDevice.h"
#include "foundation/families/OtherSystems.h"
#include "links/shure/psm1000/PSM1000Manager.h"
#include "support/PSM1000TestKit.h"
#include "ui/families/psm1000/PSMFrequencySheet.h"
#include "ui/kit/chrome/SheetOverlay.h"
#include "ui/kit/controls/ConfirmPrompt.h"

#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {

const QString kFrequencyCh1 = PSM1000TestKit::kHost + QStringLiteral("/1");

} // namespace

class TestPSMFrequencySheet : public QObject
{
    Q_OBJECT

    std::unique_ptr<PSM1000TestKit> m_kit;
    QList<ConfirmPrompt> m_asked;
    bool m_answer = false;

private Q_SLOTS:
    void init()
    {
        m_kit = std::make_unique<PSM1000TestKit>();
        m_asked.clear();
        m_answer = false;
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

    void typedAskedAndSent()
    {
        FakeShureDevice tx; // channel 1 at 518.000 MHz
        m_kit->connect(tx);
        PSMFrequencySheet sheet(kFrequencyCh1);
        sheet.show();
        QCOMPARE(sheet.titleLabel()->text(), QStringLiteral("Frequency – IEM 1"));
        QCOMPARE(sheet.field()->text(), QStringLiteral("518.000"));

        sheet.field()->setText(QStringLiteral("five hundred"));
        QCOMPARE(sheet.preview()->text(), QStringLiteral("Enter a frequency in MHz (470–960, step 0.025)"));
        QVERIFY(!sheet.changeButton()->isEnabled());

        sheet.field()->setText(QStringLiteral("520,125"));
        QVERIFY(sheet.preview()->text().startsWith(QStringLiteral("520.125 MHz · TV ")));
        QVERIFY(sheet.changeButton()->isEnabled());

        // Return in the question cancels: nothing sent, the sheet stays with its text.
        const qsizetype from = tx.commands().size();
        sheet.changeButton()->click();
        QCOMPARE(m_asked.size(), 1);
        QCOMPARE(m_asked[0].title, QStringLiteral("Change the frequency?"));
        QVERIFY(m_asked[0].destructive);
        QCOMPARE(m_asked[0].confirmText, QStringLiteral("Change frequency: ") + sheet.preview()->text());
        QVERIFY(
            m_asked[0].message.endsWith(QStringLiteral("re-synced at the transmitter’s IR window. Change?")));
        QVERIFY(PSM1000TestKit::sent(tx, from).filter(QStringLiteral("SET")).isEmpty());
        QVERIFY(sheet.isVisible());
        QCOMPARE(sheet.field()->text(), QStringLiteral("520,125"));

        m_answer = true;
        sheet.changeButton()->click();
        QCOMPARE(sheet.result(), int(QDialog::Accepted));
        QTRY_VERIFY(PSM1000TestKit::sent(tx, from).contains(QStringLiteral("SET 1 FREQUENCY 520125")));
        QCOMPARE(PSM1000TestKit::sent(tx, from).filter(QStringLiteral("SET")).size(), 1);
    }

    // The real box over the window: the sheet does not wait in it. A sheet
    // that ends while it is up takes it along and sends nothing (the next
    // write is the first to reach the transmitter).
    void aSheetThatEndsTakesItsBoxAlong()
    {
        ConfirmPrompt::setAnswerer({});
        FakeShureDevice tx;
        PSM1000Manager& psm = m_kit->connect(tx);
        QWidget window;
        window.resize(900, 900);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QPointer<PSMFrequencySheet> sheet = new PSMFrequencySheet(kFrequencyCh1);
        SheetOverlay::present(sheet, &window);
        sheet->field()->setText(QStringLiteral("520,125"));
        const qsizetype from = tx.commands().size();
        sheet->changeButton()->click();
        const QPointer<QMessageBox> box = window.findChild<QMessageBox*>();
        QVERIFY(box && box->isVisible());
        sheet->reject();
        QTRY_VERIFY(!sheet);
        QTRY_VERIFY(!box || !box->isVisible());
        const auto sets = [&] { return PSM1000TestKit::sent(tx, from).filter(QStringLiteral("SET")); };
        psm.channelWrites().setRFMute(*psm.channel(kFrequencyCh1), true);
        QTRY_VERIFY(!sets().isEmpty());
        QVERIFY2(sets().first().contains(QStringLiteral("RF_MUTE")), qPrintable(sets().join(u'|')));
    }

    void nowFieldCommits()
    {
        FakeShureDevice tx;
        m_kit->connect(tx);
        PSMFrequencySheet sheet(kFrequencyCh1);
        QSignalSpy beeped(&sheet, &PSMFrequencySheet::beeped);
        sheet.frequencyEntered(518.0); // the present frequency: nothing asked
        QVERIFY(m_asked.isEmpty());
        sheet.frequencyEntered(959.0); // far outside the transmitter's range
        QCOMPARE(beeped.size(), 1);
        QVERIFY(m_asked.isEmpty());
        QCOMPARE(sheet.field()->text(), QStringLiteral("959.000"));
        sheet.frequencyEntered(520.1250004);
        QCOMPARE(sheet.field()->text(), QStringLiteral("520.125"));
        QCOMPARE(m_asked.size(), 1);
    }

    void viewOnlyPreviewsAndSendsNothing()
    {
        FakeShureDevice tx;
        m_kit->connect(tx);
        OtherSystems::shared().setAccess(SystemAccess::viewOnly, OtherSystemKind::psm1000);
        PSMFrequencySheet sheet(kFrequencyCh1);
        sheet.show();
        sheet.field()->setText(QStringLiteral("520.125"));
        QVERIFY(sheet.preview()->text().startsWith(QStringLiteral("520.125 MHz")));
        QVERIFY(!sheet.changeButton()->isEnabled());
        QVERIFY(sheet.lockLine()->isVisible());

        // A channel the manager does not know: no name, no Change….
        PSMFrequencySheet gone(QStringLiteral("10.9.9.9/1"));
        QCOMPARE(gone.titleLabel()->text(), QStringLiteral("Frequency – "));
        QCOMPARE(gone.field()->text(), QString());
        QVERIFY(!gone.changeButton()->isEnabled());
    }
};

QTEST_MAIN(TestPSMFrequencySheet)
#include "tst_psmfrequencysheet.moc"
