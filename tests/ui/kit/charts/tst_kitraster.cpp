// The kit's raster pieces: the same pixels, byte for byte, as the plain
// QPainter call they stand for (under no clip, a rectangle, a rounded
// canvas and the two together, the rectangle's edges on device pixel
// edges or inside pixels, at device scales, with and without
// antialiasing, in both 32-bit formats), and a large picture drawn through
// them without waiting on Qt's shared fill threads, where the plain calls
// wait.

#include "support/FillThreads.h"
#include "ui/kit/charts/KitRaster.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>
#include <QTest>
#include <cmath>

namespace {

// The clips under which plain and kit drawing are compared. The test table carries them as int and
// casts them back.
enum class Clip : quint8 { none, rect, canvas, canvasAndPlot, canvasAndPlotOffPixels };

// In logical units; paintedImage() multiplies it by the scale, so at 1.5 the image has 1200 × 750
// pixels.
const QSize kSize(800, 500);

QPainterPath canvasPath()
{
    QPainterPath canvas;
    // Inset by half a unit, so that an outline one unit wide, centred on the edge, ends exactly at
    // the picture's border.
    canvas.addRoundedRect(QRectF(0.5, 0.5, kSize.width() - 1, kSize.height() - 1), 6, 6);
    return canvas;
}

void applyClip(QPainter& p, Clip clip)
{
    // Spans 56 to 790 across and 10 to 472 down. These edges fall on whole device pixels at each
    // scale tested: at 1.5 they are 84, 1185, 15 and 708.
    const QRectF plot(56, 10, kSize.width() - 66, kSize.height() - 38);
    switch (clip) {
    case Clip::none: break;
    case Clip::rect: p.setClipRect(plot); break;
    case Clip::canvas: p.setClipPath(canvasPath()); break;
    case Clip::canvasAndPlot:
        // The path has to come first: setClipPath() replaces the clip by default, and the
        // rectangle is then intersected with it.
        p.setClipPath(canvasPath());
        p.setClipRect(plot, Qt::IntersectClip);
        break;
    case Clip::canvasAndPlotOffPixels:
        // One rectangle, but the engine keeps it as antialiased spans, its
        // edge rows and columns partly covered, and rasterizes a band's
        // clip over it with antialiasing.
        p.setClipPath(canvasPath());
        // An inset of 0.3 puts no edge on a device pixel at 1, 1.5 or 2: the left edge lands at
        // 56.3, 84.45 and 112.6.
        p.setClipRect(plot.adjusted(0.3, 0.3, -0.3, -0.3), Qt::IntersectClip);
        break;
    }
}

/// Tall and wide rectangles at fractional places, some past the picture,
/// one far beyond it.
QList<std::pair<QRectF, QColor>> someRects(QRandomGenerator& rng)
{
    QList<std::pair<QRectF, QColor>> rects;
    for (int k = 0; k < 24; ++k) {
        // Alpha runs from 20 to 249, never opaque, so a pixel painted twice or left out at a seam
        // between bands shows up as a different colour.
        const QColor color(rng.bounded(256), rng.bounded(256), rng.bounded(256), 20 + rng.bounded(230));
        // Every third rectangle starts on a whole unit, the others in between, so both sharp and
        // partly covered top edges occur.
        const double top = k % 3 == 0 ? std::floor(rng.bounded(40.0)) : rng.bounded(40.0);
        if (k % 3 == 1)
            rects.append(
                {QRectF(rng.bounded(300.0), top, 35 + rng.bounded(700.0), 35 + rng.bounded(480.0)), color});
        else
            rects.append(
                {QRectF(rng.bounded(790.0), top, 0.25 + rng.bounded(30.0), 100 + rng.bounded(450.0)), color});
    }
    // Reaches from -1,000,000 to 1,000,100.3 across and to 1,000,000 down, so it covers the whole
    // picture. It checks that coordinates this large come out as in the plain call.
    rects.append({QRectF(-1e6, -1e6, 2e6 + 100.3, 2e6), QColor(0, 0, 255, 40)});
    return rects;
}

/// A sweep as a chart draws it: each column's lowest and highest point,
/// tall spikes, runs of one column and repeated points.
QPolygonF someLine(QRandomGenerator& rng, double step)
{
    QPolygonF line;
    // The step sets the density: with 1.5 the columns are 0.3 to 1.8 units apart, with 20 up to
    // 20.3.
    for (double x = 40; x < kSize.width() - 20; x += 0.3 + rng.bounded(step)) {
        const double low = 250 + 150 * std::sin(x / 37) + rng.bounded(60.0);
        // Y grows downwards, so the smaller value is the higher point. About one column in ten may
        // spike by up to 300 units, the rest by up to 30.
        const double high = low - rng.bounded(rng.bounded(10) == 0 ? 300.0 : 30.0);
        // The two draws are independent: a column may run up, run down, or have both its points at
        // the same height.
        line << QPointF(x + rng.bounded(1.0), rng.bounded(2) ? low : high)
             << QPointF(x + rng.bounded(1.0), rng.bounded(2) ? high : low);
        // A repeated point makes a segment of no length, which the kit must treat as the plain
        // call does.
        if (rng.bounded(20) == 0)
            line << line.last();
    }
    return line;
}

// Everything but the draw call is the same for both pictures, so a difference can come from
// nothing else.
QImage paintedImage(QImage::Format format, double scale, Clip clip, bool antialiased,
                    const std::function<void(QPainter&)>& draw)
{
    QImage image((QSizeF(kSize) * scale).toSize(), format);
    // Set before the painter begins, so that clips and shapes are given in logical units at each
    // scale.
    image.setDevicePixelRatio(scale);
    // Opaque and slightly off white, so that the white canvas fill still stands out from it.
    image.fill(QColor(250, 250, 245));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, antialiased);
    applyClip(p, clip);
    draw(p);
    return image;
}

} // namespace

