// The spectrum chart: painted offscreen from its input alone (empty,
// reversed and very large inputs), the TV-centre notes placed whole inside
// the plot and clear of the legend and the other labels, its layers cached
// apart, the hover an overlay that paints no layer.

#include "coordination/rfplanning/RFPlanning.h"
#include "support/FillThreads.h"
#include "ui/frequency/scans/ScanChart.h"
#include "ui/frequency/scans/ScanChartPainter.h"
#include "ui/kit/charts/ChartTexts.h"
#include "ui/kit/scale/KitColors.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QTest>
#include <cmath>
#include <limits>

namespace {

bool chartHasColour(const QImage& image, const QRect& area, const std::function<bool(const QColor&)>& test)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (test(image.pixelColor(x, y)))
                return true;
    return false;
}

bool greenish(const QColor& c)
{
    return c.green() > c.red() + 15 && c.green() > c.blue() + 10;
}

ScanChartInput chartWithSweep()
{
    ScanChartInput in;
    in.minMHz = 470;
    in.maxMHz = 698;
    in.result.startMHz = 470;
    in.result.incMHz = 1;
    in.result.rms = QList<double>(229, -95);
    in.peakHold = QList<double>(229, -80);
    return in;
}

/// Orange at any opacity over a light canvas; the red of the legend is not.
bool orangeish(const QColor& c)
{
    const int toBlue = c.red() - c.blue();
    return toBlue > 80 && c.red() - c.green() < 0.65 * toBlue;
}

/// The columns of orange text between rows top and bottom: orange there but
/// nowhere near a column orange low in the plot, where only the channels'
/// marks and TV centre lines are.
QList<int> orangeTextColumns(const QImage& image, const ScanChartGeometry& g, int top, int bottom)
{
    QList<int> columns;
    for (int x = 0; x < image.width(); ++x) {
        if (chartHasColour(image, QRect(x, top, 1, bottom - top + 1), orangeish) &&
            !chartHasColour(image, QRect(x - 2, int(g.bottom()) - 120, 5, 110), orangeish))
            columns.append(x);
    }
    return columns;
}

} // namespace

