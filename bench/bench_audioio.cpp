// The audio I/O matrix's per-redraw work on a large station: the routing
// maps built once over the records, then one cell description for every
// device row and channel column (100 devices, 64 outputs, 32 inputs). The
// counter "x_frame" is the time of one rebuild divided by a 60 Hz frame;
// below 1 it fits in a frame. "x_floor" divides it by the least any rebuild
// costs, one bare cell per device and column, measured in the same run.

#include "zadezavu/rules/RoutingRecords.h"
#include "zadezavu/shell/audioio/RoutingMaps.h"
#include "zadezavu/shell/audioio/matrix/MatrixCell.h"

#include <benchmark/benchmark.h>
#include <chrono>

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;

RoutingRecords largeStation()
{
    RoutingRecords r;
    for (qint64 rf = 0; rf < 4; ++rf)
        r.rfChannels.append(RFChannel{rf, JSONValue::object({{"rfChannelId", rf}, {"rfState", "RfActive"}})});
    // 64 MIC links and 16 stereo IEM links, spread over the RF channels.
    for (qint64 id = 0; id < 80; ++id)
        r.links.append(AudioLink{
            id,
            JSONValue::object({{"audiolinkId", id}, {"modeId", id < 64 ? 2 : 6}, {"rfChannelId", id % 4}})});
    for (qint64 id = 0; id < 100; ++id) {
        JSONValue::Object d{{"mtUid", JSONValue(id)},
                            {"serial", JSONValue(QString::number(1000000 + id))},
                            {"type", JSONValue(id % 2 ? "SEK" : "SKM")},
                            {"rfChannelId", JSONValue(id % 4)},
                            {"micAudiolinkId", JSONValue(id < 64 ? id : -1)},
                            {"iemAudiolinkId", JSONValue(id % 2 ? 64 + (id / 2) % 16 : -1)}};
        r.devices.append(MobileDevice{id, JSONValue(d)});
    }
    for (qint64 id = 0; id < 64; ++id)
        r.outputs.append(AudioPort{id, JSONValue::object({{"outputId", id}, {"micAudiolinkId", id}})});
    for (qint64 id = 0; id < 32; ++id)
        r.inputs.append(AudioPort{
            id,
            JSONValue::object({{"inputId", id}, {"iemAudiolinkId", 64 + id / 2}, {"inputSource", "AoIp"}})});
    return r;
}

/// One description per cell, as a row owner makes them from the maps.
qsizetype describeMatrix(const RoutingRecords& records, const RoutingMaps& maps)
{
    qsizetype made = 0;
    const QString mic = QStringLiteral("micAudiolinkId");
    const QString iem = QStringLiteral("iemAudiolinkId");
    for (const MobileDevice& device : records.devices) {
        const std::optional<qint64> own = RoutingRecords::linkRef(device.json, mic);
        const std::optional<qint64> ear = RoutingRecords::linkRef(device.json, iem);
        const qint64 free = maps.freeSlots(device.rfChannel().value_or(0), own);
        QList<MatrixCellSpec> row;
        row.reserve(records.outputs.size());
        for (const AudioPort& output : records.outputs) {
            MatrixCellSpec& cell = row.emplace_back();
            cell.col = output.id;
            const auto carried = maps.outputLink.constFind(output.id);
            const bool mine = own && carried != maps.outputLink.cend() && *carried == *own;
            cell.style = mine ? MatrixCell::Style::dot : MatrixCell::Style::empty;
            cell.dim = carried != maps.outputLink.cend() && !mine;
            if (!mine && free < 1)
                cell.blocked = QStringLiteral("No room");
        }
        made += row.size();
        if (device.type() != u"SEK")
            continue;
        QList<MatrixCellSpec> ears;
        ears.reserve(records.inputs.size());
        const QList<qint64> inputs = ear ? maps.linkInputs.value(*ear) : QList<qint64>{};
        for (const AudioPort& input : records.inputs) {
            MatrixCellSpec& cell = ears.emplace_back();
            cell.col = input.id;
            const qsizetype at = inputs.indexOf(input.id);
            cell.style = at >= 0 ? MatrixCell::Style::dot
                                 : (maps.inputLink.contains(input.id) ? MatrixCell::Style::faintDot
                                                                      : MatrixCell::Style::empty);
            if (inputs.size() == 2 && at >= 0)
                cell.bar = at == 0 ? MatrixCell::BarSide::right : MatrixCell::BarSide::left;
        }
        made += ears.size();
    }
    return made;
}

/// The floor: every cell made, none looked at.
qsizetype bareMatrix(const RoutingRecords& records)
{
    qsizetype made = 0;
    for (const MobileDevice& device : records.devices) {
        QList<MatrixCellSpec> row;
        row.reserve(records.outputs.size());
        for (const AudioPort& output : records.outputs)
            row.emplace_back().col = output.id;
        made += row.size();
        if (device.id % 2)
            made += records.inputs.size();
    }
    return made;
}

double floorSeconds(const RoutingRecords& records)
{
    constexpr int kRounds = 500;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kRounds; ++i)
        benchmark::DoNotOptimize(bareMatrix(records));
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / kRounds;
}

void BM_MatrixRebuild(benchmark::State& state)
{
    const RoutingRecords records = largeStation();
    const double floor = floorSeconds(records);
    double seconds = 0;
    qint64 rounds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const RoutingMaps maps = RoutingMaps::build(records);
        benchmark::DoNotOptimize(describeMatrix(records, maps));
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ++rounds;
    }
    state.counters["x_frame"] = rounds ? seconds / double(rounds) / kFrameSeconds : 0;
    state.counters["x_floor"] = rounds && floor > 0 ? seconds / double(rounds) / floor : 0;
}
BENCHMARK(BM_MatrixRebuild)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
