// The level of one base-station output or input from the station's meter banks.

#include "devices/MeterStore.h"
#include "support/TestProfile.h"

#include <QTest>

namespace {

MeterStore& meterStoreWith(MeterStore& meters, const char* json)
{
    meters.ingest(*JSONValue::parse(QByteArray(json)), nullptr);
    return meters;
}

} // namespace

class TestMeterStore : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void channelLevels()
    {
        TestProfile profile;
        MeterStore meters;
        meterStoreWith(meters, R"({"aoIpOut":{"peak":[-1,-2,-30,-4]},
                                   "madi1Out":{"peak":[0,0,-40],"rms":[0,0,-20]},
                                   "madi1In":{"peak":[-10,"-20.5","x",null,true," -3"],"rms":[-11]},
                                   "danteIn":{"peak":[-7],"rms":[-9]},
                                   "odd":[1,2]})");
        // No RMS: the peak stands in; outside the bank: nothing.
        QCOMPARE(meters.level(QStringLiteral("aoIpOut"), 3), (MeterLevel{-4, -4}));
        QVERIFY(!meters.level(QStringLiteral("aoIpOut"), 4));
        QVERIFY(!meters.level(QStringLiteral("aoIpOut"), -1));
        QVERIFY(!meters.level(QStringLiteral("odd"), 0));
        // Unreadable values read as the floor.
        const QList<double> expected{-10, -20.5, -144, -144, -144, -144};
        for (int i = 0; i < expected.size(); ++i)
            QCOMPARE(meters.level(QStringLiteral("madi1In"), i)->peak, expected[i]);

        // Peak and RMS may come from different output banks.
        QCOMPARE(meters.outputLevel(2), (MeterLevel{-30, -20}));
        QCOMPARE(meters.outputLevel(3), (MeterLevel{-4, -4}));
        QVERIFY(!meters.outputLevel(7));

        QCOMPARE(meters.inputLevel(0, QStringLiteral("Madi1")), (MeterLevel{-10, -11}));
        QCOMPARE(meters.inputLevel(0, QStringLiteral("AoIp")), (MeterLevel{-7, -9}));
        // The source is compared exactly.
        QCOMPARE(meters.inputLevel(0, QStringLiteral("madi1")), (MeterLevel{-7, -9}));
        QCOMPARE(meters.inputLevel(0, std::nullopt), (MeterLevel{-7, -9}));
        QVERIFY(!meters.inputLevel(0, QStringLiteral("Madi2")));
    }
};

QTEST_GUILESS_MAIN(TestMeterStore)
#include "tst_meterstore.moc"
