// The low-cut setting's face, slope and tooltip, as every family draws it.

#include "foundation/kit/LowCutShape.h"
#include "support/TestLanguage.h"
#include "support/TestProfile.h"

#include <QTest>

Q_DECLARE_METATYPE(LowCutShape::Face)

class TestLowCutShape : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void faceAndTip_data()
    {
        // hz < 0 stands for "not reported".
        QTest::addColumn<qint64>("hz");
        QTest::addColumn<bool>("off");
        QTest::addColumn<LowCutShape::Face>("face");
        QTest::addColumn<QString>("en");
        QTest::addColumn<QString>("et");
        QTest::newRow("off wins over a frequency")
            << qint64(120) << true << LowCutShape::Face::off << "Low cut: OFF – low frequencies are not cut"
            << "Low cut: OFF – madalaid sagedusi ei lõigata";
        QTest::newRow("no frequency") << qint64(-1) << false << LowCutShape::Face::none << "Low cut: –"
                                      << "Low cut: –";
        QTest::newRow("80 Hz") << qint64(80) << false << LowCutShape::Face::hz
                               << "Low cut: 80 Hz – cuts low frequencies (rumble, handling noise, wind)"
                               << "Low cut: 80 Hz – lõikab madalad sagedused (müra, käsitsemine, tuul)";
    }
    void faceAndTip()
    {
        TestProfile profile;
        QFETCH(qint64, hz);
        QFETCH(bool, off);
        QFETCH(LowCutShape::Face, face);
        QFETCH(QString, en);
        QFETCH(QString, et);
        const std::optional<qint64> value = hz < 0 ? std::nullopt : std::optional<qint64>(hz);
        QCOMPARE(LowCutShape::face(value, off), face);
        setTestLanguage("en");
        QCOMPARE(lowCutTip(value, off), en);
        setTestLanguage("et");
        QCOMPARE(lowCutTip(value, off), et);
    }

    void slopeStartsFurtherRightForHigherCuts_data()
    {
        QTest::addColumn<qint64>("hz");
        QTest::addColumn<double>("start");
        QTest::newRow("0 Hz") << qint64(0) << 0.04;
        QTest::newRow("20 Hz") << qint64(20) << 0.04;
        QTest::newRow("30 Hz") << qint64(30) << 0.074;
        QTest::newRow("120 Hz") << qint64(120) << 0.38;
        QTest::newRow("250 Hz as 120") << qint64(250) << 0.38;
    }
    void slopeStartsFurtherRightForHigherCuts()
    {
        QFETCH(qint64, hz);
        QFETCH(double, start);
        QVERIFY2(qAbs(LowCutShape::curveStart(hz) - start) < 1e-9,
                 qPrintable(QString::number(LowCutShape::curveStart(hz))));
    }
};

QTEST_GUILESS_MAIN(TestLowCutShape)
#include "tst_lowcutshape.moc"