class TestKitRaster : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void drawsThePixelsOfThePlainCall_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<int>("clipKind");
        QTest::addColumn<double>("scale");
        QTest::addColumn<bool>("antialiased");
        QTest::addColumn<double>("penWidth");
        const QList<std::pair<const char*, Clip>> clips{
            {"no clip", Clip::none},
            {"rectangle", Clip::rect},
            {"canvas", Clip::canvas},
            {"canvas and plot", Clip::canvasAndPlot},
            {"canvas and plot off the pixels", Clip::canvasAndPlotOffPixels}};
        // Five clips, three scales and seven rows each make 105 rows. Each name holds all the
        // values, as in "line, canvas, x1.5, pen 1", so the names stay distinct.
        for (const auto& [clipName, clip] : clips) {
            for (const double scale : {1.0, 1.5, 2.0}) {
                const auto row = [&](const char* what, bool aa, double pen) {
                    QTest::addRow("%s, %s, x%g%s, pen %g", what, clipName, scale, aa ? "" : ", aliased", pen)
                        << QString::fromLatin1(what) << int(clip) << scale << aa << pen;
                };
                row("fills", true, 1);
                row("fills", false, 1);
                row("line", true, 1 / scale); // one device pixel
                row("line", true, 0);         // cosmetic
                row("line", true, 1.5);       // wider than a pixel at every scale
                row("line", false, 1);
                row("canvas", true, 1);
            }
        }
    }

    void drawsThePixelsOfThePlainCall()
    {
        QFETCH(QString, what);
        QFETCH(int, clipKind);
        const auto clip = Clip(clipKind);
        QFETCH(double, scale);
        QFETCH(bool, antialiased);
        QFETCH(double, penWidth);
        for (const QImage::Format format : {QImage::Format_ARGB32, QImage::Format_ARGB32_Premultiplied}) {
            for (int seed = 1; seed <= 4; ++seed) {
                // A fixed seed draws the same shapes on each run, so a failure can be repeated:
                // seed 2 at scale 1.5 gives 15838 + 15 = 15853.
                QRandomGenerator rng(quint32(seed * 7919 + int(scale * 10)));
                const QList<std::pair<QRectF, QColor>> rects = someRects(rng);
                // Odd seeds give a crowded line, even ones a sparse line with long segments. It
                // draws from the same generator after the rectangles, so changing their number
                // changes the line too.
                const QPolygonF line = someLine(rng, seed % 2 ? 1.5 : 20.0);
                const QPainterPath canvas = canvasPath();
                const auto pen = [&](QPainter& p) {
                    // The alpha is 90, 140, 190 and 240 for the four seeds, translucent
                    // throughout, so that overlapping paint is visible here as well.
                    p.setPen(QPen(QColor(255, 45, 85, 40 + 50 * seed), penWidth));
                };
                const auto plain = [&](QPainter& p) {
                    if (what == u"fills") {
                        for (const auto& [r, color] : rects)
                            p.fillRect(r, color);
                    } else if (what == u"line") {
                        pen(p);
                        p.drawPolyline(line);
                    } else {
                        p.fillPath(canvas, Qt::white);
                        pen(p);
                        p.drawPath(canvas);
                    }
                };
                const auto kit = [&](QPainter& p) {
                    if (what == u"fills") {
                        for (const auto& [r, color] : rects)
                            KitRaster::fillRect(p, r, color);
                    } else if (what == u"line") {
                        pen(p);
                        KitRaster::drawPolyline(p, line);
                    } else {
                        KitRaster::inBands(p, canvas.boundingRect(), 3,
                                           [&] { p.fillPath(canvas, Qt::white); });
                        pen(p);
                        // The outline reaches half the pen's width beyond the path, 0.5 units
                        // here, so the banded area is widened; with the bare bounds the outer half
                        // of the stroke could be cut off.
                        KitRaster::inBands(
                            p, canvas.boundingRect().adjusted(-2, -2, 2, 2), 4, [&] { p.drawPath(canvas); },
                            40);
                    }
                };
                const QImage expected = paintedImage(format, scale, clip, antialiased, plain);
                const QImage actual = paintedImage(format, scale, clip, antialiased, kit);
                if (actual != expected) {
                    // Counted only after a mismatch, to tell a stray pixel from a picture that is
                    // wrong throughout.
                    int differing = 0;
                    for (int y = 0; y < actual.height(); ++y)
                        for (int x = 0; x < actual.width(); ++x)
                            differing += actual.pixel(x, y) != expected.pixel(x, y);
                    QFAIL(qPrintable(QStringLiteral("format %1, seed %2: %3 pixels differ")
                                         .arg(int(format))
                                         .arg(seed)
                                         .arg(differing)));
                }
            }
        }
    }

    void aLargePictureWaitsOnNoFillThread()
    {
        QImage image(1600, 600, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        QPolygonF line;
        // Each column's lowest and highest point, as a chart thins a long sweep.
        for (int i = 0; i < 3000; ++i)
            line << QPointF(20 + i / 2 + 0.5 * (i % 2), 300 + 120 * std::sin(i / 80.0) + (i % 2 ? 40 : -40));
        const QRectF tall(100.3, 10, 0.5, 560);
        const QColor ink(120, 120, 120, 51);
        // The plain call is the control: if it does not wait here, the absence of waiting below
        // would prove nothing, so the test is skipped.
        if (!FillThreads::waitsOnThem([&] { p.fillRect(tall, ink); }, 1000))
            QSKIP("the raster engine hands nothing to its fill threads here");
        p.setPen(QPen(QColor(0, 122, 255), 1));
        // The same control for the line: it must be heavy enough to make the plain call wait.
        QVERIFY(FillThreads::waitsOnThem([&] { p.drawPolyline(line); }, 1000));

        // All the kit's calls run in one measurement, so a wait in any one of them fails the test.
        QVERIFY(!FillThreads::waitsOnThem([&] {
            KitRaster::fillRect(p, tall, ink);
            KitRaster::fillRect(p, QRectF(300.5, 10, 40.25, 560), ink);
            KitRaster::drawPolyline(p, line);
            const QPainterPath canvas = [] {
                QPainterPath path;
                path.addRoundedRect(QRectF(0.5, 0.5, 1599, 599), 6, 6);
                return path;
            }();
            KitRaster::inBands(p, canvas.boundingRect(), 3, [&] { p.fillPath(canvas, Qt::white); });
            KitRaster::inBands(
                p, canvas.boundingRect().adjusted(-1, -1, 1, 1), 4, [&] { p.drawPath(canvas); }, 40);
        }));
    }
};

QTEST_MAIN(TestKitRaster)
#include "tst_kitraster.moc"