class TestScanChart : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aWholeSweepPaintsWithoutWaitingOnFillThreads()
    {
        // A long sweep over the whole range on a large picture: its tall
        // fills and one-pixel curves were hundreds of hand-offs to Qt's
        // shared fill threads, each a wake-up and a wait.
        ScanChartInput in;
        in.minMHz = 470;
        in.maxMHz = 700;
        in.result.startMHz = 470;
        in.result.incMHz = 230.0 / 9999;
        in.thresholdDBm = -85;
        for (int i = 0; i < 10000; ++i) {
            const double rms = -100.0 + 8.0 * std::sin(i * 10 / 37.0) + (i % 997 == 0 ? 50.0 : 0.0);
            in.result.rms.append(rms);
            in.result.peak.append(rms + 6);
            in.peakHold.append(rms + 9);
        }
        QImage image(1600, 600, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter p(&image);
        QVERIFY(!FillThreads::waitsOnThem(
            [&] { ScanChartPainter::paintAll(p, QSizeF(image.size()), in, ScanChartLook::standard()); }));
    }

    void emptyReversedAndHugeInputsPaint()
    {
        const ScanChartLook look = ScanChartLook::standard();
        const QImage empty = ScanChartPainter::render(QSize(600, 300), ScanChartInput{}, look);
        QCOMPARE(empty.size(), QSize(600, 300));
        QVERIFY(ScanChartPainter::render(QSize(0, 0), ScanChartInput{}, look).width() >= 1);

        // Reversed: no raster and no labels, but the licence zone still draws.
        ScanChartInput reversed;
        reversed.minMHz = 700;
        reversed.maxMHz = 470;
        reversed.zones = {{400, 800, 8, "50 mW"}};
        reversed.carriers = {{"c", "EW-DX", "A", 600, Qt::red, false, false}};
        const QImage r = ScanChartPainter::render(QSize(600, 300), reversed, look);
        // The span of 1 kHz puts 470 MHz far to the left: the zone covers the margin.
        QVERIFY(chartHasColour(r, QRect(2, 240, 40, 20), greenish));

        // Very large: a long trace, many carriers, products and channels, hostile numbers.
        ScanChartInput huge = chartWithSweep();
        ScanTrace trace{"lib:x", "Big", Qt::darkCyan, {}};
        for (qint64 i = 0; i < 500000; ++i)
            trace.points.append({400000 + i, -100.0 + double(i % 50)});
        huge.traces = {trace, ScanTrace{"lib:y", "One", Qt::blue, {{500000, -50}}}};
        for (int i = 0; i < 5000; ++i) {
            huge.carriers.append(
                {QString::number(i), "PSM 1000", {}, 470.0 + i * 0.04, Qt::green, i % 2 == 0, i % 3 == 0});
            huge.imdProducts.append({470000 + i * 40, i % 2 ? 5 : 3, QString()});
        }
        huge.rfChannels = {RFChannel{0, JSONValue::object({{"frequency", 1e300}})},
                           RFChannel{1, JSONValue::object({{"frequency", 560000}, {"bandwidthMode", 8000}})},
                           RFChannel{2, JSONValue::object({{"frequency", 563000}})}};
        huge.otherBands = {
            {RFStationBand{"host:b", "B", 0, 600, 1e12, "50 mW", "Active", false}, Qt::magenta, -7}};
        huge.conflicts = {{"x", -1e300, 1e300, true, "t", "s"}};
        huge.previews = {{3, std::numeric_limits<double>::max(), 8, true}};
        huge.thresholdDBm = -90;
        huge.refLevel = 1e9;
        const QImage h = ScanChartPainter::render(QSize(800, 400), huge, look);
        QCOMPARE(h.size(), QSize(800, 400));
    }

    void peakHoldAndRMSAreDrawnOverTheRaster()
    {
        ScanChartInput in = chartWithSweep();
        const ScanChartLook look = ScanChartLook::standard();
        const QImage image = ScanChartPainter::render(QSize(1066, 438), in, look);
        const ScanChartGeometry g = ScanChartGeometry::of(1066, 438, 1, 470, 698, in.refLevel);
        const int x = int(g.x(600));
        const auto near = [&](double dBm, const std::function<bool(const QColor&)>& test) {
            return chartHasColour(image, QRect(x - 2, int(g.y(dBm)) - 2, 4, 4), test);
        };
        QVERIFY(near(-95, [](const QColor& c) { return c.blue() > c.red() + 60; }));
        QVERIFY(near(-80, [](const QColor& c) { return c.red() > c.blue() + 60; }));
        // The verdict badge of channel 21 (470…478) reads the peak hold: −80 is a weak signal.
        QVERIFY(chartHasColour(image, QRect(int(g.x(474)), 27, 3, 2), [](const QColor& c) {
            return c.red() > 200 && c.green() > 160 && c.blue() < 120;
        }));
    }

    void tvCentreNoteStaysWholeInsideThePlot_data()
    {
        QTest::addColumn<double>("mhz");
        QTest::newRow("near the left edge, under the legend") << 520.0;
        QTest::newRow("near the right edge") << 692.0;
        QTest::newRow("in the middle") << 600.0;
    }
    void tvCentreNoteStaysWholeInsideThePlot()
    {
        QFETCH(double, mhz);
        ScanChartInput in;
        in.minMHz = 470;
        in.maxMHz = 698;
        in.rfChannels = {RFChannel{0, JSONValue::object({{"frequency", mhz * 1000}})}};
        const ScanChartLook look = ScanChartLook::standard();
        const QSize size(600, 300);
        const QImage image = ScanChartPainter::render(size, in, look);
        const ScanChartGeometry g =
            ScanChartGeometry::of(size.width(), size.height(), 1, 470, 698, in.refLevel);
        const std::optional<QString> note = RFPlanning::offCenterText(mhz);
        QVERIFY(note);

        const QFontMetricsF fm(look.caption2);
        const int row = 40 + 24;
        const QList<int> columns =
            orangeTextColumns(image, g, row - int(fm.height() / 2), row + int(fm.height() / 2));
        const int first = columns.isEmpty() ? -1 : columns.first();
        const int last = columns.isEmpty() ? -1 : columns.last();
        QVERIFY(first >= 0);
        QVERIFY2(last - first + 1 >= 0.9 * fm.horizontalAdvance(*note), qPrintable(*note)); // not cut
        QVERIFY(first >= int(g.left()) && last <= int(g.left() + g.plotWidth()));
        // Clear of "— RMS" / "— Peak" drawn around x 96.
        const double legendRight =
            96 + QFontMetricsF(look.caption).horizontalAdvance(QStringLiteral("— Peak")) / 2;
        QVERIFY2(first > legendRight, qPrintable(QString::number(first)));
        if (mhz == 600.0) // one that fits stays centred over its channel
            QVERIFY(std::abs((first + last) / 2.0 - g.x(mhz)) <= 3);
    }

    void tvCentreNoteKeepsOffTheNextChannelsLabel()
    {
        // The offline station's two channels at the width of a 1040 window:
        // RF 1's note centred over its channel would run through "RF 2".
        ScanChartInput in;
        in.minMHz = 470;
        in.maxMHz = 698;
        in.rfChannels = {RFChannel{0, JSONValue::object({{"frequency", 520000}})},
                         RFChannel{1, JSONValue::object({{"frequency", 560000}})}};
        const ScanChartLook look = ScanChartLook::standard();
        const QSize size(756, 348);
        const QImage image = ScanChartPainter::render(size, in, look);
        const ScanChartGeometry g =
            ScanChartGeometry::of(size.width(), size.height(), 1, 470, 698, in.refLevel);
        const QString label = QStringLiteral("RF 2\n") + in.rfChannels[1].txPower() + QStringLiteral(" mW");
        const QRect box =
            QFontMetricsF(look.caption)
                .boundingRect(QRectF(g.x(560) - 1000, 74 - 50, 2000, 100), Qt::AlignCenter, label)
                .toAlignedRect();
        const QList<int> columns = orangeTextColumns(image, g, box.top(), box.bottom());
        for (const int x : columns)
            QVERIFY2(x < box.left() || x > box.right(), qPrintable(QString::number(x)));
        QVERIFY(!orangeTextColumns(image, g, 40 + 24 - 4, 40 + 24 + 4).isEmpty()); // the note is drawn
    }

    // The TV channel numbers at the plot's top never run into each other:
    // every patch of ink in their row is at most one number wide, with room
    // on both sides, at 100 % and at 150 % in the scan page's narrow chart.
    void tvNumbersStandApart_data()
    {
        QTest::addColumn<double>("scale");
        QTest::addColumn<int>("width");
        QTest::addColumn<double>("maxMHz");
        QTest::newRow("100 %, wide channels") << 1.0 << 900 << 698.0;
        QTest::newRow("100 %, narrow channels") << 1.0 << 640 << 790.0;
        QTest::newRow("150 %, the scan page at 1200 × 800") << 1.5 << 760 << 698.0;
        QTest::newRow("150 %, wide channels") << 1.5 << 1500 << 698.0;
    }
    void tvNumbersStandApart()
    {
        QFETCH(double, scale);
        QFETCH(int, width);
        QFETCH(double, maxMHz);
        ScanChartInput in;
        in.minMHz = 470;
        in.maxMHz = maxMHz;
        const ScanChartLook look = ScanChartLook::standard(scale);
        const QImage image = ScanChartPainter::render(QSize(width, int(400 * scale)), in, look);
        const ScanChartGeometry g = ScanChartGeometry::of(width, int(400 * scale), scale, 470, maxMHz, 0);
        const auto far = [](const QColor& a, const QColor& b) {
            return std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                             std::abs(a.blue() - b.blue())});
        };
        const int ink = far(look.secondary, look.base) / 2;
        const int top = int(18 * scale - 7 * scale);
        const int bottom = int(18 * scale + 7 * scale);
        QList<int> columns;
        for (int x = int(g.left()) + 1; x < int(g.left() + g.plotWidth()); ++x) {
            if (chartHasColour(image, QRect(x, top, 1, bottom - top + 1),
                               [&](const QColor& c) { return far(c, look.base) >= ink; }))
                columns.append(x);
        }
        // Patches: ink columns closer than 2 points belong to one.
        QList<QPair<int, int>> patches;
        for (const int x : std::as_const(columns)) {
            if (!patches.isEmpty() && x - patches.last().second <= 2 * scale)
                patches.last().second = x;
            else
                patches.append({x, x});
        }
        const double number = QFontMetricsF(look.number).horizontalAdvance(QStringLiteral("88"));
        QVERIFY(patches.size() >= 10);
        for (const auto& [first, last] : std::as_const(patches))
            QVERIFY2(last - first <= number + 1, qPrintable(QStringLiteral("%1…%2").arg(first).arg(last)));
    }

    // The licence areas' yellow mark keeps off the TV channel numbers at the
    // plot's top, with or without a scan, in both looks and at 150 %.
    void licenceMarkKeepsClearOfTheTVNumbers_data()
    {
        QTest::addColumn<double>("scale");
        QTest::addColumn<bool>("dark");
        QTest::addColumn<double>("maxMHz");
        QTest::addColumn<bool>("scan");
        QTest::newRow("light, wide channels") << 1.0 << false << 600.0 << false;
        QTest::newRow("light, narrow channels") << 1.0 << false << 790.0 << false;
        QTest::newRow("dark, wide channels") << 1.0 << true << 600.0 << false;
        QTest::newRow("dark, 150 %") << 1.5 << true << 698.0 << false;
        QTest::newRow("light, 150 %, a scan shown") << 1.5 << false << 698.0 << true;
    }
    void licenceMarkKeepsClearOfTheTVNumbers()
    {
        QFETCH(double, scale);
        QFETCH(bool, dark);
        QFETCH(double, maxMHz);
        QFETCH(bool, scan);
        ScanChartInput in = scan ? chartWithSweep() : ScanChartInput{};
        in.minMHz = 470;
        in.maxMHz = maxMHz;
        const ScanChartLook look = ScanChartLook::standard(scale, dark);
        const QSize size(int(1000 * scale), int(400 * scale));
        const QImage plain = ScanChartPainter::render(size, in, look);
        in.licenceBands = {{400, 900}};
        const QImage marked = ScanChartPainter::render(size, in, look);
        const ScanChartGeometry g = ScanChartGeometry::of(size.width(), size.height(), scale, 470, maxMHz, 0);
        // Ink: at least half as far from the canvas as the numbers' colour (the
        // raster's lines and shading are far fainter).
        const auto far = [](const QColor& a, const QColor& b) {
            return std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                             std::abs(a.blue() - b.blue())});
        };
        const int ink = far(look.secondary, look.base) / 2;
        int inkCovered = 0;
        int marks = 0;
        for (int y = int(g.top()); y < int(g.top() + 16 * scale); ++y) {
            for (int x = int(g.left()) + 2; x < int(g.left() + g.plotWidth()) - 2; ++x) {
                const QColor before = plain.pixelColor(x, y);
                if (far(before, marked.pixelColor(x, y)) <= 8)
                    continue;
                ++marks;
                if (far(before, look.base) >= ink)
                    ++inkCovered;
            }
        }
        QVERIFY(marks > g.plotWidth()); // the mark is drawn along the range
        QCOMPARE(inkCovered, 0);
    }

    // The legend of the scans shown lies where it covers no text of the
    // chart: not the TV channels' numbers along the top, nor the labels of
    // carriers, a threshold or a sweep's time that take its first place.
    void theTracesLegendCoversNoText_data()
    {
        QTest::addColumn<double>("scale");
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("crowded");
        QTest::newRow("100 %, the hub's range") << 1.0 << 900 << false;
        QTest::newRow("150 %, the hub's range") << 1.5 << 1300 << false;
        QTest::newRow("100 %, labels at the top right") << 1.0 << 900 << true;
        QTest::newRow("150 %, labels at the top right") << 1.5 << 1300 << true;
    }
    void theTracesLegendCoversNoText()
    {
        QFETCH(double, scale);
        QFETCH(int, width);
        QFETCH(bool, crowded);
        ScanChartInput in = chartWithSweep();
        in.minMHz = 470;
        in.maxMHz = 700;
        in.traceLegend = true;
        in.traces = {ScanTrace{QStringLiteral("lib:1"),
                               QStringLiteral("skaneering-saal"),
                               KitColors::red(),
                               {{470000, -90}, {700000, -92}}},
                     ScanTrace{QStringLiteral("lib:2"),
                               QStringLiteral("soundcheck, stage left"),
                               KitColors::blue(),
                               {{470000, -95}, {700000, -97}}}};
        if (crowded) {
            for (int i = 0; i < 6; ++i)
                in.carriers.append(
                    ScanCarrierMarker{QString::number(i), QStringLiteral("PSM 1000"),
                                      QStringLiteral("Guest vocal monitor, stage left %1").arg(i), 690.0 + i,
                                      KitColors::green(), false, false});
            in.thresholdDBm = -40;
            in.timestamp = QDateTime(QDate(2026, 1, 10), QTime(18, 0), Qt::UTC);
        }
        const QSize size(width, int(320 * scale));
        const ScanChartLook look = ScanChartLook::standard(scale);
        const QList<ChartText> texts = ChartTexts::drawnBy(
            size, 96, 96, [&](QPainter& p) { ScanChartPainter::paintAll(p, QSizeF(size), in, look); });
        int legend = 0;
        for (const ChartText& name : texts) {
            if (name.text != in.traces[0].name && name.text != in.traces[1].name)
                continue;
            ++legend;
            for (const ChartText& other : texts) {
                const QRectF both = name.box & other.box;
                QVERIFY2(&other == &name || !(both.width() > 1 && both.height() > 1),
                         qPrintable(name.text + QStringLiteral(" covers ") + other.text));
            }
        }
        QCOMPARE(legend, 2);
    }

    void onlyTheChangedLayerIsPaintedAndHoverPaintsNone()
    {
        ScanChart chart;
        chart.resize(600, 300);
        ScanChartInput in = chartWithSweep();
        chart.setInput(in);
        chart.grab();
        const int background = chart.backgroundDraws;
        const int marks = chart.dataDraws;
        const int sweep = chart.sweepDraws;

        in.peakHold[3] = -40; // a new sweep
        chart.setInput(in);
        chart.grab();
        QCOMPARE(chart.backgroundDraws, background);
        QCOMPARE(chart.dataDraws, marks);
        QCOMPARE(chart.sweepDraws, sweep + 1);

        in.conflicts = {{"c", 560, 561, false, "too close", "close"}};
        chart.setInput(in);
        chart.grab();
        QCOMPARE(chart.backgroundDraws, background);
        QCOMPARE(chart.dataDraws, marks + 1);

        for (int x = 60; x < 500; x += 7)
            chart.setHover(QPointF(x, 150), QStringLiteral("600.000 MHz"));
        chart.grab();
        QCOMPARE(chart.hoverText(), QStringLiteral("600.000 MHz"));
        QCOMPARE(chart.backgroundDraws, background);
        QCOMPARE(chart.dataDraws, marks + 1);
        QCOMPARE(chart.sweepDraws, sweep + 1);
    }

    // A leading mark the font cannot draw (no emoji font here) leaves the
    // text, and a drawn square or symbol stands for the ones that say
    // something; marks the font has stay as they are.
    void readOutMarksWithoutAGlyph_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QColor>("swatch");
        QTest::addColumn<QString>("symbol");
        QTest::newRow("licence") << QStringLiteral("🟨 needs a licence – 20 mW")
                                 << "needs a licence – 20 mW" << KitColors::yellow() << "";
        QTest::newRow("locked") << QStringLiteral("🔒 Vox · PSM 1000 · 566.000 MHz")
                                << "Vox · PSM 1000 · 566.000 MHz" << QColor() << "lock.fill";
        QTest::newRow("drawable mark")
            << QStringLiteral("✓ own device signal") << "✓ own device signal" << QColor() << "";
        QTest::newRow("no mark") << "566.000 MHz · TV 32"
                                 << "566.000 MHz · TV 32" << QColor() << "";
    }
    void readOutMarksWithoutAGlyph()
    {
        QFETCH(QString, line);
        QFETCH(QString, text);
        QFETCH(QColor, swatch);
        QFETCH(QString, symbol);
        if (QFontDatabase::families().filter(QStringLiteral("Emoji")).size() > 0)
            QSKIP("an emoji font draws the marks");
        const ScanReadoutLine drawn = ScanChart::readoutLine(line, QFont());
        QCOMPARE(drawn.text, text);
        QCOMPARE(drawn.swatch.value_or(QColor()), swatch);
        QCOMPARE(drawn.symbol, symbol);
    }
};

QTEST_MAIN(TestScanChart)
#include "tst_scanchart.moc"
