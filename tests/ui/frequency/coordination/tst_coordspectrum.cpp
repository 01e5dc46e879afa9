/*
 * Checks the coordination chart at three levels: its pure calculations, the pixels it paints, and
 * the panel that feeds it from ticks, mouse and keys. The painting tests fill an input struct,
 * render it and work out probe positions with the same geometry type the chart lays itself out by,
 * so a probe follows the layout instead of fixed pixels. The zoom model is driven directly first,
 * then through real mouse events on a shown panel. Each test function or data row runs inside its
 * own store environment, and table-driven tests keep their expected values in columns that the
 * test body compares by name.
 */
#include "foundation/kit/ChartKeyZoomer.h"
#include "platform/SharedInstance.h"
#include "support/StoreTestEnvironment.h"
#include "support/TestLanguage.h"
#include "ui/frequency/coordination/CoordSpectrumPanel.h"
#include "ui/frequency/coordination/CoordSpectrumView.h"
#include "ui/kit/charts/ChartZoomKit.h"
#include "ui/kit/scale/KitColors.h"

#include <QCheckBox>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

// Only this test of the folder puts optional ranges in its rows.
Q_DECLARE_METATYPE(std::optional<KHzRange>)

namespace {

/// Whether a pixel lies near the colour (antialiasing and blending allowed).
bool spectrumPixelNear(const QImage& image, int x, int y, const QColor& colour, int margin = 40)
{
    // A probe outside the image counts as a miss, so a position that rounds just past the edge
    // gives false instead of an invalid colour.
    if (!image.rect().contains(x, y))
        return false;
    const QColor c = image.pixelColor(x, y);
    // The margin is strict and applies to each channel on its own: with 40, a red of 200 accepts
    // 161 to 239. Alpha is not compared.
    return qAbs(c.red() - colour.red()) < margin && qAbs(c.green() - colour.green()) < margin &&
           qAbs(c.blue() - colour.blue()) < margin;
}

/// Whether a pixel is clearly blue (the trace over white, antialiased).
bool spectrumBluish(const QImage& image, int x, int y)
{
    if (!image.rect().contains(x, y))
        return false;
    const QColor c = image.pixelColor(x, y);
    // White has blue minus red of 0 and the test accent (0, 120, 255) has 255. An antialiased
    // pixel half covered over white is near (127, 187, 255), a difference of 128, and still
    // counts.
    return c.blue() - c.red() > 60 && c.alpha() > 0;
}

/// Whether any pixel of a column between two rows is near the colour.
bool spectrumColumnHas(const QImage& image, int x, int y0, int y1, const QColor& colour)
{
    // Both rows are included, and y0 has to be the upper one: with y0 greater than y1 nothing is
    // looked at and the answer is false, which would let a negated check pass without testing
    // anything.
    for (int y = y0; y <= y1; ++y) {
        // One column to either side is accepted too, because a line centred between pixels can
        // round to its neighbour.
        for (int dx = -1; dx <= 1; ++dx) {
            if (spectrumPixelNear(image, x + dx, y, colour))
                return true;
        }
    }
    return false;
}

// A fixed palette, accent and scale keep the pixel probes independent of the desktop theme. A test
// that needs another scale changes it on the returned copy.
CoordSpectrumStyle spectrumStyle()
{
    QPalette palette;
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::WindowText, Qt::black);
    palette.setColor(QPalette::Window, Qt::white);
    return {palette, QColor(0, 120, 255), QFont(), QFont(), 1.0};
}

// Paints through the static render function, so no widget, window or kept layer takes part and one
// call gives exactly one complete frame.
QImage spectrumImage(const CoordSpectrumInput& input, QSize size = {800, 300})
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    CoordSpectrumView::render(p, QSizeF(size), input, spectrumStyle());
    return image;
}

/// A flat trace every 25 kHz over the window.
QList<ScanPoint> spectrumFloor(qint64 from, qint64 to, double level)
{
    // Both ends are included, so index i holds from + 25 * i: 470000 to 480000 gives 401 points
    // and index 200 is 475000 kHz. Tests rely on this when they raise single points by index. An
    // end below the start gives an empty list.
    QList<ScanPoint> points;
    for (qint64 k = from; k <= to; k += 25)
        points.append({k, level});
    return points;
}

} // namespace

/// The coordination chart: where things lie, what one frame draws (pixel
/// probes on QImage renders), which layers a change redraws, the zoom
/// model's gestures and the panel's filtering and keys.
class TestCoordSpectrum : public QObject
{
    Q_OBJECT
    std::unique_ptr<StoreTestEnvironment> m_env;
    using Spans = QList<QPair<double, double>>;

private Q_SLOTS:
    // Qt Test calls this before every test function and again before every data row, so settings
    // written by one row are not carried into the next.
    void init() { m_env = std::make_unique<StoreTestEnvironment>(); }
    void cleanup()
    {
        // The hover record is reached through a static function and so outlives a single test; it
        // is emptied here so that a chart of the finished test does not remain listed.
        ChartInputGate::hovering().clear();
        // Runs the event loop briefly so that queued events are handled while the environment
        // still exists. It has to stay before the reset.
        QTest::qWait(1);
        m_env.reset();
    }

