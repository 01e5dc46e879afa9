// A station's event stream as the store takes it in: state events of one
// device (battery, signal) with ten views listening, the way a busy tab sees
// them. The target is 50 000 events a second on one core; the counter
// "x_target" is the measured rate divided by it.

#include "zadezavu/store/MirrorChanges.h"
#include "zadezavu/store/StationChanges.h"
#include "zadezavu/store/StationLookups.h"
#include "zadezavu/store/StationRead.h"
#include "zadezavu/store/StationWritePath.h"
#include "zadezavu/store/StationWrites.h"
#include "zadezavu/store/ZadezavuStore.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace {

constexpr double kTargetPerSecond = 50'000;
const QString kPaired = QStringLiteral("/api/mts/paired/all");

JSONValue deviceState(qint64 id, int i)
{
    return JSONValue::object({{"mtUid", id},
                              {"serial", QString::number(1200000 + id)},
                              {"type", "SKM"},
                              {"state", "Online"},
                              {"rfChannelId", 0},
                              {"micAudiolinkId", id},
                              {"batteryFillLevel", 40 + i % 60},
                              {"rssi", -40.5 - i % 30},
                              {"micLqi", 100 - i % 7}});
}

void BM_IngestWithTenViews(benchmark::State& state)
{
    ZadezavuStore store;
    JSONValue::Array devices;
    for (qint64 id = 0; id < 32; ++id)
        devices.append(deviceState(id, 0));
    store.writes().path().ingest(kPaired, JSONValue(devices));
    QCoreApplication::processEvents();

    // Ten views: each reads what it shows when told, half on every event,
    // half once per turn for their kind.
    qint64 reads = 0;
    const StationRead& read = store.read();
    for (int view = 0; view < 5; ++view) {
        StationChanges::hear(read, StationFact::Resources, &store, [&read, &reads, view] {
            reads += StationLookups::device(read, view).has_value();
        });
        QObject::connect(read.changesOf(kPaired), &ResourceKindSignal::changed, &store,
                         [&read, &reads] { reads += read.devices().size(); });
    }

    // The events are made beforehand: the stream's parsing is measured elsewhere.
    QList<JSONValue> events;
    for (int i = 0; i < 1000; ++i)
        events.append(deviceState(i % 32, i + 1));
    const QString path = kPaired + QStringLiteral("/");
    QStringList paths;
    for (int i = 0; i < 32; ++i)
        paths.append(path + QString::number(i));

    qint64 count = 0;
    for (auto _ : state) {
        for (qsizetype i = 0; i < events.size(); ++i)
            store.writes().path().ingest(paths.at(i % 32), events.at(i));
        QCoreApplication::processEvents(); // the turn ends: one change per kind
        count += events.size();
    }
    benchmark::DoNotOptimize(reads);
    state.counters["events_per_s"] = benchmark::Counter(double(count), benchmark::Counter::kIsRate);
    state.counters["x_target"] =
        benchmark::Counter(double(count) / kTargetPerSecond, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_IngestWithTenViews)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
