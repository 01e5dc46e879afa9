// Scan library point lists: four analyser scans of 230 000 points each
// (470–700 MHz at 1 kHz, offset from each other) merged onto one grid, as
// the coordination screen does at every source change. And the import of
// another tool's scan file: a 6 MB CSV of 300 000 rows (frequency, RMS and
// peak), against reading its text once, which any importer pays. And the
// analysis of a scan of 500 000 points, against sorting it once.

#include "coordination/scans/ScanFileParser.h"
#include "coordination/scans/ScanFileText.h"
#include "coordination/scans/ScanLibrary.h"
#include "coordination/scans/SpectrumAnalysis.h"

#include <QBuffer>
#include <benchmark/benchmark.h>
#include <chrono>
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

QByteArray scanFileBytes()
{
    std::mt19937_64 rng(20261219);
    std::uniform_real_distribution<double> level(-100.0, -60.0);
    QByteArray bytes("# exported scan\nFrequency (MHz),RMS (dBm),Peak (dBm)\n");
    for (qint64 i = 0; i < 300000; ++i) {
        const double rms = level(rng);
        bytes += QByteArray::number(double(470000 + i) / 1000.0, 'f', 3) + ',' +
                 QByteArray::number(rms, 'f', 1) + ',' + QByteArray::number(rms + 3.0, 'f', 1) + '\n';
    }
    return bytes;
}

template<class F> double secondsOf(F&& f)
{
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_ImportScanFile(benchmark::State& state)
{
    QByteArray bytes = scanFileBytes();
    QBuffer device(&bytes);
    device.open(QIODevice::ReadOnly);
    const auto readOnce = [&device, &bytes] {
        ScanFileText text(device, bytes.size());
        qsizetype characters = 0;
        (void)text.pass([&characters](QStringView piece) {
            characters += piece.size();
            return true;
        });
        benchmark::DoNotOptimize(characters);
    };
    constexpr int kFloorRounds = 10;
    double floor = 0;
    for (int i = 0; i < kFloorRounds; ++i)
        floor += secondsOf(readOnce) / kFloorRounds;
    double seconds = 0;
    qint64 rounds = 0;
    for (auto _ : state) {
        seconds += secondsOf([&] {
            ScanFileText text(device, bytes.size());
            auto parsed = ScanFileParser::parse(text.passes(), QStringLiteral("scan.csv"));
            benchmark::DoNotOptimize(parsed);
        });
        ++rounds;
    }
    state.SetBytesProcessed(qint64(bytes.size()) * qint64(state.iterations()));
    state.counters["x_read"] = rounds && floor > 0 ? seconds / double(rounds) / floor : 0;
}
BENCHMARK(BM_ImportScanFile)->Unit(benchmark::kMillisecond);

/// 500 000 points of 470–720 MHz every 500 Hz (whole kHz, so pairs share a
/// frequency) with 200 signals above −85 dBm, and 100 carriers; against
/// sorting a copy of the points by frequency once, the floor of any lookup
/// by bisection.
void BM_AnalyzeHalfMillion(benchmark::State& state)
{
    std::mt19937_64 rng(20261220);
    std::normal_distribution<double> noise(-100.0, 3.0);
    QList<ScanPoint> points;
    points.reserve(500000);
    for (qint64 i = 0; i < 500000; ++i) {
        const qint64 kHz = 470000 + i / 2;
        const bool signal = (kHz / 100) % 12 == 0 && (kHz / 1200) % 10 < 9;
        points.append(ScanPoint{kHz, signal ? -60.0 + noise(rng) / 10 : noise(rng)});
    }
    QList<ForeignCarrier> carriers;
    for (qint64 c = 0; c < 100; ++c)
        carriers.append(
            ForeignCarrier{QString::number(c), OtherSystemKind::psm1000, {}, 470000 + c * 2400, true});
    const auto sortOnce = [&points] {
        std::vector<ScanPoint> copy(points.cbegin(), points.cend());
        std::stable_sort(copy.begin(), copy.end(),
                         [](const ScanPoint& a, const ScanPoint& b) { return a.kHz < b.kHz; });
        benchmark::DoNotOptimize(copy);
    };
    constexpr int kFloorRounds = 5;
    double floor = 0;
    for (int i = 0; i < kFloorRounds; ++i)
        floor += secondsOf(sortOnce) / kFloorRounds;
    double seconds = 0;
    qint64 rounds = 0;
    qsizetype found = 0;
    for (auto _ : state) {
        seconds += secondsOf([&] {
            const ScanAnalysis a = SpectrumAnalysis::analyze(points, -85, carriers);
            found = a.signalList.size();
            benchmark::DoNotOptimize(a);
        });
        ++rounds;
    }
    state.counters["signals"] = double(found);
    state.counters["x_sort"] = rounds && floor > 0 ? seconds / double(rounds) / floor : 0;
}
BENCHMARK(BM_AnalyzeHalfMillion)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
