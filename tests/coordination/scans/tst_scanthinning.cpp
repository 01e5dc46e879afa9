/*
 * Checks how a list of scan points is thinned to about a given number by keeping the loudest point
 * of each frequency bucket. The data rows compare whole result lists, so order and levels count as
 * well.
 */
#include "coordination/scans/ScanThinning.h"

#include <QTest>

using ThinnedPoints = QList<ScanPoint>;

/// The point reduction of the coordination preview and the spectrum charts.
class TestScanThinning : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void downsample_data()
    {
        QTest::addColumn<ThinnedPoints>("points");
        QTest::addColumn<int>("maxCount");
        QTest::addColumn<ThinnedPoints>("expected");
        const ThinnedPoints three{{1000, -5}, {1001, -1}, {1002, -9}};
        QTest::newRow("limit at least the count") << three << 3 << three;
        QTest::newRow("limit 0") << three << 0 << three;
        // The span of 40 kHz over 2 gives buckets of 20 kHz; the point at 40 opens a third one, so
        // the result may exceed the limit.
        QTest::newRow("loudest per bucket, earlier on a tie")
            << ThinnedPoints{{0, -5}, {10, -1}, {20, -1}, {30, -9}, {40, -3}} << 2
            << ThinnedPoints{{10, -1}, {20, -1}, {40, -3}};
        QTest::newRow("not ascending: only neighbours merge")
            << ThinnedPoints{{100, -5}, {0, -1}, {100, -2}} << 2
            << ThinnedPoints{{100, -5}, {0, -1}, {100, -2}};
    }
    void downsample()
    {
        QFETCH(ThinnedPoints, points);
        QFETCH(int, maxCount);
        QFETCH(ThinnedPoints, expected);
        QCOMPARE(ScanThinning::downsample(points, maxCount), expected);
    }
    // 4001 points span 4000 kHz, so a limit of 4000 makes buckets of 1 kHz and nothing merges.
    void downsampleKeepsOnePointPerKHz()
    {
        ThinnedPoints points;
        for (qint64 k = 0; k <= 4000; ++k)
            points.append({470000 + k, -double(k % 7)});
        QCOMPARE(ScanThinning::downsample(points, 4000), points);
    }
};

QTEST_GUILESS_MAIN(TestScanThinning)
#include "tst_scanthinning.moc"
