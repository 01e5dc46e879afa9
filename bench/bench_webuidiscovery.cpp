// The text searches of the web-interface discovery on a minified one-line
// script of several megabytes, the form a station's bundled interface takes.

#include "zadezavu/store/WebUIDiscovery.h"

#include <QRegularExpression>

#include <benchmark/benchmark.h>
#include <chrono>

namespace {

/// One line: code with an API path, a scan word every 16 KB and a long
/// inline base64 image, which is one run of reference characters.
QString oneLineScript(qsizetype bytes)
{
    QString text;
    text.reserve(bytes + 64);
    int n = 0;
    while (text.size() < bytes) {
        text +=
            QStringLiteral(
                "function f%1(a,b){return fetch(\"/api/devices/\"+a,{method:\"PUT\"}).then(r=>r.json())};")
                .arg(n);
        if (++n % 160 == 0)
            text += QStringLiteral("var s={scanRange:[470,608],rbw:25};");
        if (n % 4000 == 0)
            text += QStringLiteral("img=\"data:image/png;base64,") + QString(64 * 1024, u'A') +
                    QStringLiteral("\";");
    }
    return text;
}

const QString& bigScript()
{
    static const QString text = oneLineScript(4 * 1024 * 1024);
    return text;
}

void BM_ScanPassagesFourMegabytes(benchmark::State& state)
{
    for (auto _ : state) {
        auto passages = WebUIDiscovery::scanPassages(bigScript());
        benchmark::DoNotOptimize(passages);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * bigScript().size() * 2);
}
BENCHMARK(BM_ScanPassagesFourMegabytes)->Unit(benchmark::kMillisecond);

void BM_ReferencesAndPathsFourMegabytes(benchmark::State& state)
{
    for (auto _ : state) {
        auto references = WebUIDiscovery::scriptReferences(bigScript());
        auto paths = WebUIDiscovery::apiPaths(bigScript());
        benchmark::DoNotOptimize(references);
        benchmark::DoNotOptimize(paths);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * bigScript().size() * 2);
}
BENCHMARK(BM_ReferencesAndPathsFourMegabytes)->Unit(benchmark::kMillisecond);

/// scanPassages against the bare pattern on the same 256 KB line, timed in
/// turns inside one run so a loaded machine slows both alike. "ratio" is
/// the search's time over the pattern's; the pattern backtracks at every
/// character, so the aim is well under 0.1.
void BM_ScanPassagesAgainstPattern(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    static const QString text = oneLineScript(256 * 1024);
    static const QRegularExpression pattern(WebUIDiscovery::scanPattern());
    Clock::duration ours{};
    Clock::duration bare{};
    for (auto _ : state) {
        auto start = Clock::now();
        {
            auto passages = WebUIDiscovery::scanPassages(text);
            benchmark::DoNotOptimize(passages);
        }
        ours += Clock::now() - start;
        start = Clock::now();
        {
            QStringList passages;
            auto it = pattern.globalMatch(text);
            while (it.hasNext() && passages.size() < WebUIDiscovery::kMaxScanSnippets)
                passages.append(it.next().captured());
            benchmark::DoNotOptimize(passages);
        }
        bare += Clock::now() - start;
    }
    const auto ms = [&](Clock::duration d) {
        return std::chrono::duration<double, std::milli>(d).count() / double(state.iterations());
    };
    state.counters["search_ms"] = ms(ours);
    state.counters["pattern_ms"] = ms(bare);
    state.counters["ratio"] = double(ours.count()) / double(bare.count());
}
BENCHMARK(BM_ScanPassagesAgainstPattern)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
