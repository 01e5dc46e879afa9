/*
 * Checks the drawing model behind the monitoring chart as plain numbers, without painting
 * anything. Small builders turn a series id and a list of seconds and values into lines on a fixed
 * time base, and the tests feed these to the model's free functions. The results build on one
 * another: axes come from the lines, lanes from the axes, and positions, strokes, ticks and
 * tooltip texts from a plot rectangle and a time window. Many expected figures are worked out by
 * hand in table rows, so a changed margin or rounding rule in the model means recalculating them.
 */
#include "devices/MonitorChartModel.h"
#include "support/TestLanguage.h"

#include <QTest>

namespace MC = MonitorChartModel;
using MonitorChartPoints = QList<std::pair<int, std::optional<double>>>;

namespace {

// An id not in the table gives a default-made series and no error, so a mistyped id shows up as
// odd results in the test that used it.
MonitorSeries chartSeries(const QString& id)
{
    for (const MonitorSeries& series : MonitorSeries::all())
        if (series.id == id)
            return series;
    return {};
}

QDateTime chartT0()
{
    return QDateTime(QDate(2026, 5, 1), QTime(12, 0), Qt::UTC);
}

/// Samples at the given seconds after chartT0 carrying the RSSI values
/// (nothing for a gap).
QList<MonitorSample> rssiSamples(const MonitorChartPoints& points)
{
    QList<MonitorSample> samples;
    for (const auto& [second, value] : points) {
        MonitorSample sample;
        sample.time = chartT0().addSecs(second);
        // An empty optional still leaves a sample with a time, which is how a gap is expressed.
        sample.rssi = value;
        samples.append(sample);
    }
    return samples;
}

// The id fills the second field too, which is why the tooltip test expects "empty" twice in one
// row.
MC::Line chartLine(const QString& id, const QString& seriesId, QColor color = Qt::blue,
                   QList<MonitorSample> samples = {})
{
    return MC::Line{id, id, color, chartSeries(seriesId), std::move(samples)};
}

const MC::Tones kChartTones{Qt::gray, Qt::red, QColor(255, 128, 0)};

} // namespace

class TestMonitorChartModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs before every data row too, so the Estonian rows of thresholds do not leak into later
    // tests.
    void init() { setTestLanguage("en"); }

    void axes_data()
    {
        QTest::addColumn<QStringList>("series");
        QTest::addColumn<QStringList>("axisIds");
        QTest::addColumn<QList<bool>>("grey");
        QTest::newRow("peak and RMS share one grey audio axis")
            << QStringList{"micPeak", "micRms"} << QStringList{"audio"} << QList<bool>{true};
        QTest::newRow("two axes each in its first line's colour, even shared")
            << QStringList{"micPeak", "micRms", "rssi"} << QStringList{"audio", "rssi"}
            << QList<bool>{false, false};
        // micLqi and iemLqi both map to lqi, so four lines give three axes, and the shared one is
        // grey.
        QTest::newRow("three axes: a shared one turns grey")
            << QStringList{"micLqi", "rssi", "iemLqi", "battery"} << QStringList{"lqi", "rssi", "battery"}
            << QList<bool>{true, false, false};
        QTest::newRow("none") << QStringList{} << QStringList{} << QList<bool>{};
    }
    void axes()
    {
        QFETCH(QStringList, series);
        QFETCH(QStringList, axisIds);
        QFETCH(QList<bool>, grey);
        QList<MC::Line> lines;
        // Hues 60 degrees apart give each line its own colour, so a match proves that it came from
        // the first line of the axis.
        for (qsizetype i = 0; i < series.size(); ++i)
            lines.append(chartLine(QString::number(i), series[i], QColor::fromHsv(int(i) * 60, 255, 255)));
        const QList<MC::Axis> result = MC::axes(lines, Qt::gray);
        QCOMPARE(result.size(), axisIds.size());
        for (qsizetype i = 0; i < result.size(); ++i) {
            QCOMPARE(result[i].id, axisIds[i]);
            const auto first = std::find_if(lines.cbegin(), lines.cend(), [&](const MC::Line& line) {
                return line.series.axisId() == axisIds[i];
            });
            QCOMPARE(result[i].series, first->series);
            QCOMPARE(result[i].color, grey[i] ? QColor(Qt::gray) : first->color);
        }
        if (series == QStringList{"micPeak", "micRms"})
            QCOMPARE(result.first().series.axisTitle(), QStringLiteral("Audio dBFS"));
    }

    // The margins follow from the first row: 58 left, 6 top, 12 right and 20 bottom, as 400 - 58 -
    // 330 = 12 and 300 - 6 - 274 = 20.
    void lanes_data()
    {
        QTest::addColumn<int>("axisCount");
        QTest::addColumn<QSizeF>("size");
        QTest::addColumn<QList<QRectF>>("rects");
        QTest::addColumn<bool>("rightAxis");
        // Without axes there is still one lane, with no axis on either side, so the result is not
        // empty and first() is valid below.
        QTest::newRow("none") << 0 << QSizeF(400, 300) << QList<QRectF>{{58, 6, 330, 274}} << false;
        QTest::newRow("two share a lane, W - 116 wide")
            << 2 << QSizeF(400, 300) << QList<QRectF>{{58, 6, 284, 274}} << true;
        // Two gaps of 8 points come off the height of 274: (274 - 16) / 3 = 86, and each lane
        // starts 94 below the one before.
        QTest::newRow("three stack") << 3 << QSizeF(400, 300)
                                     << QList<QRectF>{{58, 6, 330, 86},
                                                      {58, 100, 330, 86},
                                                      {58, 194, 330, 86}}
                                     << false;
        // 30 - 58 - 12 and 10 - 6 - 20 are both negative; width and height are raised to 1 so that
        // the rectangle is not inverted.
        QTest::newRow("too small keeps one point")
            << 1 << QSizeF(30, 10) << QList<QRectF>{{58, 6, 1, 1}} << false;
    }
    void lanes()
    {
        QFETCH(int, axisCount);
        QFETCH(QSizeF, size);
        QFETCH(QList<QRectF>, rects);
        QFETCH(bool, rightAxis);
        const QStringList ids{"micPeak", "rssi", "battery"};
        QList<MC::Line> lines;
        for (int i = 0; i < axisCount; ++i)
            lines.append(chartLine(QString::number(i), ids[i]));
        const QList<MC::Axis> axes = MC::axes(lines, Qt::gray);
        const QList<MC::Lane> result = MC::lanes(size, axes);
        QCOMPARE(result.size(), rects.size());
        for (qsizetype i = 0; i < result.size(); ++i) {
            QCOMPARE(result[i].rect, rects[i]);
            QCOMPARE(result[i].left.has_value(), axisCount > 0);
            if (axisCount > 0)
                QCOMPARE(result[i].left->id, axes[i].id);
        }
        QCOMPARE(result.first().right.has_value(), rightAxis);
        if (rightAxis)
            QCOMPARE(result.first().right->id, QStringLiteral("rssi"));
    }

    // The plot runs from y 10 down to 110, and the rows imply a range of -120 to -20 dBm. For -70
    // that is halfway: 110 - 0.5 * 100 = 60. The values -5 and -200 are clamped to the edges.
    void valueY_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("y");
        QTest::newRow("lower end") << -120.0 << 110.0;
        QTest::newRow("middle") << -70.0 << 60.0;
        QTest::newRow("above the range on the top edge") << -5.0 << 10.0;
        QTest::newRow("below the range on the bottom edge") << -200.0 << 110.0;
    }
    void valueY()
    {
        QFETCH(double, value);
        QFETCH(double, y);
        QCOMPARE(MC::valueY(QRectF(0, 10, 50, 100), chartSeries("rssi"), value), y);
    }

    void thresholds_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("axis");
        QTest::addColumn<double>("batteryLow");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("label");
        QTest::newRow("audio") << "en"
                               << "audio" << 20.0 << -3.0 << "−3 dBFS · near clip";
        QTest::newRow("audio et") << "et"
                                  << "audio" << 20.0 << -3.0 << "−3 dBFS · lõikumise lähedal";
        QTest::newRow("battery") << "en"
                                 << "battery" << 20.0 << 20.0 << "battery low 20 %";
        QTest::newRow("battery et") << "et"
                                    << "battery" << 20.0 << 20.0 << "aku madal 20 %";
        QTest::newRow("battery drawn at 12.5, labelled 13")
            << "en"
            << "battery" << 12.5 << 12.5 << "battery low 13 %";
        QTest::newRow("lqi") << "et"
                             << "lqi" << 20.0 << 1.0 << "LQI 1";
    }
    void thresholds()
    {
        QFETCH(QString, language);
        QFETCH(QString, axis);
        QFETCH(double, batteryLow);
        QFETCH(double, value);
        QFETCH(QString, label);
        // The byte array lives until the end of this statement, so the pointer must not be used
        // after the call.
        setTestLanguage(language.toLatin1().constData());
        const QList<MC::Threshold> result = MC::thresholds(axis, batteryLow, kChartTones);
        QCOMPARE(result.size(), 1);
        QCOMPARE(result.first().value, value);
        QCOMPARE(result.first().label, label);
        QCOMPARE(result.first().color, axis == u"audio" ? kChartTones.red : kChartTones.orange);
        QVERIFY(MC::thresholds(QStringLiteral("rssi"), batteryLow, kChartTones).isEmpty());
    }

    // The seven ticks lie 15 dB apart with six spaces between them: 60 / 6 = 10 leaves every other
    // label blank, 66 / 6 = 11 has room for all. Blank ticks stay in the list.
    void ticks_data()
    {
        QTest::addColumn<double>("height");
        QTest::addColumn<QStringList>("labels");
        QTest::newRow("spacing 10 labels every other and the last")
            << 60.0 << QStringList{"−90 dBFS", "", "−60 dBFS", "", "−30 dBFS", "", "0 dBFS"};
        QTest::newRow("spacing 11 labels all")
            << 66.0
            << QStringList{"−90 dBFS", "−75 dBFS", "−60 dBFS", "−45 dBFS", "−30 dBFS", "−15 dBFS", "0 dBFS"};
    }
    void ticks()
    {
        QFETCH(double, height);
        QFETCH(QStringList, labels);
        const QList<MC::Tick> result = MC::ticks(QRectF(0, 0, 100, height), chartSeries("micPeak"));
        QStringList texts;
        for (const MC::Tick& tick : result)
            texts.append(tick.label);
        QCOMPARE(texts, labels);
        QCOMPARE(result.first().y, height);
        QCOMPARE(result.last().y, 0.0);
    }

    void strokes_data()
    {
        QTest::addColumn<MonitorChartPoints>("points");
        QTest::addColumn<QList<int>>("strokeSizes");
        using P = MonitorChartPoints;
        QTest::newRow("a gap splits")
            << P{{0, -70}, {10, -70}, {20, {}}, {30, -70}, {40, -70}} << QList<int>{2, 2};
        // A stroke needs two points; the sample at 30 s has a gap on both sides and is dropped, so
        // the sizes are 2 and 2, not 2, 1 and 2.
        QTest::newRow("a lone sample between gaps paints nothing")
            << P{{0, -70}, {10, -70}, {20, {}}, {30, -70}, {40, {}}, {50, -60}, {60, -60}}
            << QList<int>{2, 2};
        QTest::newRow("only gaps") << P{{0, {}}, {10, {}}} << QList<int>{};
    }
    void strokes()
    {
        QFETCH(MonitorChartPoints, points);
        QFETCH(QList<int>, strokeSizes);
        const MC::Line line = chartLine("a", "rssi", Qt::blue, rssiSamples(points));
        const QList<QList<QPointF>> result =
            MC::strokes(line, QRectF(0, 0, 60, 100), chartT0(), chartT0().addSecs(60));
        QList<int> sizes;
        for (const QList<QPointF>& stroke : result)
            sizes.append(int(stroke.size()));
        QCOMPARE(sizes, strokeSizes);
        // The first sample has -70 dBm, halfway in the -120 to -20 range, hence y 50 in a plot 100
        // high.
        if (!result.isEmpty())
            QCOMPARE(result.first().first(), QPointF(0, 50));
    }

    void timeXDividesByOneSecondForAnEmptyWindow()
    {
        const QRectF rect(10, 0, 100, 50);
        // Start equals end here, so the span would be zero; dividing by 1000 ms instead puts 500
        // ms at 10 + 0.5 * 100 = 60.
        QCOMPARE(MC::timeX(rect, chartT0().addMSecs(500), chartT0(), chartT0()), 60.0);
        QCOMPARE(MC::timeX(rect, chartT0().addSecs(30), chartT0(), chartT0().addSecs(60)), 60.0);
    }

    void laneOfFindsTheFirstLaneWithTheAxisOnEitherSide()
    {
        // micPeak and micRms share the audio axis, so three lines make two axes, and these share
        // one lane, audio left and rssi right.
        const QList<MC::Line> lines{chartLine("a", "micPeak"), chartLine("b", "rssi"),
                                    chartLine("c", "micRms")};
        const QList<MC::Lane> lanes = MC::lanes(QSizeF(400, 300), MC::axes(lines, Qt::gray));
        QCOMPARE(MC::laneOf(lines[1], lanes), std::optional<qsizetype>(0));
        QCOMPARE(MC::laneOf(lines[2], lanes), std::optional<qsizetype>(0));
        QCOMPARE(MC::laneOf(chartLine("d", "battery"), lanes), std::optional<qsizetype>());
    }

    void nearest_data()
    {
        QTest::addColumn<QList<int>>("seconds");
        QTest::addColumn<int>("cursorMs");
        QTest::addColumn<int>("index");
        QTest::newRow("before the first") << QList<int>{10, 20} << 0 << 0;
        QTest::newRow("after the last") << QList<int>{10, 20} << 90'000 << 1;
        QTest::newRow("nearer to the later") << QList<int>{10, 20, 30} << 19'000 << 1;
        QTest::newRow("halfway takes the earlier") << QList<int>{10, 20, 30} << 15'000 << 0;
        // 21 s is 1 s from the three samples at 20 s, at indexes 1 to 3, and 9 s from the last; a
        // search that lands inside the run must step back to 1.
        QTest::newRow("a run of equal times: its first") << QList<int>{10, 20, 20, 20, 30} << 21'000 << 1;
        QTest::newRow("exact hit in a run after it") << QList<int>{10, 20, 20} << 20'000 << 1;
    }
    void nearest()
    {
        QFETCH(QList<int>, seconds);
        QFETCH(int, cursorMs);
        QFETCH(int, index);
        MonitorChartPoints points;
        for (int s : seconds)
            points.append({s, -50.0});
        const QList<MonitorSample> samples = rssiSamples(points);
        QCOMPARE(MC::nearest(samples, chartT0().addMSecs(cursorMs)), std::optional<qsizetype>(index));
        // The same as the earliest of the nearest by a scan.
        qsizetype best = 0;
        // The strict comparison keeps the earlier sample on a tie, so this scan states the rule in
        // its plainest form and checks the table's own indexes.
        for (qsizetype i = 1; i < samples.size(); ++i)
            if (std::abs(samples[i].time.msecsTo(chartT0().addMSecs(cursorMs))) <
                std::abs(samples[best].time.msecsTo(chartT0().addMSecs(cursorMs))))
                best = i;
        QCOMPARE(qsizetype(index), best);
        QCOMPARE(MC::nearest({}, chartT0()), std::optional<qsizetype>());
    }

    void tooltipDataRowsEveryLineAndTimesTheFirstWithSamples()
    {
        const QList<MC::Line> lines{
            chartLine("empty", "rssi"),
            chartLine("a", "rssi", Qt::red, rssiSamples({{0, -80.04}, {30, {}}, {60, -40}})),
            chartLine("b", "battery", Qt::green),
        };
        const QRectF area(58, 6, 120, 100);
        // The hover lies 40 points into a plot 120 wide, a third of the 60 s window, so the cursor
        // is at 20 s.
        const MC::TooltipData data = MC::tooltipData(lines, chartT0(), chartT0().addSecs(60), 58 + 40, area);
        QCOMPARE(data.cursor, chartT0().addSecs(20));
        // The time snaps to the sample nearest the cursor in "a", since "empty" has none: 30 s is
        // 10 s away, 0 s is 20 s away.
        QCOMPARE(data.time, std::optional<QDateTime>(chartT0().addSecs(30)));
        QCOMPARE(data.rows.size(), 3);
        QCOMPARE(data.rows[0], (MC::Row{"empty", "empty", Qt::blue, "–"}));
        QCOMPARE(data.rows[1].value, QStringLiteral("–"));
        QCOMPARE(MC::tooltipData(lines, chartT0(), chartT0().addSecs(60), 58, area).rows[1].value,
                 QStringLiteral("-80 dBm"));
    }

    // One column is 166 wide, two are 326. The tooltip goes 10 right of the cursor if it fits into
    // 400, else 10 left: 300 + 10 + 166 = 476 is too wide, so x = 300 - 10 - 166 = 124.
    void tooltipPlacement_data()
    {
        QTest::addColumn<int>("lines");
        QTest::addColumn<bool>("compact");
        QTest::addColumn<double>("hoverX");
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("x");
        QTest::newRow("fits right of the cursor") << 3 << false << 100.0 << 166.0 << 110.0;
        QTest::newRow("near the right edge flips left") << 3 << false << 300.0 << 166.0 << 124.0;
        QTest::newRow("twelve lines keep one column") << 12 << false << 250.0 << 166.0 << 74.0;
        QTest::newRow("thirteen lines take two columns") << 13 << false << 60.0 << 326.0 << 70.0;
        // Neither side has room: the right edge would be at 536, and 200 - 10 - 326 = -136 on the
        // left, so x is clamped to 0. Compact mode goes to two columns at five lines, not
        // thirteen.
        QTest::newRow("compact from five lines") << 5 << true << 200.0 << 326.0 << 0.0;
        QTest::newRow("compact with four lines") << 4 << true << 200.0 << 166.0 << 210.0;
    }
    void tooltipPlacement()
    {
        QFETCH(int, lines);
        QFETCH(bool, compact);
        QFETCH(double, hoverX);
        QFETCH(double, width);
        QFETCH(double, x);
        const double computed = MC::tooltipWidth(MC::tooltipColumns(lines, compact));
        QCOMPARE(computed, width);
        QCOMPARE(MC::tooltipX(hoverX, computed, 400), x);
    }

    void hoverXClampsIntoThePlot()
    {
        const QRectF area(58, 6, 100, 100);
        QCOMPARE(MC::hoverX(53, area), 58.0);
        QCOMPARE(MC::hoverX(300, area), 158.0);
        QCOMPARE(MC::hoverX(70, area), 70.0);
    }

    void format_data()
    {
        QTest::addColumn<QString>("series");
        QTest::addColumn<std::optional<double>>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("no value") << "rssi" << std::optional<double>() << "–";
        QTest::newRow("interference none") << "interference" << std::optional<double>(-1) << "None";
        // Severity is rounded and clamped before the word is chosen: 0.5 goes up to 1, Low; 7 ends
        // at the top, High, and -1 at None.
        QTest::newRow("interference low") << "interference" << std::optional<double>(0.5) << "Low";
        QTest::newRow("interference mid") << "interference" << std::optional<double>(2) << "Mid";
        QTest::newRow("interference high") << "interference" << std::optional<double>(7) << "High";
        QTest::newRow("lqi rounds") << "micLqi" << std::optional<double>(2.6) << "3 / 4";
        QTest::newRow("battery") << "battery" << std::optional<double>(79.5) << "80 %";
        QTest::newRow("rssi whole") << "rssi" << std::optional<double>(-80.04) << "-80 dBm";
        QTest::newRow("audio half away from zero")
            << "micRms" << std::optional<double>(-23.45) << "-23.5 dBFS";
        QTest::newRow("audio tenths") << "iemPeak" << std::optional<double>(-23.4) << "-23.4 dBFS";
        QTest::newRow("no minus zero") << "micPeak" << std::optional<double>(-0.01) << "0 dBFS";
    }
    void format()
    {
        QFETCH(QString, series);
        QFETCH(std::optional<double>, value);
        QFETCH(QString, text);
        QCOMPARE(MC::format(value, chartSeries(series)), text);
    }

    // Indexes 0 to 6 are the seven marks around six parts: 120 / 6 = 20 points and 60 / 6 = 10 s
    // per part.
    void timeAxisSplitsTheWindowInSix()
    {
        const QRectF area(58, 6, 120, 100);
        QCOMPARE(MC::timeAxisX(area, 0), 58.0);
        QCOMPARE(MC::timeAxisX(area, 3), 118.0);
        QCOMPARE(MC::timeAxisX(area, 6), 178.0);
        QCOMPARE(MC::timeAxisTime(chartT0(), chartT0().addSecs(60), 1), chartT0().addSecs(10));
    }
};

QTEST_GUILESS_MAIN(TestMonitorChartModel)
#include "tst_monitorchartmodel.moc"
