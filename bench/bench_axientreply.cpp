// Reading a burst of an Axient Digital receiver's messages into its record:
// what a second of four metering channels with a few replies delivers
// (samples, meter keys, channel and slot replies). The baseline in the same
// run is the parse alone (PSMParse::message over the same lines), so
// "x_parse" tells what applying the values costs on top of reading them.

#include "links/shure/axient/AXParse.h"
#include "links/shure/common/PSMParse.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

const QStringList& axBurst()
{
    static const QStringList lines = [] {
        QStringList out;
        for (int i = 0; i < 400; ++i) {
            const int c = 1 + i % 4;
            switch (i % 8) {
            case 0: out.append(QStringLiteral(" REP %1 CHAN_NAME {Vocal %2      } ").arg(c).arg(i)); break;
            case 1: out.append(QStringLiteral(" REP %1 RSSI 2 0%2 ").arg(c).arg(60 + i % 30)); break;
            case 2: out.append(QStringLiteral(" REP %1 SLOT_TX_DEVICE_ID 1 {Vox} ").arg(c)); break;
            case 3: out.append(QStringLiteral(" REP %1 TX_BATT_MINS 0%2 ").arg(c).arg(400 - i % 50)); break;
            default:
                out.append(QStringLiteral(" SAMPLE %1 ALL 005 031 %2 090 BB 31 062 31 058 ")
                               .arg(c)
                               .arg(90 + i % 9, 3, 10, QChar(u'0')));
            }
        }
        return out;
    }();
    return lines;
}

double axParseSeconds()
{
    constexpr int kRounds = 200;
    const auto start = std::chrono::steady_clock::now();
    for (int r = 0; r < kRounds; ++r) {
        for (const QString& line : axBurst())
            benchmark::DoNotOptimize(PSMParse::message(line));
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / kRounds;
}

void BM_AxientHandleBurst(benchmark::State& state)
{
    const double floor = axParseSeconds();
    const QDateTime now = QDateTime::currentDateTimeUtc();
    AXDevice rx(QStringLiteral("10.0.0.5"), 4);
    double seconds = 0;
    qint64 rounds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(AXParse::read(axBurst(), rx, now));
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ++rounds;
    }
    state.counters["lines"] = double(axBurst().size());
    state.counters["x_parse"] = rounds && floor > 0 ? seconds / double(rounds) / floor : 0;
}
BENCHMARK(BM_AxientHandleBurst)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
