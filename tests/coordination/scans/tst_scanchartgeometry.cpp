// The spectrum chart's arithmetic: plot and axes, frequency labels, the
// licence zones' gaps, the violation pieces, channel overlaps and the
// thinning of traces to one point per plot column.

#include "coordination/scans/ScanChartGeometry.h"

#include <QTest>
#include <cmath>

using GeometryLabels = QList<ScanChartGeometry::FrequencyLabel>;
using GeometryPieces = QList<std::pair<double, double>>;
Q_DECLARE_METATYPE(GeometryLabels)
Q_DECLARE_METATYPE(GeometryPieces)

namespace {

RFChannel geometryChannel(qint64 id, std::optional<double> kHz, std::optional<double> bandwidthKHz)
{
    JSONValue::Object o;
    if (kHz)
        o["frequency"] = JSONValue(*kHz);
    if (bandwidthKHz)
        o["bandwidthMode"] = JSONValue(*bandwidthKHz);
    return RFChannel{id, JSONValue(o)};
}

/// 66 points of insets: a plot 1000 pixels wide.
ScanChartGeometry geometryOver(double lo, double hi)
{
    return ScanChartGeometry::of(1066, 438, 1, lo, hi, -11);
}

} // namespace

class TestScanChartGeometry : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void axes()
    {
        QCOMPARE(ScanChartGeometry::levelTop(-11), 10.0);
        QCOMPARE(ScanChartGeometry::levelTop(0), 10.0);
        QCOMPARE(ScanChartGeometry::levelTop(15), 25.0);
        QCOMPARE(ScanChartGeometry::of(600, 300, 1, 470, 700, 15).gridLevels().last(), 20.0);
        QCOMPARE(ScanChartGeometry::of(600, 300, 1, 470, 700, -11).gridLevels().last(), 0.0);

        const ScanChartGeometry g = geometryOver(500, 500.2);
        QCOMPARE(g.plot(), QRectF(56, 10, 1000, 400));
        QCOMPARE(g.x(500.1), 556.0); // 0.2 MHz over the whole width
        QCOMPARE(g.mhzAt(556.0), 500.1);
        QCOMPARE(g.y(10), 10.0);
        QCOMPARE(g.y(-120), 410.0);
        QCOMPARE(g.y(-500), 410.0); // clamped
        // A zero or reversed span divides by 1 kHz.
        QVERIFY(std::abs(geometryOver(500, 500).x(500.001) - 1056.0) < 1e-3);
        QVERIFY(std::isfinite(geometryOver(700, 470).x(600)));
    }

    void frequencyLabels_data()
    {
        QTest::addColumn<double>("lo");
        QTest::addColumn<double>("hi");
        QTest::addColumn<GeometryLabels>("labels");
        QTest::newRow("30 MHz: 2 MHz ticks")
            << 470.0 << 500.0
            << GeometryLabels{{470, true}, {472, true}, {474, true}, {476, true}, {478, true},
                              {480, true}, {482, true}, {484, true}, {486, true}, {488, true},
                              {490, true}, {492, true}, {494, true}, {496, true}, {498, true}};
        QTest::newRow("10 MHz: 1 MHz ticks, not at the upper end")
            << 470.5 << 480.5
            << GeometryLabels{{471, true}, {472, true}, {473, true}, {474, true}, {475, true},
                              {476, true}, {477, true}, {478, true}, {479, true}, {480, true}};
        QTest::newRow("30.1 MHz: TV channel starts in view")
            << 469.9 << 500.0 << GeometryLabels{{470, false}, {478, false}, {486, false}, {494, false}};
        QTest::newRow("above 790") << 800.0 << 900.0 << GeometryLabels{};
        QTest::newRow("reversed") << 500.0 << 470.0 << GeometryLabels{};
    }
    void frequencyLabels()
    {
        QFETCH(double, lo);
        QFETCH(double, hi);
        QFETCH(GeometryLabels, labels);
        const TVRaster raster;
        QCOMPARE(geometryOver(lo, hi).frequencyLabels(TVChannel::all(lo, hi, raster)), labels);
    }

    void narrowChannelsAreLabelledEveryOther()
    {
        // 8 MHz over 300 MHz of a 1000-pixel plot take 26.7 pixels; of a 500-pixel one 13.
        const TVRaster raster;
        const QList<TVChannel> tv = TVChannel::all(470, 770, raster);
        QCOMPARE(geometryOver(470, 770).frequencyLabels(tv).size(), tv.size());
        const ScanChartGeometry narrow = ScanChartGeometry::of(566, 300, 1, 470, 770, -11);
        QCOMPARE(narrow.frequencyLabels(tv).size(), (tv.size() + 1) / 2);
    }

    void licenceZoneGaps()
    {
        const QList<LicenseZone> zones{
            {600, 620, 8, "50 mW"}, {470.4, 520, 8, "50 mW"}, {510, 540, 6, "10 mW"}, {540.5, 560, 8, "?"}};
        const QList<ScanChartGeometry::ZonePlace> places = ScanChartGeometry::zonePlaces(zones, 470, 700);
        QCOMPARE(places.size(), 4);
        QCOMPARE(places[0].zone.startMHz, 470.4); // sorted by start
        QVERIFY(!places[0].gapMHz);               // 0.4 MHz after the view's start
        QVERIFY(!places[1].gapMHz);               // overlaps the previous one
        QVERIFY(!places[2].gapMHz);               // 0.5 MHz after the largest end so far
        QCOMPARE(places[3].gapMHz, (std::pair<double, double>{560, 600}));
        QVERIFY(places[3].startLine && places[3].endLine);
        // A zone partly outside: clamped, its start line not drawn.
        const auto partly = ScanChartGeometry::zonePlaces({{460, 480, 8, ""}}, 470, 700);
        QCOMPARE(partly.first().visibleStartMHz, 470.0);
        QVERIFY(!partly.first().startLine && partly.first().endLine);
        QVERIFY(ScanChartGeometry::zonePlaces({{400, 470, 8, ""}}, 470, 700).isEmpty());
    }

    void violationPieces_data()
    {
        QTest::addColumn<double>("lo");
        QTest::addColumn<double>("hi");
        QTest::addColumn<GeometryPieces>("pieces");
        QTest::newRow("inside") << 480.0 << 488.0 << GeometryPieces{};
        QTest::newRow("outside") << 600.0 << 608.0 << GeometryPieces{{600, 608}};
        QTest::newRow("across an end") << 516.0 << 524.0 << GeometryPieces{{520, 524}};
        QTest::newRow("over a gap") << 526.0 << 534.0 << GeometryPieces{{526, 530}};
    }
    void violationPieces()
    {
        QFETCH(double, lo);
        QFETCH(double, hi);
        QFETCH(GeometryPieces, pieces);
        const QList<LicenseZone> zones{{470, 520, 8, ""}, {530, 560, 8, ""}};
        QCOMPARE(ScanChartGeometry::outsideZones(lo, hi, zones), pieces);
    }

    void channelOverlaps()
    {
        const QList<RFChannel> channels{
            geometryChannel(2, 570000, 8000), geometryChannel(0, 566000, std::nullopt),
            geometryChannel(1, std::nullopt, 8000), geometryChannel(3, 600000, 6000)};
        const QList<ScanChartGeometry::ChannelOverlap> overlaps =
            ScanChartGeometry::channelOverlaps(channels);
        QCOMPARE(overlaps.size(), 1);
        QCOMPARE(overlaps.first(), (ScanChartGeometry::ChannelOverlap{0, 2, 566, 570}));
    }

    void tracesKeepEachColumnsHighestPoint()
    {
        const ScanChartGeometry g = ScanChartGeometry::of(66 + 10, 300, 1, 500, 501, -11); // 10 columns
        QList<ScanPoint> points;
        for (int i = 0; i < 100; ++i)
            points.append({500000 + i * 10, i == 15 ? -40.0 : -90.0});
        const QList<QPointF> line = g.traceLine(points);
        QCOMPARE(line.size(), 10);
        QCOMPARE(line[1].x(), g.x(500.1)); // the column's first frequency
        QCOMPARE(line[1].y(), g.y(-40));   // and its highest level
        QCOMPARE(line[2].y(), g.y(-90));

        QVERIFY(g.traceLine({{500500, -50}}).isEmpty());
        QCOMPARE(g.traceLine({{400000, -50}, {410000, -60}}).size(), 1); // all left of the view
        // Points on both sides: one beyond each edge.
        const QList<QPointF> across =
            g.traceLine({{499000, -50}, {500500, -60}, {503000, -70}, {504000, -80}});
        QCOMPARE(across.size(), 3);
        QVERIFY(across.first().x() < g.left() && across.last().x() > g.left() + g.plotWidth());
    }

    void longSweepsAreThinnedShortOnesNot()
    {
        const ScanChartGeometry g = ScanChartGeometry::of(166, 300, 1, 470, 698, -11); // 100 columns
        ScanResult r;
        r.startMHz = 470;
        r.incMHz = 0.025;
        r.rms = QList<double>(9121, -90);
        QVERIFY(g.sweepLine(r, r.rms).size() <= 202);
        r.rms = QList<double>(300, -90);
        QCOMPARE(g.sweepLine(r, r.rms).size(), 300);
        r.incMHz = 0;
        QVERIFY(g.sweepLine(r, r.rms).isEmpty());
    }
};

QTEST_MAIN(TestScanChartGeometry)
#include "tst_scanchartgeometry.moc"
