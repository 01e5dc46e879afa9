// Scan library point lists: four analyser scans of 230 000 points each
// (470–700 MHz at 1 kHz, offset from each other) merged onto one grid, as
// the coordination screen does at every source change.

#include "coordination/scans/ScanLibrary.h"

#include <benchmark/benchmark.h>
#include <random>

namespace {

QList<QList<ScanPoint>> fourScans()
{
    std::mt19937_64 rng(20261217);
    std::normal_distribution<double> noise(-100.0, 4.0);
    QList<QList<ScanPoint>> lists;
    for (int s = 0; s < 4; ++s) {
        QList<ScanPoint> points;
        points.reserve(230000);
        for (qint64 i = 0; i < 230000; ++i)
            points.append(ScanPoint{470000 + s * 250 + i, noise(rng)});
        lists.append(std::move(points));
    }
    return lists;
}

void BM_MergeFourScans(benchmark::State& state)
{
    const QList<QList<ScanPoint>> lists = fourScans();
    for (auto _ : state) {
        QList<ScanPoint> merged = ScanLibrary::merged(lists);
        benchmark::DoNotOptimize(merged);
    }
}
BENCHMARK(BM_MergeFourScans)->Unit(benchmark::kMillisecond);

void BM_NormalizeOneScan(benchmark::State& state)
{
    const QList<ScanPoint> points = fourScans().first();
    for (auto _ : state) {
        QList<ScanPoint> clean = ScanLibrary::normalized(points);
        benchmark::DoNotOptimize(clean);
    }
}
BENCHMARK(BM_NormalizeOneScan)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
