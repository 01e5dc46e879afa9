// The calibration sheet's rules: the typed level, the calibration Save would
// store, the result line and the stored calibration's line.

#include "links/shure/psm1000/screen/PSMCalibrationRules.h"
#include "support/FamilyTestBase.h"
#include "support/OptionalMetaTypes.h"

#include <QTest>

using ResultKind = PSMCalibrationRules::ResultLine::Kind;
Q_DECLARE_METATYPE(ResultKind)

class TestPSMCalibrationRules : public QObject
{
    Q_OBJECT

    std::unique_ptr<FamilyTestBase> m_base;

private Q_SLOTS:
    void init() { m_base = std::make_unique<FamilyTestBase>(); }
    void cleanup() { m_base.reset(); }

    void readLevel_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<std::optional<double>>("level");
        QTest::newRow("Unicode minus") << QStringLiteral("\u221220") << std::optional<double>(-20);
        QTest::newRow("blanks around") << " -20 " << std::optional<double>(-20);
        QTest::newRow("decimal comma") << "-20,5" << std::optional<double>(-20.5);
        QTest::newRow("with its unit") << "-20 dB" << std::optional<double>();
        QTest::newRow("not a number") << "nan" << std::optional<double>();
        QTest::newRow("infinite") << "-inf" << std::optional<double>();
        QTest::newRow("empty") << "" << std::optional<double>();
    }
    void readLevel()
    {
        QFETCH(QString, typed);
        QFETCH(std::optional<double>, level);
        QCOMPARE(PSMCalibrationRules::readLevel(typed), level);
    }

    void candidate_data()
    {
        QTest::addColumn<double>("silence");
        QTest::addColumn<double>("reference");
        QTest::addColumn<QString>("level");
        QTest::addColumn<bool>("linear");
        QTest::addColumn<bool>("made");
        QTest::addColumn<bool>("invert");
        QTest::newRow("dB, louder") << 100.0 << 4000.0 << "-20" << false << true << false;
        QTest::newRow("dB, inverted") << 500.0 << 200.0 << "-20" << false << true << true;
        QTest::newRow("linear refuses a reference below silence")
            << 500.0 << 200.0 << "-20" << true << false << false;
        QTest::newRow("points 1.0 apart") << 100.0 << 101.0 << "-20" << false << true << false;
        QTest::newRow("points 0.9 apart") << 100.0 << 100.9 << "-20" << false << false << false;
        QTest::newRow("linear from 0 to 0.5") << 0.0 << 0.5 << "-20" << true << false << false;
        QTest::newRow("level -60 refused") << 100.0 << 4000.0 << "-60" << false << false << false;
        QTest::newRow("level 20 accepted") << 100.0 << 4000.0 << "20" << false << true << false;
        QTest::newRow("level nan refused") << 100.0 << 4000.0 << "nan" << false << false << false;
        QTest::newRow("level with its unit") << 100.0 << 4000.0 << "-20 dB" << false << false << false;
    }
    void candidate()
    {
        QFETCH(double, silence);
        QFETCH(double, reference);
        QFETCH(QString, level);
        QFETCH(bool, linear);
        QFETCH(bool, made);
        QFETCH(bool, invert);
        const std::optional<PSMMeterCalibration> c =
            PSMCalibrationRules::candidate(silence, reference, level, linear);
        QCOMPARE(c.has_value(), made);
        if (c) {
            QCOMPARE(c->invert, invert);
            QCOMPARE(c->linear, std::optional<bool>(linear));
            QCOMPARE(c->rawAtSilence, silence);
            QCOMPARE(c->rawAtRef, reference);
        }
        QCOMPARE(PSMCalibrationRules::candidate(std::nullopt, reference, level, linear), std::nullopt);
    }

    void result()
    {
        using R = PSMCalibrationRules::ResultLine;
        QCOMPARE(PSMCalibrationRules::result(100.0, std::nullopt, QStringLiteral("-20"), false), R{});
        QCOMPARE(PSMCalibrationRules::result(500.0, 200.0, QStringLiteral("-20"), false),
                 (R{ResultKind::ok, QStringLiteral("Scale: higher raw value = quieter (inverted scale)")}));
        QCOMPARE(PSMCalibrationRules::result(200.0, 500.0, QStringLiteral("-20"), false),
                 (R{ResultKind::ok, QStringLiteral("Scale: higher raw value = louder")}));
        QCOMPARE(PSMCalibrationRules::result(200.0, 500.0, QStringLiteral("-20"), true),
                 (R{ResultKind::ok, QStringLiteral("Scale: linear amplitude (20·log10)")}));
        QCOMPARE(PSMCalibrationRules::result(500.0, 200.0, QStringLiteral("-20"), true).text,
                 QStringLiteral(
                     "For a linear scale the reference must be above silence and the dB value above −60 dB"));
        QCOMPARE(
            PSMCalibrationRules::result(100.0, 100.5, QStringLiteral("-20"), false).text,
            QStringLiteral("The points are too close or the dB value is invalid (must be above −60 dB)"));
    }

    void lines()
    {
        QCOMPARE(PSMCalibrationRules::currentText(PSMMeterCalibration{120, 4500.5, -20, false, false}),
                 QStringLiteral("Current calibration (dB): silence 120, -20 dB = 4500.5"));
        QCOMPARE(PSMCalibrationRules::currentText(PSMMeterCalibration{0, 300, 0, false, true}),
                 QStringLiteral("Current calibration (linear): silence 0, 0 dB = 300"));
        QCOMPARE(PSMCalibrationRules::averageText(123.456), QStringLiteral("123.5"));
        QCOMPARE(PSMCalibrationRules::averageText(99.96), QStringLiteral("100"));
        QCOMPARE(PSMCalibrationRules::averageText(std::nullopt), QStringLiteral("–"));
    }
};

QTEST_GUILESS_MAIN(TestPSMCalibrationRules)
#include "tst_psmcalibrationrules.moc"
