// The scan page's chart painted whole (every layer, as a resize or a new
// scale draws it) at 1600×600 over a 470–700 MHz sweep of 10 000 or 100 000
// points (RMS, peak and peak hold, a threshold), in turns with its yardstick
// on the same image: the sweep's RMS and peak-hold points as two plain
// antialiased 1-pixel polylines. "x_baseline" is the ratio of the two
// medians; a pass of each in every iteration, so a busy neighbour slows both.

#include "GuiBenchMain.h"
#include "WidgetBaseline.h"
#include "coordination/scans/ScanChartGeometry.h"
#include "ui/frequency/scans/ScanChartPainter.h"

#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <cmath>
#include <vector>

namespace {

const QSize kSize(1600, 600);

ScanChartInput benchSweep(int points)
{
    ScanChartInput in;
    in.minMHz = 470;
    in.maxMHz = 700;
    in.result.state = QStringLiteral("Valid");
    in.result.startMHz = 470;
    in.result.incMHz = 230.0 / (points - 1);
    in.thresholdDBm = -85;
    for (int i = 0; i < points; ++i) {
        const double k = double(i) * 100000 / points; // the same shape at every density
        const double rms = -100.0 + 8.0 * std::sin(k / 37.0) + (i % 997 == 0 ? 50.0 : 0.0);
        const double peak = rms + 6.0 + 2.0 * std::sin(k / 11.0);
        in.result.rms.append(rms);
        in.result.peak.append(peak);
        in.peakHold.append(peak + 3.0);
    }
    return in;
}

/// The yardstick's lines: every RMS and peak-hold point where the chart puts it.
std::pair<QPolygonF, QPolygonF> plainLines(const ScanChartInput& in)
{
    const ScanChartGeometry g =
        ScanChartGeometry::of(kSize.width(), kSize.height(), 1, in.minMHz, in.maxMHz, in.refLevel);
    QPolygonF rms;
    QPolygonF hold;
    for (qsizetype i = 0; i < in.result.rms.size(); ++i) {
        const double x = g.x(in.result.startMHz + double(i) * in.result.incMHz);
        rms << QPointF(x, g.y(in.result.rms[i]));
        hold << QPointF(x, g.y(in.peakHold[i]));
    }
    return {rms, hold};
}

void BM_PaintAllAgainstPolylines(benchmark::State& state)
{
    const ScanChartInput in = benchSweep(int(state.range(0)));
    const auto [rms, hold] = plainLines(in);
    const ScanChartLook look = ScanChartLook::standard();
    QImage image(kSize, QImage::Format_ARGB32);
    const auto chart = [&] {
        image.fill(Qt::transparent);
        QPainter p(&image);
        ScanChartPainter::paintAll(p, QSizeF(kSize), in, look);
    };
    const auto plain = [&] {
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(0, 122, 255), 1));
        p.drawPolyline(rms);
        p.setPen(QPen(QColor(255, 59, 48), 1));
        p.drawPolyline(hold);
    };
    for (int i = 0; i < 3; ++i) {
        chart();
        plain();
    }
    std::vector<double> charts;
    std::vector<double> plains;
    for (auto _ : state) {
        charts.push_back(WidgetBaseline::seconds(chart));
        plains.push_back(WidgetBaseline::seconds(plain));
        state.SetIterationTime(charts.back());
    }
    const double c = WidgetBaseline::median(charts);
    const double b = WidgetBaseline::median(plains);
    state.counters["chart_ms"] = c * 1e3;
    state.counters["polylines_ms"] = b * 1e3;
    state.counters["x_baseline"] = b > 0 ? c / b : 0;
}
BENCHMARK(BM_PaintAllAgainstPolylines)
    ->Arg(10000)
    ->Arg(100000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return GuiBenchMain::run(argc, argv);
}
