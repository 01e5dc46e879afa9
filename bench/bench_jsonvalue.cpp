// Parsing and writing a base-station snapshot of about 1 MB: the size of a
// large station's mirror as it arrives at connect and goes into a setup file.

#include "foundation/data/JSONValue.h"

#include <QJsonDocument>

#include <benchmark/benchmark.h>
#include <chrono>

namespace {

JSONValue device(int i)
{
    const QString serial = QString::number(1200000 + i);
    return JSONValue::object({
        {"mtUid", i},
        {"serial", serial},
        {"name", QStringLiteral("Vocal %1 / Lead").arg(i)},
        {"type", i % 3 == 0 ? "SEK" : "SKM"},
        {"state", "Online"},
        {"rfChannelId", i % 2},
        {"micAudiolinkId", i % 5 == 0 ? -1 : i},
        {"iemAudiolinkId", -1},
        {"batteryFillLevel", 40 + i % 60},
        {"batteryRuntime", 65535},
        {"rssi", -40.5 - i % 30},
        {"micLqi", 100},
        {"iemLqi", 97.25},
        {"ledColor", "Green"},
        {"muted", i % 7 == 0},
        {"gain", JSONValue::object({{"value", 12}, {"min", -6}, {"max", 42}, {"step", 3}})},
        {"lowCut", JSONValue::array({"Off", "60 Hz", "80 Hz", "100 Hz", "120 Hz"})},
        {"firmware", JSONValue::object({{"version", "1.2.3"}, {"build", 4711}, {"notes", nullptr}})},
    });
}

JSONValue snapshot()
{
    JSONValue::Array devices;
    JSONValue::Array channels;
    for (int i = 0; i < 2500; ++i)
        devices.append(device(i));
    for (int i = 0; i < 2; ++i)
        channels.append(JSONValue::object({{"rfChannelId", i},
                                           {"frequency", 470200 + i * 8000},
                                           {"bandwidthMode", 8000},
                                           {"rfState", "On"},
                                           {"txPower", 50}}));
    return JSONValue::object({{"devices", devices}, {"channels", channels}, {"name", "Stage A"}});
}

const JSONValue& sample()
{
    static const JSONValue value = snapshot();
    return value;
}

const QByteArray& sampleBytes()
{
    static const QByteArray bytes = *sample().encodedBytes();
    return bytes;
}

void BM_ParseSnapshot(benchmark::State& state)
{
    const QByteArray& bytes = sampleBytes();
    for (auto _ : state) {
        auto value = JSONValue::parse(bytes);
        benchmark::DoNotOptimize(value);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes.size());
}
BENCHMARK(BM_ParseSnapshot)->Unit(benchmark::kMillisecond);

/// JSONValue::parse against QJsonDocument::fromJson on the same bytes, timed
/// in turns inside one run (who goes first alternates), so a loaded machine
/// slows both alike. "ratio" is JSONValue's time over Qt's; the aim is at
/// most 1.5.
void BM_ParseAgainstQt(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    const QByteArray& bytes = sampleBytes();
    Clock::duration ours{};
    Clock::duration qt{};
    bool oursFirst = true;
    const auto timeOurs = [&] {
        const auto start = Clock::now();
        {
            auto value = JSONValue::parse(bytes);
            benchmark::DoNotOptimize(value);
        }
        ours += Clock::now() - start;
    };
    const auto timeQt = [&] {
        const auto start = Clock::now();
        {
            auto document = QJsonDocument::fromJson(bytes);
            benchmark::DoNotOptimize(document);
        }
        qt += Clock::now() - start;
    };
    for (auto _ : state) {
        if (oursFirst) {
            timeOurs();
            timeQt();
        } else {
            timeQt();
            timeOurs();
        }
        oursFirst = !oursFirst;
    }
    const auto ms = [&](Clock::duration d) {
        return std::chrono::duration<double, std::milli>(d).count() / double(state.iterations());
    };
    state.counters["jsonvalue_ms"] = ms(ours);
    state.counters["qt_ms"] = ms(qt);
    state.counters["ratio"] = double(ours.count()) / double(qt.count());
    state.counters["bytes"] = double(bytes.size());
}
BENCHMARK(BM_ParseAgainstQt)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_WriteSnapshotCompact(benchmark::State& state)
{
    const JSONValue& value = sample();
    for (auto _ : state) {
        auto bytes = value.encodedBytes();
        benchmark::DoNotOptimize(bytes);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * sampleBytes().size());
}
BENCHMARK(BM_WriteSnapshotCompact)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
