// The mobile devices table of a station with 128 paired devices, offscreen:
// the first build of the page in a window's height and in one tall enough
// for every row, one device changing, one meter tick. Each reports
// "x_baseline", its time divided by that of a plain widget tree of the
// same size (128 rows of 20 labels), both the median of passes taken in
// turns in the same run, so figures of machines of different speed compare.
// A first build takes the page's first turn too: rows the view reaches
// after the first layout are made then.

#include "devices/MeterStore.h"
#include "ui/zadezavu/devices/DeviceTableRow.h"
#include "ui/zadezavu/devices/MobileDevicesView.h"
#include "zadezavu/records/ResourcePaths.h"
#include "zadezavu/store/StationRead.h"
#include "zadezavu/store/StationWritePath.h"
#include "zadezavu/store/StationWrites.h"
#include "zadezavu/store/ZadezavuStore.h"

#include "GuiBenchMain.h"
#include "WidgetBaseline.h"
#include "zadezavu/store/StationLookups.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>
#include <benchmark/benchmark.h>

namespace {

constexpr int kDevices = 128;

void fillStation(ZadezavuStore& store)
{
    JSONValue::Array devices;
    JSONValue::Array outputs;
    JSONValue::Array inputs;
    JSONValue::Array links;
    for (qint64 id = 0; id < kDevices; ++id) {
        const bool sek = id % 2;
        devices.append(JSONValue::object({{"mtUid", id},
                                          {"serial", QString::number(2000000 + id)},
                                          {"type", sek ? "SEK" : "SKM"},
                                          {"name", QStringLiteral("Device %1").arg(id)},
                                          {"state", "Connected"},
                                          {"rssi", -60 - id % 20},
                                          {"dominantAntenna", "a"},
                                          {"micLqi", 3},
                                          {"iemLqi", 4},
                                          {"battery", 80},
                                          {"connectedStateColor", "#00FF00"},
                                          {"micAudiolinkId", id},
                                          {"iemAudiolinkId", sek ? 200 + id : -1},
                                          {"micPreampGain", 12},
                                          {"micLowCutHz", 80},
                                          {"commandBehavior", "Disabled"},
                                          {"headphoneBalance", 0},
                                          {"headphoneVolume", -6}}));
        links.append(JSONValue::object({{"audiolinkId", id}, {"rfChannelId", 0}, {"modeId", 2}}));
        outputs.append(JSONValue::object({{"outputId", id}, {"micAudiolinkId", id}}));
        if (sek) {
            links.append(JSONValue::object({{"audiolinkId", 200 + id}, {"rfChannelId", 1}, {"modeId", 7}}));
            inputs.append(
                JSONValue::object({{"inputId", id}, {"iemAudiolinkId", 200 + id}, {"inputSource", "AoIp"}}));
        }
    }
    store.writes().path().ingest(QStringLiteral("/api/audio/links"), JSONValue(links));
    store.writes().path().ingest(QStringLiteral("/api/audio/outputs"), JSONValue(outputs));
    store.writes().path().ingest(QStringLiteral("/api/audio/inputs"), JSONValue(inputs));
    store.writes().path().ingest(QStringLiteral("/api/mts/paired/all"), JSONValue(devices));
}

JSONValue meterTick(int tick)
{
    JSONValue::Array peak;
    JSONValue::Array rms;
    for (int i = 0; i < kDevices; ++i) {
        peak.append(JSONValue(-6.0 - (i + tick) % 30));
        rms.append(JSONValue(-12.0 - (i + tick) % 30));
    }
    const JSONValue bank = JSONValue::object({{"peak", JSONValue(peak)}, {"rms", JSONValue(rms)}});
    return JSONValue::object({{"aoIpOut", bank}, {"aoIpIn", bank}});
}

/// A plain tree of the table's size: 128 rows of 20 labels in layouts.
void buildBaselineTree()
{
    QWidget page;
    auto* column = new QVBoxLayout(&page);
    for (int r = 0; r < kDevices; ++r) {
        auto* row = new QWidget(&page);
        auto* line = new QHBoxLayout(row);
        for (int c = 0; c < 20; ++c)
            line->addWidget(new QLabel(QStringLiteral("cell"), row));
        column->addWidget(row);
    }
    page.resize(1600, 4000);
    page.grab(QRect(0, 0, 1, 1));
}

WidgetBaseline::Turns newTurns()
{
    return WidgetBaseline::Turns(buildBaselineTree);
}

/// The page built at a height and drawn as after its first turn.
void firstBuild(benchmark::State& state, int height)
{
    ZadezavuStore store;
    fillStation(store);
    // The records are told once per turn: told now, not to the first page
    // built, which would make its rows twice.
    QCoreApplication::processEvents();
    qsizetype made = 0;
    const auto build = [&store, height, &made] {
        MobileDevicesView page(&store.writes());
        page.resize(1600, height);
        page.grab(QRect(0, 0, 1, 1));
        QCoreApplication::processEvents();
        page.grab(QRect(0, 0, 1, 1));
        made = page.findChildren<DeviceTableRow*>().size();
    };
    newTurns().firstBuilds(state, build);
    state.counters["rows_made"] = double(made);
}

/// A window's height: about 25 of the 128 rows in view.
void BM_FirstBuild(benchmark::State& state)
{
    firstBuild(state, 1000);
}
BENCHMARK(BM_FirstBuild)->Unit(benchmark::kMillisecond);

/// Every row in view: a page tall enough for all 128 with room to spare, as
/// rows grow with what they show (4600 px once held them, now 121).
void BM_FirstBuildAllInView(benchmark::State& state)
{
    firstBuild(state, 5600);
    if (state.counters["rows_made"] < kDevices)
        state.SkipWithError("not every row was in view");
}
BENCHMARK(BM_FirstBuildAllInView)->Unit(benchmark::kMillisecond);

void BM_OneDeviceChange(benchmark::State& state)
{
    ZadezavuStore store;
    fillStation(store);
    MobileDevicesView page(&store.writes());
    page.resize(1600, 4000);
    const QString path = QStringLiteral("/api/mts/paired/all/5");
    JSONValue::Object record = *StationLookups::device(store.read(), 5)->json.objectValue();
    int n = 0;
    const auto change = [&] {
        store.writes().path().ingest(path, JSONValue(record));
        QCoreApplication::processEvents(); // the change is told once per turn
    };
    WidgetBaseline::Turns turns = newTurns();
    for (auto _ : state) {
        turns.treeTurn(state);
        record.insert(QStringLiteral("name"), JSONValue(QStringLiteral("Renamed %1").arg(++n)));
        turns.measured(WidgetBaseline::seconds(change));
    }
    turns.report(state);
}
BENCHMARK(BM_OneDeviceChange)->Unit(benchmark::kMillisecond);

void BM_MeterTick(benchmark::State& state)
{
    ZadezavuStore store;
    fillStation(store);
    MobileDevicesView page(&store.writes());
    page.resize(1600, 4000);
    int tick = 0;
    JSONValue values;
    const auto apply = [&] {
        // As a station's metering message comes in.
        store.writes().path().ingest(ResourcePaths::kMetering, values);
        QCoreApplication::processEvents();
    };
    WidgetBaseline::Turns turns = newTurns();
    for (auto _ : state) {
        turns.treeTurn(state);
        values = meterTick(++tick);
        turns.measured(WidgetBaseline::seconds(apply));
    }
    turns.report(state);
}
BENCHMARK(BM_MeterTick)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    GuiBenchMain::keepFreedMemory();
    return GuiBenchMain::run(argc, argv);
}
