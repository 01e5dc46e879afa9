// The calibration sheet against a simulated P10T: the two points from the
// 2-second average, Save through the manager, the preselected linear scale
// and Remove calibration deleting the stored key.

#include "fakes/FakeShureDevice.h"
#include "links/shure/psm1000/PSM1000Manager.h"
#include "platform/UserDefaults.h"
#include "support/PSM1000TestKit.h"
#include "ui/families/psm1000/PSMMeterCalibrationSheet.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

// Takes a calibration from raw meter samples to the stored setting and back out again. Samples
// sent by the simulated transmitter feed the manager's meters, publish() brings their average to
// the sheet, and the two save buttons capture it as the silence and reference points. Saving and
// removing are checked both in the meters and in UserDefaults, since the two must agree.
class TestPSMMeterCalibrationSheet : public QObject
{
    Q_OBJECT

    std::unique_ptr<PSM1000TestKit> m_kit;

private Q_SLOTS:
    void init() { m_kit = std::make_unique<PSM1000TestKit>(); }
    void cleanup() { m_kit.reset(); }

    void twoPointsSaved()
    {
        FakeShureDevice tx;
        PSM1000Manager& psm = m_kit->connect(tx);
        const QString id = PSM1000TestKit::kHost + QStringLiteral("/1");
        PSMMeterCalibrationSheet sheet(id);
        QCOMPARE(sheet.titleLabel()->text(), QStringLiteral("Calibrate meter – IEM 1"));
        // No sample has arrived yet, so there is no average to take a point from.
        QVERIFY(!sheet.noDataLine()->isHidden());
        QVERIFY(!sheet.saveSilenceButton()->isEnabled());
        QVERIFY(!sheet.saveButton()->isEnabled());

        // One reading per side; the average spans both: (100 + 101) / 2 = 100.5.
        tx.sendRaw("< SAMPLE 1 AUDIO_IN_LVL_L 100 >< SAMPLE 1 AUDIO_IN_LVL_R 101 >");
        QTRY_VERIFY(psm.meters().recentRawAverage(id, 2).has_value());
        // Called by hand so that the sheet takes up the new average at once.
        psm.publish();
        QCOMPARE(sheet.averageLabel()->text(), QStringLiteral("· average (2 s) 100.5"));
        QVERIFY(sheet.noDataLine()->isHidden());
        sheet.saveSilenceButton()->click();
        QCOMPARE(sheet.silence(), std::optional<double>(100.5));

        // Moves past the 2-second window so the silence samples drop out. With them still counted
        // the average would be (100 + 101 + 4000 + 4001) / 4 = 2050.5 instead of 4000.5.
        m_kit->clock().advance(3000);
        tx.sendRaw("< SAMPLE 1 AUDIO_IN_LVL_L 4000 >< SAMPLE 1 AUDIO_IN_LVL_R 4001 >");
        QTRY_COMPARE(psm.meters().recentRawAverage(id, 2), std::optional<double>(4000.5));
        psm.publish();
        sheet.saveReferenceButton()->click();
        // A number followed by a unit is refused, so Save stays disabled even with both points
        // taken.
        sheet.levelField()->setText(QStringLiteral("-20 dB"));
        QVERIFY(!sheet.saveButton()->isEnabled());
        // Typed with the Unicode minus sign, which must be read like a hyphen: the level is -18.
        sheet.levelField()->setText(QStringLiteral("\u221218"));
        QVERIFY(sheet.saveButton()->isEnabled());
        // The direction comes from the two points: the reference 4000.5 lies above the silence
        // 100.5.
        QCOMPARE(sheet.resultLine()->text(), QStringLiteral("✓ Scale: higher raw value = louder"));
        sheet.saveButton()->click();
        QCOMPARE(sheet.result(), int(QDialog::Accepted));
        QCOMPARE(psm.meters().calibration(),
                 (std::optional(PSMMeterCalibration{100.5, 4000.5, -18, false, false})));
        QVERIFY(UserDefaults::standard().contains(QString::fromLatin1(PSMMeterCalibration::kDefaultsKey)));
    }

    void linearPreselectedAndRemoved()
    {
        PSM1000Manager& psm = PSM1000TestKit::start({QStringLiteral("10.0.0.1")}, 1);
        // Silence at 0 and 0 dB at 300; the last flag marks the scale as linear.
        psm.meters().setCalibration(PSMMeterCalibration{0, 300, 0, false, true});
        PSMMeterCalibrationSheet sheet(QStringLiteral("10.0.0.1/1"));
        QVERIFY(sheet.linearChoice()->isChecked());
        // A stored calibration preselects the scale but does not fill in the points, which have to
        // be taken anew.
        QCOMPARE(sheet.silence(), std::nullopt);
        QCOMPARE(sheet.currentLine()->text(),
                 QStringLiteral("Current calibration (linear): silence 0, 0 dB = 300"));
        QVERIFY(!sheet.removeButton()->isHidden());
        sheet.removeButton()->click();
        QCOMPARE(psm.meters().calibration(), std::nullopt);
        // Removal must delete the stored key as well as the value in memory, or the calibration
        // could return when the settings are next read.
        QVERIFY(!UserDefaults::standard().contains(QString::fromLatin1(PSMMeterCalibration::kDefaultsKey)));

        // A new sheet shows how it opens with nothing stored: no current line, no Remove and
        // linear not chosen.
        PSMMeterCalibrationSheet again(QStringLiteral("10.0.0.1/1"));
        QVERIFY(again.removeButton()->isHidden());
        QVERIFY(again.currentLine()->isHidden());
        QVERIFY(!again.linearChoice()->isChecked());
        // An unknown channel: no name, no values, nothing to save.
        PSMMeterCalibrationSheet unknown(QStringLiteral("10.9.9.9/1"));
        QCOMPARE(unknown.titleLabel()->text(), QStringLiteral("Calibrate meter – "));
        // Both sides show a dash instead of a number, so a missing value cannot be taken for a
        // reading of 0.
        QCOMPARE(unknown.liveValues()->text(), QStringLiteral("L – · R –"));
        QVERIFY(!unknown.saveReferenceButton()->isEnabled());
    }
};

QTEST_MAIN(TestPSMMeterCalibrationSheet)
#include "tst_psmmetercalibrationsheet.moc"
