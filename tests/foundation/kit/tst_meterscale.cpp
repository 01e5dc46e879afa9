// Where a level sits on the Zadezavu meters and the colour it takes.

#include "foundation/kit/MeterScale.h"

#include <QTest>
#include <limits>

Q_DECLARE_METATYPE(MeterScale::LevelColor)

class TestMeterScale : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void position_data()
    {
        QTest::addColumn<double>("dbfs");
        QTest::addColumn<double>("position");
        QTest::newRow("above full scale") << 6.0 << 1.0;
        QTest::newRow("0 dB") << 0.0 << 1.0;
        QTest::newRow("-3 dB point") << -3.0 << 0.851;
        QTest::newRow("between -12 and -18") << -15.0 << (0.616 + 0.522) / 2;
        QTest::newRow("-90 dB point") << -90.0 << 0.097;
        QTest::newRow("-120 dB") << -120.0 << 0.0;
        QTest::newRow("below the scale") << -150.0 << 0.0;
        QTest::newRow("not finite") << std::numeric_limits<double>::quiet_NaN() << 0.0;
        QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << 0.0;
    }
    void position()
    {
        QFETCH(double, dbfs);
        QFETCH(double, position);
        QVERIFY2(qAbs(MeterScale::position(dbfs) - position) < 1e-9,
                 qPrintable(QString::number(MeterScale::position(dbfs))));
    }

    void levelColor_data()
    {
        QTest::addColumn<double>("dbfs");
        QTest::addColumn<MeterScale::LevelColor>("color");
        QTest::newRow("-3 red") << -3.0 << MeterScale::LevelColor::red;
        QTest::newRow("0 red") << 0.0 << MeterScale::LevelColor::red;
        QTest::newRow("-3.1 yellow") << -3.1 << MeterScale::LevelColor::yellow;
        QTest::newRow("-12 yellow") << -12.0 << MeterScale::LevelColor::yellow;
        QTest::newRow("-12.1 green") << -12.1 << MeterScale::LevelColor::green;
    }
    void levelColor()
    {
        QFETCH(double, dbfs);
        QFETCH(MeterScale::LevelColor, color);
        QCOMPARE(MeterScale::levelColor(dbfs), color);
    }
};

QTEST_GUILESS_MAIN(TestMeterScale)
#include "tst_meterscale.moc"
