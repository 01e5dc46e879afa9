// A MIC change chain recomputed as on every pointer movement of a drag, on a
// large station (100 devices, 64 outputs): the routing look-ups built from
// the records, then the chain with its moves and replacements. The counter
// "ms" is one recomputation in milliseconds; it must stay well under 2.

#include "zadezavu/rules/RoutingRecords.h"
#include "zadezavu/shell/audioio/rows/MICChain.h"

#include <benchmark/benchmark.h>
#include <chrono>

namespace {

/// 100 devices on 4 RF channels: the first 48 with MIC links on outputs
/// 0…47 (every fourth also on output 48 + its index / 4), the rest without.
RoutingRecords chainStation()
{
    RoutingRecords r;
    for (qint64 id = 0; id < 48; ++id)
        r.links.append(
            AudioLink{id, JSONValue::object({{"audiolinkId", id}, {"modeId", 2}, {"rfChannelId", id % 4}})});
    for (qint64 id = 0; id < 100; ++id) {
        JSONValue::Object d{{"mtUid", JSONValue(id)},
                            {"type", JSONValue("SKM")},
                            {"name", JSONValue(QStringLiteral("Mic %1").arg(id))},
                            {"rfChannelId", JSONValue(id % 4)},
                            {"micAudiolinkId", JSONValue(id < 48 ? id : -1)}};
        r.devices.append(MobileDevice{id, JSONValue(d)});
    }
    for (qint64 id = 0; id < 64; ++id) {
        qint64 link = id < 48 ? id : (id - 48) * 4;
        r.outputs.append(AudioPort{id, JSONValue::object({{"outputId", id}, {"micAudiolinkId", link}})});
    }
    return r;
}

void BM_ChainUpdate(benchmark::State& state)
{
    const RoutingRecords records = chainStation();
    double seconds = 0;
    qint64 rounds = 0;
    qint64 rows = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const MICRoutingState now = MICRoutingState::make(records, std::nullopt, 4);
        benchmark::DoNotOptimize(MICChain::update(now, 10, 2, rows));
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ++rounds;
        rows = (rows + 7) % 90; // drags of every length
    }
    state.counters["ms"] = rounds ? seconds / double(rounds) * 1000.0 : 0;
}
BENCHMARK(BM_ChainUpdate)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
