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
#include "ui/kit/controls/ConfirmPrompt.h"

#include <QComboBox>
#include <QLabel>
#include <QTest>

namespace {

const QSet<QString> kSheetBoth{PSM1000TestKit::kHost + QStringLiteral("/1"),
                               PSM1000TestKit::kHost + QStringLiteral("/2")};

void commonSheetPick(QComboBox* picker, const QString& text)
{
    const int at = picker->findText(text);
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

    void blankWhereTheyDifferAndAskFirst()
    {
        FakeShureDevice tx;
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
        OtherSystems::shared().setAccess(SystemAccess::viewOnly, OtherSystemKind::psm1000);
        PSMCommonSettingsSheet sheet(kSheetBoth);
        QVERIFY(!sheet.lockLine()->isHidden());
        QVERIFY(!sheet.form()->isEnabled());
    }
};

QTEST_MAIN(TestPSMCommonSettingsSheet)
#include "tst_psmcommonsettingssheet.moc"