    // The step is 1 MHz up to a width of 12000 kHz, 2 MHz up to 40000 kHz and 8 MHz above that;
    // the rows sit on each limit and just past it. Lines are whole multiples of the step.
    void theGridStepFollowsTheWindow_data()
    {
        QTest::addColumn<qint64>("low");
        QTest::addColumn<qint64>("high");
        QTest::addColumn<QList<qint64>>("lines");
        // A line on the window's edge is left out: 470 and 482 are missing here, while the next
        // row includes 482 because its window ends 1 kHz further on.
        QTest::newRow("12000 kHz, on the step")
            << qint64(470000) << qint64(482000)
            << QList<qint64>{471, 472, 473, 474, 475, 476, 477, 478, 479, 480, 481};
        QTest::newRow("12001 kHz") << qint64(470000) << qint64(482001)
                                   << QList<qint64>{472, 474, 476, 478, 480, 482};
        QTest::newRow("40000 kHz") << qint64(470500) << qint64(510500)
                                   << QList<qint64>{472, 474, 476, 478, 480, 482, 484, 486, 488, 490,
                                                    492, 494, 496, 498, 500, 502, 504, 506, 508, 510};
        QTest::newRow("above 40000 kHz")
            << qint64(470000) << qint64(510001) << QList<qint64>{472, 480, 488, 496, 504};
    }
    void theGridStepFollowsTheWindow()
    {
        QFETCH(qint64, low);
        QFETCH(qint64, high);
        // QTEST compares the result with the named column of the current data row; the other
        // tables in this class are checked the same way.
        QTEST(CoordSpectrumView::gridMHz({low, high}), "lines");
    }

    // Spans are left and right ends, and the result gives a line number for each span in the order
    // they were passed in.
    void bandLabelsSideBySideTakeTheNextLine_data()
    {
        QTest::addColumn<Spans>("spans");
        QTest::addColumn<QList<int>>("lines");
        QTest::newRow("apart") << Spans{{0, 40}, {50, 90}} << QList<int>{0, 0};
        // Sharing an end point is not an overlap, so a label may start exactly where the one
        // before it stops.
        QTest::newRow("touching") << Spans{{0, 40}, {40, 90}} << QList<int>{0, 0};
        QTest::newRow("overlapping") << Spans{{0, 50}, {40, 90}} << QList<int>{0, 1};
        QTest::newRow("given right to left") << Spans{{40, 90}, {0, 50}} << QList<int>{1, 0};
        QTest::newRow("back on the top line once clear")
            << Spans{{0, 50}, {40, 90}, {60, 100}} << QList<int>{0, 1, 0};
        // Three lines full: the fourth goes where the line frees first.
        QTest::newRow("every line taken")
            << Spans{{0, 100}, {10, 60}, {20, 80}, {30, 70}} << QList<int>{0, 1, 2, 1};
    }
    void bandLabelsSideBySideTakeTheNextLine()
    {
        QFETCH(Spans, spans);
        // The 3 is the number of lines available, which is what makes the last row of the table
        // run out of room.
        QTEST(CoordSpectrumView::labelLines(spans, 3), "lines");
    }

    // A box shows the long label, the bare number or nothing, depending on its width. In narrow
    // boxes even channels lose their number before odd ones, so that every other box stays
    // labelled: at 15 points, 39 is shown and 38 is not.
    void tvBoxesAreNumberedAsTheyFit_data()
    {
        QTest::addColumn<int>("channel");
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("perLetter"); // points a letter of the label takes; 0: not measured
        QTest::addColumn<QString>("label");
        QTest::newRow("wide") << 38 << 35.0 << 0.0 << "TV 38";
        QTest::newRow("34") << 38 << 34.0 << 0.0 << "38";
        QTest::newRow("even, 15") << 38 << 15.0 << 0.0 << "";
        QTest::newRow("odd, 15") << 39 << 15.0 << 0.0 << "39";
        QTest::newRow("odd, 8") << 39 << 8.0 << 0.0 << "";
        // With a measured font the text itself has to fit as well. "TV 38" has five characters: at
        // 7 points each it takes 35 of the 40 and stays, while at 8 it takes the full 40 and falls
        // back to the number.
        QTest::newRow("wide, the text fits") << 38 << 40.0 << 7.0 << "TV 38";
        QTest::newRow("wide, a larger font: the number") << 38 << 40.0 << 8.0 << "38";
        // Two digits at 7 points take 14, too much for a box of 12 but not for the 16 of the next
        // row.
        QTest::newRow("odd, the number does not fit") << 49 << 12.0 << 7.0 << "";
        QTest::newRow("odd, the number fits") << 49 << 16.0 << 7.0 << "49";
    }
    void tvBoxesAreNumberedAsTheyFit()
    {
        QFETCH(int, channel);
        QFETCH(double, width);
        QFETCH(double, perLetter);
        const auto measured = [perLetter](const QString& text) { return perLetter * double(text.size()); };
        // An empty function stands for "not measured", leaving the fixed width limits alone to
        // decide. Both branches are spelled out as std::function because a lambda and an empty
        // function share no common type for the conditional.
        QTEST(CoordSpectrumView::tvLabel(channel, width,
                                         perLetter > 0 ? std::function<double(const QString&)>(measured)
                                                       : std::function<double(const QString&)>()),
              "label");
    }

    void levelsAndEdgesLieOnThePlot()
    {
        // At scale 1 the margins are 46 on the left and 8 on the right, leaving a plot 746 points
        // wide. The third member reserves the TV bar, which moves the top from 8 to 24.
        CoordSpectrumGeometry g{QSizeF(800, 300), {470000, 480000}, true, 1.0};
        QCOMPARE(g.top(), 24.0);
        QCOMPARE(g.y(-120), g.bottom());
        // Levels outside −120 to −20 dBm are held at the plot's edge, so a strong or very weak
        // reading never draws over the axis labels.
        QCOMPARE(g.y(-150), g.bottom());
        // NaN fails every ordered comparison and can slip through a plain clamp, so it is checked
        // separately: it has to land on the bottom edge.
        QCOMPARE(g.y(std::nan("")), g.bottom());
        QCOMPARE(g.y(-20), g.top());
        QCOMPARE(g.y(10), g.top());
        QCOMPARE(g.x(470000), 46.0);
        QCOMPARE(g.x(480000), 792.0);
        g.tvBar = false;
        QCOMPARE(g.top(), 8.0);
        // Narrower than the margins, a point wide; a window under 1 kHz as 1 kHz.
        const CoordSpectrumGeometry tiny{QSizeF(20, 10), {470000, 470000}, true, 1.0};
        // Margins of 46 and 8 exceed the 20 points available. The lower limit of 1 on width,
        // height and span keeps positions finite when something is divided by them.
        QCOMPARE(tiny.plotWidth(), 1.0);
        QCOMPARE(tiny.plotHeight(), 1.0);
        QCOMPARE(tiny.span(), 1.0);
    }

