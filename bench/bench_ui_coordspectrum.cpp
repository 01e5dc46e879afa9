// The coordination chart at 1600×600 with a scan of 10 000 or 100 000 points
// (and carriers, products, exclusions and bands), next to the same points
// drawn with one plain QPainter::drawPolyline in the same run. Two cases: the
// chart's own repaint as a running scan brings a new sweep (the widget
// painted into an image, its unchanged layers kept), and the whole frame
// drawn from nothing (the static render: a resize or a new scale redraws
// every layer). The counters give both times per frame and their ratio.

#include "GuiBenchMain.h"
#include "ui/frequency/coordination/CoordSpectrumView.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>

namespace {

CoordSpectrumInput benchSpectrum(int points)
{
    CoordSpectrumInput in;
    in.range = {470000, 698000};
    in.thresholdDBm = -85;
    for (int i = 0; i < points; ++i) {
        const qint64 kHz = 470000 + qint64(i) * 228000 / points;
        const double k = double(i) * 100000 / points; // the same shape at every density
        in.points.append({kHz, -100.0 + 8.0 * std::sin(k / 37.0) + (i % 997 == 0 ? 50.0 : 0.0)});
    }
    for (int i = 0; i < 60; ++i)
        in.carriers.append({QString::number(i), QStringLiteral("Channel ") + QString::number(i),
                            480000 + i * 3500, 481000 + i * 3500, QColor(230, 115, 25),
                            QStringLiteral("d6000")});
    for (int i = 0; i < 5000; ++i)
        in.products.append({470000 + qint64(i) * 45, i % 2 ? 5 : 3, QString()});
    in.exclusions = {{500000, 508000, QStringLiteral("RF 1")}, {600000, 608000, QStringLiteral("RF 2")}};
    in.usable = {{470000, 608000}, {614000, 698000}};
    in.avoidTV = {38, 48};
    in.scanRange = KHzRange{470000, 698000};
    in.sweepKHz = 650000;
    return in;
}

const QSize kSize(1600, 600);

/// The baseline: the scan's points as one antialiased polyline.
QPolygonF plainLine(const CoordSpectrumInput& in)
{
    QPolygonF plain;
    plain.reserve(in.points.size());
    for (const ScanPoint& p : in.points)
        plain << QPointF(46 + double(p.kHz - 470000) / 228000.0 * 1546, 24 + (-20 - p.dBm) / 100.0 * 556);
    return plain;
}

/// Times `frame` against the plain polyline on the same image, each
/// iteration both, and sets the counters.
template<typename Frame>
void timeAgainstPolyline(benchmark::State& state, QImage& image, const QPolygonF& plain, Frame&& frame)
{
    using Clock = std::chrono::steady_clock;
    double redraw = 0;
    double polyline = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        frame();
        const auto t1 = Clock::now();
        {
            image.fill(Qt::transparent);
            QPainter p(&image);
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(QPen(QColor(0, 122, 255), 1));
            p.drawPolyline(plain);
        }
        const auto t2 = Clock::now();
        const double r = std::chrono::duration<double>(t1 - t0).count();
        redraw += r;
        polyline += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(r);
    }
    const double n = double(state.iterations());
    state.counters["redraw_ms"] = n ? redraw / n * 1000 : 0;
    state.counters["polyline_ms"] = n ? polyline / n * 1000 : 0;
    state.counters["ratio"] = polyline > 0 ? redraw / polyline : 0;
}

/// The chart widget repainted for each new sweep of a running scan: the
/// sweep moves on and a point changes, so the scan layer is drawn again and
/// the grid and carriers are copied as kept.
void BM_ScanRepaintAgainstPolyline(benchmark::State& state)
{
    CoordSpectrumInput in = benchSpectrum(int(state.range(0)));
    const QPolygonF plain = plainLine(in);
    QImage image(kSize, QImage::Format_ARGB32_Premultiplied);
    CoordSpectrumView view;
    view.resize(kSize);
    view.setInput(in);
    view.QWidget::render(&image); // the layers as a shown chart has them
    qint64 sweep = *in.sweepKHz;
    timeAgainstPolyline(state, image, plain, [&] {
        sweep = sweep >= 697000 ? 471000 : sweep + 1000;
        in.sweepKHz = sweep;
        in.points.last().dBm = in.points.last().dBm > -100 ? -101 : -99;
        image.fill(Qt::transparent);
        view.setInput(in);
        view.QWidget::render(&image);
    });
}
BENCHMARK(BM_ScanRepaintAgainstPolyline)
    ->Arg(10000)
    ->Arg(100000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

/// Every layer drawn from nothing into the image.
void BM_RedrawAgainstPolyline(benchmark::State& state)
{
    const CoordSpectrumInput in = benchSpectrum(int(state.range(0)));
    QImage image(kSize, QImage::Format_ARGB32_Premultiplied);
    QPalette palette;
    const CoordSpectrumStyle style{palette, QColor(0, 122, 255), QFont(), QFont(), 1.0};
    timeAgainstPolyline(state, image, plainLine(in), [&] {
        image.fill(Qt::transparent);
        QPainter p(&image);
        CoordSpectrumView::render(p, QSizeF(kSize), in, style);
    });
}
BENCHMARK(BM_RedrawAgainstPolyline)->Arg(10000)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return GuiBenchMain::run(argc, argv);
}
