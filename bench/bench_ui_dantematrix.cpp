// The Dante subscription matrix of 60 devices, each sending 32 channels and
// receiving 32 (every third one subscribed across devices): the model built
// as the routing tab builds it when its inputs change, and one paint of a
// full 1200 × 800 viewport of it. "x_floor" divides one build by the least
// any build costs, one pass that copies every channel into the columns and
// rows; "x_lines" divides one paint by painting only the viewport's grid
// lines; both baselines are measured in the same run. The floor is a fifth
// of a millisecond, so a single preemption of a loaded machine moves it:
// both sides of x_floor are the median of many single passes, the floor's
// half before and half after the builds, each half after an untimed pass,
// so that it runs as warm as the builds do.

#include "GuiBenchMain.h"
#include "WidgetBaseline.h"
#include "links/dante/network/DanteMatrixModel.h"
#include "ui/families/network/DanteMatrixGrid.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <vector>

namespace {

struct BenchNetwork
{
    QList<DanteDevice> devices;
    QMap<QString, DanteRouting> routing;
};

BenchNetwork benchNetwork()
{
    BenchNetwork net;
    for (int d = 0; d < 60; ++d) {
        DanteDevice device;
        device.id = QStringLiteral("Device-%1").arg(d, 2, 10, QLatin1Char('0'));
        net.devices.append(device);
        DanteRouting routing;
        for (int n = 1; n <= 32; ++n)
            routing.tx.append({n, QStringLiteral("Out %1").arg(n), std::nullopt});
        for (int n = 1; n <= 32; ++n) {
            DanteRxChannel rx;
            rx.number = n;
            rx.name = QStringLiteral("In %1").arg(n);
            if (n % 3 == 0) {
                rx.txChannel = QStringLiteral("Out %1").arg(n);
                rx.txDevice = QStringLiteral("Device-%1").arg((d + 7) % 60, 2, 10, QLatin1Char('0'));
                rx.rxStatus = 0x0101;
                rx.subscriptionStatus = 9;
            }
            routing.rx.append(rx);
        }
        net.routing.insert(device.id, routing);
    }
    return net;
}

/// The floor: every channel copied into a column or a row, nothing matched.
qsizetype bareBuild(const BenchNetwork& net)
{
    QList<DanteMatrixColumn> columns;
    QList<DanteMatrixRow> rows;
    for (const DanteDevice& device : net.devices) {
        const DanteRouting& routing = net.routing[device.id];
        for (const DanteTxChannel& tx : routing.tx)
            columns.append(DanteMatrixColumn{device.id, tx, 0});
        for (const DanteRxChannel& rx : routing.rx)
            rows.append(DanteMatrixRow{device.id, rx, 0, false});
    }
    return columns.size() + rows.size();
}

using WidgetBaseline::median;

/// Single floor passes appended to `passes`, after one untimed one.
void timeFloor(const BenchNetwork& net, std::vector<double>& passes)
{
    constexpr int kPasses = 40;
    benchmark::DoNotOptimize(bareBuild(net));
    for (int i = 0; i < kPasses; ++i) {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(bareBuild(net));
        passes.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}

void BM_DanteMatrixBuild(benchmark::State& state)
{
    const BenchNetwork net = benchNetwork();
    std::vector<double> floor;
    timeFloor(net, floor);
    std::vector<double> builds;
    builds.reserve(std::size_t(state.max_iterations));
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(DanteMatrixModel::build(net.devices, net.routing, {}, {}, {}, {}, false));
        builds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    timeFloor(net, floor);
    const double floorMedian = median(floor);
    state.counters["floor_us"] = floorMedian * 1e6;
    state.counters["x_floor"] = floorMedian > 0 ? median(builds) / floorMedian : 0;
}
BENCHMARK(BM_DanteMatrixBuild)->Unit(benchmark::kMicrosecond);

constexpr int kViewWidth = 1200;
constexpr int kViewHeight = 800;

/// The baseline: the grid lines of a viewport of cells, one path, one stroke.
double linesSeconds()
{
    constexpr int kRounds = 50;
    QImage image(kViewWidth, kViewHeight, QImage::Format_ARGB32_Premultiplied);
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kRounds; ++i) {
        QPainter p(&image);
        p.fillRect(image.rect(), Qt::white);
        QPainterPath lines;
        for (double x = 0; x <= kViewWidth; x += DanteMatrixGrid::kCell) {
            lines.moveTo(x, 0);
            lines.lineTo(x, kViewHeight);
        }
        for (double y = 0; y <= kViewHeight; y += DanteMatrixGrid::kCell) {
            lines.moveTo(0, y);
            lines.lineTo(kViewWidth, y);
        }
        p.setPen(QPen(Qt::gray, 0.5));
        p.drawPath(lines);
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / kRounds;
}

void BM_DanteMatrixPaint(benchmark::State& state)
{
    const BenchNetwork net = benchNetwork();
    const DanteMatrixModel model = DanteMatrixModel::build(net.devices, net.routing, {}, {}, {}, {}, false);
    DanteMatrixGrid grid;
    grid.setModel(&model);
    grid.resize(kViewWidth, kViewHeight);
    // Scrolled into the middle, where the marks are.
    grid.horizontalScrollBar()->setValue(grid.horizontalScrollBar()->maximum() / 2);
    grid.verticalScrollBar()->setValue(grid.verticalScrollBar()->maximum() / 2);
    grid.hoverAt(QPointF(600, 400));
    QImage image(grid.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    const double lines = linesSeconds();
    double seconds = 0;
    qint64 rounds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        grid.viewport()->render(&image);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ++rounds;
    }
    state.counters["x_lines"] = rounds && lines > 0 ? seconds / double(rounds) / lines : 0;
}
BENCHMARK(BM_DanteMatrixPaint)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // The floor's lists grow by appending: with the allocator's own
    // thresholds each pass could hand their memory back and fault it in again.
    GuiBenchMain::keepFreedMemory();
    return GuiBenchMain::run(argc, argv);
}