    void oneFrameDrawsThresholdTraceCarriersAndTheUnsweptPart()
    {
        CoordSpectrumInput in;
        in.range = {470000, 480000};
        in.thresholdDBm = -60;
        in.points = spectrumFloor(470000, 480000, -100);
        // With a point every 25 kHz these indexes are 474975, 475000 and 475025 kHz, a narrow peak
        // 20 dB over the −60 threshold.
        for (int i = 199; i <= 201; ++i)
            in.points[i].dBm = -40; // around 475000 kHz, above the threshold
        // This carrier has moved from 472000 to 478000, so it should leave a line at its old
        // place. The next one has both frequencies at 474000 and should not.
        CoordCarrierMark moved{"a", "Vocal", 472000, 478000, QColor::fromRgbF(0.15f, 0.6f, 0.3f), "psm1000"};
        CoordCarrierMark still{"b", "Keys", 474000, 474000, QColor::fromRgbF(0.6f, 0.3f, 0.85f), "ewdx"};
        in.carriers = {moved, still};
        in.scanRange = KHzRange{470000, 480000};
        // The scan runs to 480000 but the sweep has only reached 476000, so the part between the
        // two is the one expected to be shaded.
        in.sweepKHz = 476000;
        const QImage image = spectrumImage(in);
        const CoordSpectrumGeometry g{QSizeF(800, 300), in.range, true, 1.0};

        // The dashed threshold: red dashes along its row.
        const int thresholdY = qRound(g.y(-60));
        int red = 0;
        // The loop covers 240 columns. A solid line would match nearly all of them and a missing
        // one none, so a count between 60 and 220 shows that there are both dashes and gaps. The
        // wider margin of 70 allows for blending.
        for (int x = 60; x < 300; ++x)
            red += spectrumPixelNear(image, x, thresholdY, QColor(255, 120, 120), 70);
        QVERIFY2(red > 60 && red < 220, qPrintable(QString::number(red)));
        // The trace at −100 dBm, blue; the interference bar under 475 MHz, red.
        bool traced = false;
        // Five rows are tried because the trace is antialiased and its centre may fall between two
        // pixel rows.
        for (int dy = -2; dy <= 2; ++dy)
            traced = traced || spectrumBluish(image, qRound(g.x(471000)), qRound(g.y(-100)) + dy);
        QVERIFY(traced);
        // The −50 dBm row lies between the threshold at −60 and the peak at −40, so it is inside
        // the bar and away from the dashes of the threshold.
        QVERIFY(spectrumColumnHas(image, qRound(g.x(475000)), qRound(g.y(-50)), qRound(g.y(-50)) + 4,
                                  QColor(240, 110, 110)));
        // Carriers: a column in their colour; a dashed grey line only where it moved from.
        const int mid = qRound((g.top() + g.bottom()) / 2);
        QVERIFY(spectrumColumnHas(image, qRound(g.x(472000)), mid - 2, mid + 2,
                                  QColor::fromRgbF(0.15f, 0.6f, 0.3f)));
        // The line at the old frequency is dashed, so a run of 13 rows is searched; a single row
        // could fall into a gap.
        QVERIFY(spectrumColumnHas(image, qRound(g.x(478000)), qRound(g.top()), qRound(g.top()) + 12,
                                  QColor(180, 180, 180)));
        // The probe stands 3 pixels to the side, clear of the centre of the carrier's own column.
        QVERIFY(!spectrumColumnHas(image, qRound(g.x(474000)) + 3, mid - 6, mid + 6, QColor(180, 180, 180)));
        // Beyond the sweep the plot is shaded, before it plain.
        const QColor shaded = image.pixelColor(qRound(g.x(477500)), qRound(g.y(-30)));
        // Both probes are at −30 dBm, above the −40 peak, and midway between whole MHz, so neither
        // the trace nor a frequency grid line affects the comparison.
        const QColor plain = image.pixelColor(qRound(g.x(471500)), qRound(g.y(-30)));
        QVERIFY(shaded.lightness() < plain.lightness());
    }

