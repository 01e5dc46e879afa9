// The common-settings panel for 200 selected devices, offscreen: its first
// build, and one device changing (the shared values worked out again). Each
// reports "x_baseline", its time divided by that of a plain widget tree of
// the panel's size (20 rows of three labels) built in the same run, so
// figures of machines of different speed compare. Both sides are the median
// of single passes taken in turns, a tree between two panel passes, after
// untimed warm passes of each: the tree timed once, on first use, as the
// fastest of five builds, came out 0.8 ms in one run and 1.4 ms in the next
// (fonts and caches still filling), and the same panel read 1.6× or 3.0×.

#include "ui/zadezavu/bulk/CommonSettingsPanel.h"
#include "zadezavu/store/StationRead.h"
#include "zadezavu/store/StationWritePath.h"
#include "zadezavu/store/StationWrites.h"
#include "zadezavu/store/ZadezavuStore.h"

#include "GuiBenchMain.h"
#include "WidgetBaseline.h"
#include "zadezavu/store/StationLookups.h"

#include <QApplication>
#include <QColor>
#include <QGridLayout>
#include <QLabel>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>

namespace {

constexpr int kDevices = 200;

QList<qint64> fillStation(ZadezavuStore& store)
{
    JSONValue::Array devices;
    JSONValue::Array links;
    QList<qint64> ids;
    for (qint64 id = 0; id < kDevices; ++id) {
        const bool sek = id % 3 != 0;
        JSONValue::Object device{{"mtUid", JSONValue(id)},
                                 {"serial", JSONValue(QString::number(3000000 + id))},
                                 {"type", JSONValue(sek ? "SEK" : "SKM")},
                                 {"name", JSONValue(QStringLiteral("Device %1").arg(id))},
                                 {"rfChannelId", JSONValue(id % 2)},
                                 {"connectedStateColor", JSONValue(id % 5 ? "#00FF00" : "#00ff00")},
                                 {"micAudiolinkId", JSONValue(id)},
                                 {"micPreampGain", JSONValue(id % 4 ? 12 : 10)},
                                 {"micLowCutHz", JSONValue(sek ? 20 : 60)},
                                 {"micTestToneEnabled", JSONValue(false)},
                                 {"micTestToneLevel", JSONValue(-20)},
                                 {"commandBehavior", JSONValue("Disabled")},
                                 {"sleep", JSONValue(false)}};
        if (sek) {
            device.insert("micLineSelection", JSONValue("Auto"));
            device.insert("cableEmulation", JSONValue("Off"));
            device.insert("headphoneVolume", JSONValue(-6 - id % 7));
            device.insert("headphoneVolumeMin", JSONValue(-100));
            device.insert("headphoneVolumeMax", JSONValue(27.5));
            device.insert("headphoneVolumeLimit", JSONValue(6));
            device.insert("headphoneBalance", JSONValue(0));
            device.insert("headphoneMonoBalanced", JSONValue(false));
            device.insert("iemAudiolinkId", JSONValue(300 + id));
            links.append(
                JSONValue::object({{"audiolinkId", 300 + id}, {"rfChannelId", id % 2}, {"modeId", 7}}));
        }
        devices.append(JSONValue(device));
        links.append(JSONValue::object({{"audiolinkId", id}, {"rfChannelId", id % 2}, {"modeId", 3}}));
        ids.append(id);
    }
    store.writes().path().ingest(QStringLiteral("/api/audio/links"), JSONValue(links));
    store.writes().path().ingest(QStringLiteral("/api/mts/paired/all"), JSONValue(devices));
    return ids;
}

/// A plain tree of the panel's size: 20 rows of three labels in a grid.
void buildBaselineTree()
{
    QWidget page;
    auto* grid = new QGridLayout(&page);
    for (int r = 0; r < 20; ++r)
        for (int c = 0; c < 3; ++c)
            grid->addWidget(new QLabel(QStringLiteral("cell"), &page), r, c);
    page.resize(600, 900);
    page.grab(QRect(0, 0, 1, 1));
}

WidgetBaseline::Turns newTurns()
{
    return WidgetBaseline::Turns(buildBaselineTree);
}

void BM_PanelFirstBuild(benchmark::State& state)
{
    ZadezavuStore store;
    const QList<qint64> ids = fillStation(store);
    const auto build = [&store, &ids] {
        CommonSettingsPanel panel(&store.writes(), ids, QStringLiteral("Stage"), QColor(), std::nullopt);
        panel.resize(600, 900);
        panel.grab(QRect(0, 0, 1, 1));
    };
    newTurns().firstBuilds(state, build);
}
BENCHMARK(BM_PanelFirstBuild)->Unit(benchmark::kMillisecond);

void BM_PanelOneDeviceChange(benchmark::State& state)
{
    ZadezavuStore store;
    const QList<qint64> ids = fillStation(store);
    CommonSettingsPanel panel(&store.writes(), ids, QStringLiteral("Stage"), QColor(), std::nullopt);
    panel.resize(600, 900);
    const QString path = QStringLiteral("/api/mts/paired/all/5");
    JSONValue::Object record = *StationLookups::device(store.read(), 5)->json.objectValue();
    int n = 0;
    const auto change = [&] {
        record.insert(QStringLiteral("micPreampGain"), JSONValue(++n % 30));
        store.writes().path().ingest(path, JSONValue(record));
        QCoreApplication::processEvents(); // the change is told once per turn
    };
    WidgetBaseline::Turns turns = newTurns();
    turns.warm(change);
    for (auto _ : state) {
        turns.treeTurn(state);
        turns.measured(WidgetBaseline::seconds(change));
    }
    turns.report(state);
}
BENCHMARK(BM_PanelOneDeviceChange)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    GuiBenchMain::keepFreedMemory();
    return GuiBenchMain::run(argc, argv);
}
