#include "foundation/kit/NetworkStatsText.h"
#include "foundation/kit/TimeLineScale.h"
#include "platform/UserDefaults.h"
#include "support/OptionalMetaTypes.h"
#include "support/TestProfile.h"

#include <QTest>

using OptD = std::optional<double>;

class TestNetworkStatsText : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void indicatorLine_data()
    {
        QTest::addColumn<OptD>("ifDown");
        QTest::addColumn<OptD>("ifUp");
        QTest::addColumn<OptD>("latency");
        QTest::addColumn<QString>("line");
        QTest::newRow("interface known")
            << OptD(1536.0) << OptD(12.4) << OptD(7.5) << "↓ 1.5 MB/s  ↑ 12 kB/s · 8 ms";
        QTest::newRow("app rates before the interface")
            << OptD() << OptD() << OptD(7.49) << "↓ 3.2 kB/s  ↑ 0.5 kB/s · 7 ms";
        QTest::newRow("no response time") << OptD(0.0) << OptD(0.0) << OptD() << "↓ 0.0 kB/s  ↑ 0.0 kB/s";
    }
    void indicatorLine()
    {
        QFETCH(OptD, ifDown);
        QFETCH(OptD, ifUp);
        QFETCH(OptD, latency);
        QTEST(NetworkStatsText::indicatorLine(3.2, 0.5, ifDown, ifUp, latency), "line");
    }

    void responseTimeOnlyWhileConnectedAndLive()
    {
        const QMap<QString, double> latest{{QStringLiteral("10.0.0.5"), 8.0}};
        NetworkStationInfo station{QStringLiteral("10.0.0.5"), true, false, {}};
        QCOMPARE(NetworkStatsText::latencyMs(station, latest), OptD(8.0));
        station.connected = false;
        QCOMPARE(NetworkStatsText::latencyMs(station, latest), OptD());
        station = {QStringLiteral("10.0.0.5"), true, true, {}};
        QCOMPARE(NetworkStatsText::latencyMs(station, latest), OptD());
        QVERIFY(!NetworkStatsText::showsStationRows(station));
        station = {QStringLiteral("10.0.0.6"), true, false, {}};
        QCOMPARE(NetworkStatsText::latencyMs(station, latest), OptD());
        QCOMPARE(NetworkStatsText::milliseconds(std::nullopt), QStringLiteral("–"));
    }

    void smallTexts()
    {
        TestProfile profile;
        UserDefaults::standard().set(QStringLiteral("language"), QStringLiteral("en"));
        QCOMPARE(NetworkStatsText::reconnects(0), 0);
        QCOMPARE(NetworkStatsText::reconnects(1), 0);
        QCOMPARE(NetworkStatsText::reconnects(4), 3);
        QCOMPARE(NetworkStatsText::portName(QStringLiteral("DantePrimary")), QStringLiteral("Dante Primary"));
        QCOMPARE(NetworkStatsText::portName(QStringLiteral("DanteSecondary")),
                 QStringLiteral("Dante Secondary"));
        QCOMPARE(NetworkStatsText::portName(QStringLiteral("Control")), QStringLiteral("Control"));
        QCOMPARE(NetworkStatsText::interfaceText(std::nullopt), QStringLiteral("–"));
        QVERIFY(NetworkStatsText::indicatorTip(std::nullopt)
                    .startsWith(QStringLiteral("Traffic on the Mac's network interface (–) and")));
        QCOMPARE(NetworkStatsText::byteCount(512), QStringLiteral("512 bytes"));
        QCOMPARE(NetworkStatsText::byteCount(3 * 1024), QStringLiteral("3 KB"));
        QCOMPARE(NetworkStatsText::byteCount(1536 * 1024), QStringLiteral("1.5 MB"));
    }

    void chartScale()
    {
        QCOMPARE(TimeLineScale::niceAxis(0), (TimeLineScale::Axis{1, 0.5}));
        QCOMPARE(TimeLineScale::niceAxis(7.3), (TimeLineScale::Axis{8, 2}));
        QCOMPARE(TimeLineScale::niceAxis(130), (TimeLineScale::Axis{150, 50}));
        QCOMPARE(TimeLineScale::niceAxis(0.9), (TimeLineScale::Axis{1, 0.5}));
        // Ten minutes ending now: older points are outside whatever a history holds.
        QCOMPARE(TimeLineScale::xFraction(1'000'000 - 600'001, 1'000'000, 600'000), std::nullopt);
        QCOMPARE(TimeLineScale::xFraction(1'000'000 - 300'000, 1'000'000, 600'000), 0.5);
        // Four samples in one pixel column keep their minimum and maximum in order.
        const QList<QPointF> thin =
            TimeLineScale::thinOut({{3.1, 5}, {3.4, 9}, {3.5, 1}, {3.9, 4}, {4.2, 2}});
        QCOMPARE(thin, (QList<QPointF>{{3, 9}, {3, 1}, {4.2, 2}}));
    }
};

QTEST_GUILESS_MAIN(TestNetworkStatsText)
#include "tst_networkstatstext.moc"