    void tallMarksAreBlendedOncePerRow_data()
    {
        QTest::addColumn<double>("scale");
        // The second scale puts edges at fractional positions, where two adjoining pieces could
        // otherwise overlap or leave a gap.
        QTest::newRow("100 %") << 1.0;
        QTest::newRow("150 %") << 1.5;
    }
    void tallMarksAreBlendedOncePerRow()
    {
        // Translucent marks taller than a fill piece: every row of one gets the same colour,
        // with no darker seam and no gap where two pieces meet.
        QFETCH(double, scale);
        CoordSpectrumInput in;
        in.range = {470000, 480000};
        in.showTVBar = false;
        in.products = {{475300, 3, QString()}}; // clear of the MHz grid lines
        // The image is this tall so that a mark of 35 % of the plot height exceeds 200 rows, which
        // is checked below before the rows are compared.
        const QSize size(800, 900);
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        {
            // The inner scope ends the painter before any pixel is read.
            QPainter p(&image);
            CoordSpectrumStyle style = spectrumStyle();
            style.scale = scale;
            CoordSpectrumView::render(p, QSizeF(size), in, style);
        }
        const CoordSpectrumGeometry g{QSizeF(size), in.range, false, scale};
        const int x = int(std::floor(g.x(475300)));
        const int bottom = int(g.bottom()) - 2;
        // A third-order mark is 35 % of the plot high. Starting 4 rows below its top and ending 2
        // above the plot's bottom keeps antialiased ends out of the comparison.
        const int top = bottom - int(g.plotHeight() * 0.35) + 4;
        QVERIFY(bottom - top > 200);
        const QColor first = image.pixelColor(x, top);
        // Without this check a mark that was never drawn would pass, since a plain white column is
        // uniform too.
        QVERIFY(first != QColor(Qt::white));
        for (int y = top; y <= bottom; ++y) {
            // The plot spans 100 dB, so the mark reaches up to about −85 dBm and the level line at
            // −100 crosses it. Rows within 2 pixels of that line are skipped; the rest have to
            // match exactly, with no tolerance.
            const bool levelLine = std::abs(y - g.y(-100)) < 2; // the grid line crossing it
            QVERIFY2(levelLine || image.pixelColor(x, y) == first, qPrintable(QString::number(y)));
        }
    }

    void overlappingTicksBlendInTheirOrder_data()
    {
        QTest::addColumn<QList<int>>("orders");
        QTest::addColumn<double>("deviceScale");
        // Translucent fills do not commute: red at 45 % followed by orange at 30 % ends more
        // orange than the reverse. The same pair is therefore tested both ways round.
        QTest::newRow("3 then 5") << QList<int>{3, 5} << 1.0;
        QTest::newRow("5 then 3") << QList<int>{5, 3} << 1.0;
        QTest::newRow("3, 5, 3 on a 2x device") << QList<int>{3, 5, 3} << 2.0;
    }
    void overlappingTicksBlendInTheirOrder()
    {
        // Ticks at one frequency come out as if each were filled after the one before,
        // also through a scaling painter (a high-density screen's pixmap).
        QFETCH(QList<int>, orders);
        QFETCH(double, deviceScale);
        CoordSpectrumInput in;
        in.range = {470000, 480000};
        in.showTVBar = false;
        for (const int order : orders)
            in.products.append({475300, order, QString()});
        const QSize size(800, 600);
        // Only the pixel count grows and the painter is scaled to match, so the chart still lays
        // itself out in 800 × 600 points while probes have to be multiplied by the device scale.
        QImage image(size * deviceScale, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        {
            QPainter p(&image);
            p.scale(deviceScale, deviceScale);
            CoordSpectrumView::render(p, QSizeF(size), in, spectrumStyle());
        }
        const CoordSpectrumGeometry g{QSizeF(size), in.range, false, 1.0};
        // Builds the expected colour on a single pixel by filling it once per tick, in list order.
        // In the upper part only third-order ticks take part, because the fifth-order ones do not
        // reach that high.
        const auto sequential = [&](bool upper) {
            QImage one(1, 1, QImage::Format_ARGB32_Premultiplied);
            // Starts from the background the chart really painted, taken at 478500 kHz, away from
            // the ticks and between whole MHz lines.
            one.fill(image.pixelColor(qRound(g.x(478500) * deviceScale), qRound(g.y(-110) * deviceScale)));
            QPainter p(&one);
            for (const int order : orders) {
                if (!upper || order == 3)
                    p.fillRect(0, 0, 1, 1,
                               order == 3 ? KitColors::withAlpha(KitColors::red(), 0.45)
                                          : KitColors::withAlpha(KitColors::orange(), 0.30));
            }
            // Painting has to be finished before the pixel is read back.
            p.end();
            return one.pixelColor(0, 0);
        };
        const auto near = [](const QColor& a, const QColor& b) {
            // A difference of 2 per channel covers rounding, since blending in a premultiplied
            // 8-bit image rounds at every step.
            return std::abs(a.red() - b.red()) <= 2 && std::abs(a.green() - b.green()) <= 2 &&
                   std::abs(a.blue() - b.blue()) <= 2;
        };
        const auto probe = [&](double dBmFraction) {
            // The fraction counts up from the plot's bottom: 0.1 is −110 dBm, where both orders
            // overlap, and 0.3 is −90 dBm, within the 35 % height of the third-order ticks.
            const double y = g.bottom() - g.plotHeight() * dBmFraction;
            return image.pixelColor(int(std::floor(g.x(475300) * deviceScale)), int(y * deviceScale));
        };
        const QColor lower = probe(0.1);
        const QColor upper = probe(0.3);
        QVERIFY2(near(lower, sequential(false)), qPrintable(lower.name() + " " + sequential(false).name()));
        QVERIFY2(near(upper, sequential(true)), qPrintable(upper.name() + " " + sequential(true).name()));
        // A one-point tick covers as many device columns as the device has pixels per point.
        const int column = int(std::floor(g.x(475300) * deviceScale));
        const int row = int((g.bottom() - g.plotHeight() * 0.1) * deviceScale);
        int wide = 0;
        // Seven columns around the tick are compared with its colour, so a tick one pixel too wide
        // or too narrow at either scale changes the count.
        for (int x = column - 3; x <= column + 3; ++x)
            wide += near(image.pixelColor(x, row), lower);
        QCOMPARE(wide, int(deviceScale));
    }

    void aTraceOfOnePointDrawsNoMarks()
    {
        CoordSpectrumInput in;
        in.range = {470000, 480000};
        in.thresholdDBm = -90;
        // The point is 60 dB above the threshold, so a bar would be expected if the level alone
        // decided; a single point has no neighbour to form a trace with.
        in.points = {{475000, -30}};
        const QImage image = spectrumImage(in);
        const CoordSpectrumGeometry g{QSizeF(800, 300), in.range, true, 1.0};
        // Nothing red between the point and the threshold line below it.
        QVERIFY(!spectrumColumnHas(image, qRound(g.x(475000)), qRound(g.y(-30)), qRound(g.y(-85)),
                                   QColor(240, 110, 110)));
    }

    void aChangeRedrawsOnlyItsLayers()
    {
        // The view keeps its grid, scan and marks as separate layers and counts how often each is
        // drawn. The counters only add up, so the test takes them once the view has settled and
        // compares later values with that base.
        CoordSpectrumView view;
        view.resize(600, 240);
        CoordSpectrumInput in;
        in.points = spectrumFloor(470000, 480000, -90);
        view.setInput(in);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        // repaint() paints at once, whereas update() could merge several changes into one later
        // paint and blur the counts.
        view.repaint();
        view.repaint(); // settled: an unchanged view copies its layers
        const int grid = view.gridRenders();
        const int scan = view.scanRenders();
        const int marks = view.markRenders();
        // Carriers belong to the marks layer alone, so the costlier trace and the grid are copied
        // as they were.
        in.carriers = {{"a", "Vocal", 475000, std::nullopt, Qt::red, "ext"}};
        view.setInput(in);
        view.repaint();
        QCOMPARE(view.gridRenders(), grid);
        QCOMPARE(view.scanRenders(), scan);
        QCOMPARE(view.markRenders(), marks + 1);
        // The threshold line and the bars above it are part of the scan layer, so that layer is
        // drawn again while the grid stays.
        in.thresholdDBm = -70;
        view.setInput(in);
        view.repaint();
        QCOMPARE(view.gridRenders(), grid);
        QCOMPARE(view.scanRenders(), scan + 1);
        // A new range moves every frequency to another position, so even the grid, untouched until
        // now, has to be drawn again.
        in.range = {470000, 500000};
        view.setInput(in);
        view.repaint();
        QCOMPARE(view.gridRenders(), grid + 1);
    }

    void aKeptLayerDrawsWhatAFreshChartDraws_data()
    {
        QTest::addColumn<int>("change");
        QTest::newRow("new sweep") << 0;
        QTest::newRow("threshold") << 1;
        QTest::newRow("products") << 2;
        QTest::newRow("carriers") << 3;
        QTest::newRow("resize") << 4;
    }

    // Guards against stale layers: one view is drawn, changed and drawn again, then compared pixel
    // for pixel with a new view given the final input. Anything the kept view failed to refresh
    // shows up as a difference.
    void aKeptLayerDrawsWhatAFreshChartDraws()
    {
        QFETCH(int, change);
        CoordSpectrumInput in;
        in.range = {470000, 500000};
        in.points = spectrumFloor(470000, 500000, -90);
        // Two orders share 475000 kHz, so the order in which overlapping ticks are blended has to
        // survive the keeping of layers as well.
        in.products = {{475000, 3, {}}, {475000, 5, {}}, {481000, 3, {}}};
        in.exclusions = {{490000, 492000, QStringLiteral("RF")}};
        in.carriers = {{"a", "Vocal", 478000, 479000, Qt::red, "ext"}};
        in.scanRange = KHzRange{470000, 500000};
        in.sweepKHz = 480000;
        CoordSpectrumView kept;
        QSize size(600, 240);
        kept.resize(size);
        kept.setInput(in);
        (void)kept.grab(); // its layers drawn once, as a shown chart keeps them
        switch (change) {
        // The sweep moves on and the point at 470250 kHz changes its level while the list keeps
        // its length, so comparing only the number of points would miss the change.
        case 0:
            in.sweepKHz = 490000;
            in.points[10].dBm = -40;
            break;
        case 1: in.thresholdDBm = -60; break;
        // The tick leaves 481000 for 483000 kHz, so one left behind at the old place would be
        // noticed.
        case 2: in.products[2].kHz = 483000; break;
        case 3: in.carriers.clear(); break;
        // The new size is stored as well as applied, because the fresh view below has to be given
        // the same one.
        default: size = {640, 260}; kept.resize(size);
        }
        kept.setInput(in);
        CoordSpectrumView fresh;
        fresh.resize(size);
        fresh.setInput(in);
        QCOMPARE(kept.grab().toImage(), fresh.grab().toImage());
    }

    void theZoomHoldsItsWindowInsideTheBounds_data()
    {
        QTest::addColumn<QString>("gesture");
        QTest::addColumn<double>("a");
        QTest::addColumn<double>("b");
        QTest::addColumn<std::optional<KHzRange>>("zoom");
        QTest::addColumn<int>("history");
        // Bounds 470–698 MHz over a plot 1000 px wide from x = 46.
        QTest::newRow("band of 6 px") << "select" << 100.0 << 106.0 << std::optional<KHzRange>() << 0;
        // This row uses bounds of only 500 kHz, so 200 px are wide enough as a gesture but cover
        // just 100 kHz and are refused for that. The row before it is the opposite case: 6 px
        // cover 1368 kHz but are too short a drag.
        QTest::newRow("band under 200 kHz") << "narrow" << 100.0 << 300.0 << std::optional<KHzRange>() << 0;
        // A pixel is 228 kHz here. From x = 146 to 246 is 100 to 200 px into the plot: 470000 +
        // 22800 = 492800 and 470000 + 45600 = 515600.
        QTest::newRow("band") << "select" << 146.0 << 246.0
                              << std::optional<KHzRange>(KHzRange{492800, 515600}) << 1;
        // 228000 × 0.0001 would be about 23 kHz, so the width is raised to 200 and laid around the
        // middle, 584000.
        QTest::newRow("zoom in stops at 200 kHz")
            << "scale" << 0.0001 << 0.0 << std::optional<KHzRange>(KHzRange{583900, 584100}) << 0;
        // A window as wide as the bounds is stored as no zoom at all, not as a range that happens
        // to equal them.
        QTest::newRow("out to the bounds") << "scale" << 1.0 << 0.0 << std::optional<KHzRange>() << 0;
        // The window overshoots by 12000 kHz and is shifted down by that much, keeping its width
        // of 20000 instead of being cut off.
        QTest::newRow("pushed back inside")
            << "window" << 690000.0 << 710000.0 << std::optional<KHzRange>(KHzRange{678000, 698000}) << 0;
    }
    void theZoomHoldsItsWindowInsideTheBounds()
    {
        QFETCH(QString, gesture);
        QFETCH(double, a);
        QFETCH(double, b);
        CoordZoom zoom;
        // 1054 is the left margin of 46, a plot of 1000 and the right margin of 8, which gives the
        // round pixel sizes used in the table.
        zoom.chartWidth = 1054;
        if (gesture == u"narrow")
            zoom.bounds = {470000, 470500}; // 0.5 kHz a pixel: 200 px are 100 kHz
        if (gesture == u"select" || gesture == u"narrow")
            zoom.select(a, b);
        else if (gesture == u"scale")
            zoom.setZoom(zoom.scaled(zoom.shown(), a, std::nullopt));
        else
            zoom.setZoom({qint64(a), qint64(b)});
        QTEST(zoom.zoom(), "zoom");
        // Only an accepted band is remembered; setting a window directly leaves the history alone,
        // so a caller that wants a way back has to push first.
        QTEST(int(zoom.history().size()), "history");
    }

    void theHistoryKeepsThirtyAndWalksBack()
    {
        CoordZoom zoom;
        zoom.chartWidth = 1054;
        QVERIFY(!zoom.reset()); // not zoomed: nothing remembered
        QVERIFY(zoom.history().isEmpty());
        // Each round remembers the current window and then replaces it. The 31 pushes are "not
        // zoomed" followed by the windows of rounds 0 to 29; the oldest is dropped at the limit,
        // so the list starts with 470000–480000.
        for (int i = 0; i < 31; ++i) {
            zoom.pushHistory();
            zoom.setZoom({470000 + i * 1000, 480000 + i * 1000});
        }
        QCOMPARE(zoom.history().size(), 30);
        QCOMPARE(zoom.history().first(), std::optional<KHzRange>(KHzRange{470000, 480000}));
        // Resetting remembers the last window, 500000–510000, which again pushes out the oldest
        // entry. The first step back returns that window and leaves 29 entries for the loop below.
        QVERIFY(zoom.reset());
        QCOMPARE(zoom.zoom(), std::nullopt);
        QVERIFY(zoom.back());
        QCOMPARE(zoom.zoom(), std::optional<KHzRange>(KHzRange{500000, 510000}));
        int steps = 0;
        while (zoom.back())
            ++steps;
        QCOMPARE(steps, 29);
    }

    void theWheelZoomsWithCtrlAndPansSideways_data()
    {
        QTest::addColumn<bool>("zoomed");
        QTest::addColumn<double>("dx");
        QTest::addColumn<double>("dy");
        QTest::addColumn<bool>("precise");
        QTest::addColumn<bool>("command");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<std::optional<KHzRange>>("zoom");
        const std::optional<KHzRange> window = KHzRange{500000, 520000};
        // With Ctrl held the event is taken even when there is no movement, so it is not passed
        // on; the window stays as it is.
        QTest::newRow("ctrl, dy 0") << true << 0.0 << 0.0 << true << true << true << window;
        QTest::newRow("plain vertical") << true << 0.0 << 3.0 << false << false << false << window;
        // One notch up narrows the window to 0.8 of its width: 20000 becomes 16000 around the
        // unchanged middle, 510000.
        QTest::newRow("ctrl, wheel up") << true << 0.0 << 1.0 << false << true << true
                                        << std::optional<KHzRange>(KHzRange{502000, 518000});
        // A precise device zooms exponentially, here by a factor of e for 100 units: 20000 becomes
        // about 54366, or 27183 on each side of 510000, cut to whole kHz.
        QTest::newRow("ctrl, trackpad") << true << 0.0 << -100.0 << true << true << true
                                        << std::optional<KHzRange>(KHzRange{482817, 537182});
        // 20000 kHz over 1000 px is 20 kHz a pixel, so −50 px moves the window up by 1000.
        QTest::newRow("sideways, zoomed") << true << -50.0 << 0.0 << true << false << true
                                          << std::optional<KHzRange>(KHzRange{501000, 521000});
        // A coarse wheel step counts as 10 px, so −5 moves the window as far as −50 did on the
        // precise device.
        QTest::newRow("sideways wheel") << true << -5.0 << 0.0 << false << false << true
                                        << std::optional<KHzRange>(KHzRange{501000, 521000});
        QTest::newRow("sideways, not zoomed")
            << false << -50.0 << 0.0 << true << false << false << std::optional<KHzRange>();
    }
    void theWheelZoomsWithCtrlAndPansSideways()
    {
        QFETCH(bool, zoomed);
        QFETCH(double, dx);
        QFETCH(double, dy);
        QFETCH(bool, precise);
        QFETCH(bool, command);
        CoordZoom zoom;
        zoom.chartWidth = 1054;
        if (zoomed)
            zoom.setZoom({500000, 520000});
        // No pointer position is given, so the zoom rows are scaled about the middle of the
        // window.
        QTEST(zoom.wheel(dx, dy, precise, command, std::nullopt), "taken");
        QTEST(zoom.zoom(), "zoom");
        // Wheel events arrive in long runs, and remembering each one would soon fill the thirty
        // places, so none of them is recorded.
        QVERIFY(zoom.history().isEmpty());
    }

    void theOverviewMovesAZoomedWindow()
    {
        CoordZoom zoom;
        // The width is odd on purpose: half of 20001 is taken as 10000, so the moved window is
        // 584000 ± 10000 and comes out 1 kHz narrower.
        zoom.setZoom({500000, 520001});
        zoom.moveTo(46 + 500, 1000, {470000, 698000}); // the middle: 584 MHz
        QCOMPARE(zoom.zoom(), std::optional<KHzRange>(KHzRange{574000, 594000}));
        // A position beyond the strip's right end stops the window at the upper bound with its
        // width kept.
        zoom.moveTo(2000, 1000, {470000, 698000});
        QCOMPARE(zoom.zoom(), std::optional<KHzRange>(KHzRange{678000, 698000}));
        QVERIFY(zoom.history().isEmpty());
    }

    void thePanelHandsTheChartWhatTheTicksLetThrough()
    {
        CoordSpectrumPanel panel;
        CoordSpectrumPanel::Inputs in;
        in.points = spectrumFloor(470000, 480000, -90);
        in.fullRange = {470000, 480000};
        in.carriers = {{"a", "Vocal", 475000, std::nullopt, Qt::red, "psm1000"},
                       {"b", "Guest", 476000, std::nullopt, Qt::gray, "ext"}};
        in.products = {{474000, 3, "2A-B"}};
        in.exclusions = {{471000, 472000, "RF 1"}};
        panel.setInputs(in);
        QCOMPARE(panel.chartInput().points.size(), in.points.size());
        // Each tick's object name is also the key of its setting, which is how the boxes are found
        // here and why a second panel sees the change.
        for (const char* key : {"coord.show.scan", "coord.show.psm1000", "coord.show.ewdx",
                                "coord.show.zadezavu", "coord.show.imd"})
            panel.findChild<QCheckBox*>(key)->setChecked(false);
        const CoordSpectrumInput chart = panel.chartInput();
        QVERIFY(chart.points.isEmpty());
        QVERIFY(!panel.overviewPoints().isEmpty()); // the strip keeps the scan
        // The kind "ext" has no tick in the legend, so this carrier stays whatever is switched
        // off.
        QCOMPARE(chart.carriers.size(), 1);
        QCOMPARE(chart.carriers.first().kind, QStringLiteral("ext"));
        QVERIFY(chart.products.isEmpty());
        QVERIFY(chart.exclusions.isEmpty());
        // Another panel reads the same ticks.
        CoordSpectrumPanel other;
        QVERIFY(!other.findChild<QCheckBox*>("coord.show.scan")->isChecked());

        // A live scan with a range bounds the zoom and adds its points.
        in.live = CoordLiveScan{{{478100, -50}}, KHzRange{476000, 479000}, 478100};
        // The scan tick was cleared above, so it is set again before the live points are looked
        // for.
        panel.findChild<QCheckBox*>("coord.show.scan")->setChecked(true);
        panel.setInputs(in);
        QCOMPARE(panel.chartInput().range, (KHzRange{476000, 479000}));
        QCOMPARE(panel.chartInput().sweepKHz, std::optional<qint64>(478100));
        QVERIFY(panel.shownPoints().contains(ScanPoint{478100, -50}));
    }

    void theLegendListsTheLayersInOrder_data()
    {
        QTest::addColumn<QByteArray>("language");
        QTest::addColumn<QStringList>("titles");
        const QStringList families{"Digital 6000", "PSM 1000", "EW-DX", "Axient Digital", "ULX-D"};
        QTest::newRow("en") << QByteArray("en")
                            << QStringList{"Scan data"} + families +
                                   QStringList{"Zadezavu RF", "Intermodulation"};
        QTest::newRow("et") << QByteArray("et")
                            << QStringList{"Skaneering"} + families +
                                   QStringList{"Zadezavu RF", "Intermodulatsioon"};
    }
    // Every tick with its setting, title and colour, in legend order; the
    // families' names are the same in both languages.
    void theLegendListsTheLayersInOrder()
    {
        QFETCH(QByteArray, language);
        QFETCH(QStringList, titles);
        // Set before the panel is built, so that the titles it creates are in the language of the
        // row.
        setTestLanguage(language.constData());
        CoordSpectrumPanel panel;
        QStringList keys;
        QStringList texts;
        QList<QRgb> colours;
        // findChildren returns children in the order they were added to their parent, so the
        // legend's building order is what the lists below check.
        for (const QCheckBox* tick : panel.findChild<QWidget*>("legend")->findChildren<QCheckBox*>()) {
            keys << tick->objectName();
            texts << tick->text();
            // The middle of a 10 × 10 icon is sampled, away from any rounded or antialiased edge.
            colours << tick->icon().pixmap(10, 10).toImage().pixelColor(5, 5).rgb();
        }
        QCOMPARE(keys, (QStringList{"coord.show.scan", "coord.show.d6000", "coord.show.psm1000",
                                    "coord.show.ewdx", "coord.show.axient", "coord.show.ulxd",
                                    "coord.show.zadezavu", "coord.show.imd"}));
        QCOMPARE(texts, titles);
        const QColor orange = QColor::fromRgbF(0.9f, 0.45f, 0.1f);
        // The orange appears twice because Digital 6000 and Axient Digital share one colour, so
        // the title is what tells them apart.
        QCOMPARE(colours.mid(0, 6), (QList<QRgb>{KitColors::blue().rgb(), orange.rgb(),
                                                 QColor::fromRgbF(0.15f, 0.6f, 0.3f).rgb(),
                                                 QColor::fromRgbF(0.6f, 0.3f, 0.85f).rgb(), orange.rgb(),
                                                 QColor::fromRgbF(0.85f, 0.2f, 0.45f).rgb()}));
        QCOMPARE(colours.last(), KitColors::red().rgb());
    }

    void mouseAndKeysZoomThePanel()
    {
        CoordSpectrumPanel panel;
        CoordSpectrumPanel::Inputs in;
        in.fullRange = {470000, 698000};
        panel.setInputs(in);
        panel.resize(1000, 320);
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        QWidget* chart = panel.chart();
        auto* defaultButton = panel.findChild<QToolButton*>("defaultZoom");
        QVERIFY(!defaultButton->isEnabled());

        // A rubber band from 1/4 to 1/2 of the plot.
        const double plot = panel.zoom().plotWidth();
        const int x0 = qRound(46 + plot / 4);
        const int x1 = qRound(46 + plot / 2);
        const int y = chart->height() / 2;
        QTest::mousePress(chart, Qt::LeftButton, {}, QPoint(x0, y));
        // A first short move begins the drag before the pointer goes to its end, as a real hand
        // would produce several moves.
        QTest::mouseMove(chart, QPoint(x0 + 20, y));
        QTest::mouseMove(chart, QPoint(x1, y));
        QTest::mouseRelease(chart, Qt::LeftButton, {}, QPoint(x1, y));
        QVERIFY(panel.zoom().zoom());
        // A quarter of 228000 kHz above 470000 is 527000, and half is 584000. Mouse positions are
        // whole pixels: on a plot of 950 px, half a pixel is 120 kHz, well within the 500 allowed.
        QVERIFY(qAbs(panel.zoom().zoom()->lowKHz - 527000) < 500);
        QVERIFY(qAbs(panel.zoom().zoom()->highKHz - 584000) < 500);
        QVERIFY(defaultButton->isEnabled());
        QCOMPARE(panel.chartInput().range, *panel.zoom().zoom());

        // Shift-drag pans to lower frequencies when dragged right.
        const KHzRange before = *panel.zoom().zoom();
        QTest::mousePress(chart, Qt::LeftButton, Qt::ShiftModifier, QPoint(x0, y));
        QTest::mouseMove(chart, QPoint(x0 + 10, y));
        QTest::mouseMove(chart, QPoint(x0 + 100, y));
        QTest::mouseRelease(chart, Qt::LeftButton, Qt::ShiftModifier, QPoint(x0 + 100, y));
        QVERIFY(panel.zoom().zoom()->lowKHz < before.lowKHz);
        // A pan must not change the scale, so the width is compared exactly.
        QCOMPARE(panel.zoom().zoom()->highKHz - panel.zoom().zoom()->lowKHz, before.highKHz - before.lowKHz);

        // H zooms in at the press and then continuously while held.
        auto* keys = chart->findChild<ChartKeyZoomMonitor*>();
        QVERIFY(keys);
        // Replaces the active-window check, because a test run cannot count on its window being
        // given the focus.
        keys->zoomer().viewIsInActiveWindow = [] { return true; };
        const qint64 width = panel.zoom().shown().highKHz - panel.zoom().shown().lowKHz;
        const int remembered = int(panel.zoom().history().size());
        ChartKeyEvent press;
        press.text = QStringLiteral("h");
        press.ownedByChart = true;
        QVERIFY(keys->zoomer().handle(press));
        // The press remembers one window, so a single step back undoes it.
        QCOMPARE(int(panel.zoom().history().size()), remembered + 1);
        const qint64 afterPress = panel.zoom().shown().highKHz - panel.zoom().shown().lowKHz;
        // The press narrows the window to 0.8 of its width, from about 57000 to 45600 kHz; 2 kHz
        // are allowed for rounding both edges to whole numbers.
        QVERIFY(qAbs(double(afterPress) - 0.8 * double(width)) < 2);
        // Time comes from the environment's clock, so the hold is simulated without waiting. After
        // 100 nothing more has happened; by 500 in total the continuous zoom has started.
        m_env->clock().advance(100); // not held long enough yet
        QCOMPARE(panel.zoom().shown().highKHz - panel.zoom().shown().lowKHz, afterPress);
        m_env->clock().advance(400);
        QVERIFY(panel.zoom().shown().highKHz - panel.zoom().shown().lowKHz < afterPress);
        // The release repeats the press with only its type changed, so it matches the held key and
        // ends the hold before the mouse is used again.
        ChartKeyEvent release = press;
        release.type = ChartKeyEvent::up;
        keys->zoomer().handle(release);

        // A double click returns to the whole range.
        QTest::mouseDClick(chart, Qt::LeftButton, {}, QPoint(x0, y));
        QCOMPARE(panel.zoom().zoom(), std::nullopt);
        QVERIFY(!defaultButton->isEnabled());
        // Returning to the whole range remembers the window that was left, so a step back is
        // available although nothing is zoomed.
        QVERIFY(panel.findChild<QToolButton*>("previousZoom")->isEnabled());
    }
};

// Supplies main() with the application object the widgets need. The moc include after it is
// required because the class with Q_OBJECT is defined in a source file, not a header.
QTEST_MAIN(TestCoordSpectrum)
#include "tst_coordspectrum.moc"
