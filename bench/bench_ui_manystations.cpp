// Opening work that holds many stations or devices, in the main window as
// the application composes it, at 1200 × 800 offscreen: a session of 100,
// 400 and 2 000 offline base stations, a session of 100 and 1 000 base
// stations (not connected), and a setup file of 5 000, 20 000 and 100 000
// devices that all carry one serial, so that every device but the first
// takes a generated one. Each open is timed from the call until the window
// has taken in what it brought (three turns of the event loop); before it
// the work is made new again, untimed. The figure is its time (`ms`, the
// median of the rounds) against the smallest of its kind, measured first in
// the same run (`x_smallest`), beside twice the ratio of the counts
// (`x_bound`), the most it may be. Each round must end with `tabs` tabs
// listed, each with its sidebar row, the last one made on screen, the
// offline ones saved and the base stations recorded, or the case fails.
//   bash scripts/netless.sh build-app/bench/bench_ui_manystations

#include "GuiBenchMain.h"
#include "ScratchProfile.h"
#include "WidgetBaseline.h"
#include "app/compose/views/AppComposition.h"
#include "foundation/settings/AppSettings.h"
#include "platform/UserDefaults.h"
#include "records/session/SessionPrompts.h"
#include "records/session/SessionRecords.h"
#include "session/SessionManager.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/main/sidebar/Sidebar.h"
#include "ui/main/sidebar/SidebarStationRow.h"
#include "ui/main/window/MainWindow.h"
#include "ui/main/window/RootView.h"
#include "ui/main/window/StationView.h"
#include "zadezavu/offline/OfflineStation.h"
#include "zadezavu/stations/StationManager.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryDir>
#include <QTimer>
#include <memory>

namespace {

/// A turn of the event loop: what was posted before it has run.
void turn()
{
    QEventLoop loop;
    QTimer::singleShot(0, &loop, &QEventLoop::quit);
    loop.exec();
}

/// Where the profile goes: a folder in memory where the machine has one.
/// Made right after as many were removed (the work made new before each
/// open), station files cost on a file system without a journal, as ext4
/// can be set up, time in the count of files removed in the last seconds
/// each: the figures would be the file system's.
QString memoryFolder()
{
    const QFileInfo shm(QStringLiteral("/dev/shm"));
    return shm.isDir() && shm.isWritable() ? shm.filePath() : QString();
}

struct Rig
{
    ScratchProfile profile{memoryFolder()};
    QTemporaryDir files;
    std::unique_ptr<AppComposition> app;
    std::unique_ptr<MainWindow> window;
};

Rig& rig()
{
    static Rig* shared = [] {
        auto* r = new Rig;
        UserDefaults::standard().set(QStringLiteral("set.onboarded"), true);
        // The open's own work: no keyring asked about the stations' hosts.
        AppSettings::shared().setAutoConnect(false);
        SessionPrompts::install(
            {.alert = {}, .savePath = {}, .openPath = {}, .ask = [](const SessionPrompts::Question&) {
                 return SessionPrompts::Answer::discard;
             }});
        r->app = std::make_unique<AppComposition>();
        r->window = std::make_unique<MainWindow>(r->app->stations());
        r->window->resize(UIScale::px(r->window.get(), 1200), UIScale::px(r->window.get(), 800));
        r->window->show();
        r->window->rootView()->start();
        for (int i = 0; i < 20; ++i)
            turn();
        GuiBenchMain::atEnd([r] {
            r->window.reset();
            r->app.reset();
            delete r;
        });
        return r;
    }();
    return *shared;
}

QString writeFile(const QString& name, const QByteArray& bytes)
{
    const QString path = QDir(rig().files.path()).filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

QString offlineSession(int count)
{
    SessionDocument doc;
    doc.name = QStringLiteral("Offline %1").arg(count);
    doc.savedAt = QDateTime::currentDateTimeUtc();
    doc.user = QStringLiteral("Bench");
    const JSONValue station =
        OfflineStation::create(QStringLiteral("Stage"), QStringLiteral("green"), false, false)->toJSON();
    for (int i = 0; i < count; ++i)
        doc.offlineStations.append(station);
    return writeFile(doc.name + QStringLiteral(".cvair"), *doc.encoded());
}

QString baseSession(int count)
{
    SessionDocument doc;
    doc.name = QStringLiteral("Base %1").arg(count);
    doc.savedAt = QDateTime::currentDateTimeUtc();
    doc.user = QStringLiteral("Bench");
    for (int i = 0; i < count; ++i)
        doc.stations.append({QStringLiteral("10.77.%1.%2").arg(i / 200).arg(i % 200 + 1),
                             QStringLiteral("FOH %1").arg(i),
                             {}});
    return writeFile(doc.name + QStringLiteral(".cvair"), *doc.encoded());
}

QString setupFile(int devices)
{
    JSONValue::Array list;
    list.reserve(devices);
    for (int i = 0; i < devices; ++i)
        list.append(JSONValue::object({{"mtUid", i + 1},
                                       {"serial", "1234567890"},
                                       {"type", i % 2 ? "SKM" : "SEK"},
                                       {"name", QStringLiteral("Mic %1").arg(i + 1)}}));
    const JSONValue root = JSONValue::object({{"format", "TellarionSetup"},
                                              {"version", 1},
                                              {"app", "Corvaneth Air"},
                                              {"devices", JSONValue(std::move(list))}});
    return writeFile(QStringLiteral("Hall %1.zadezavu").arg(devices), *root.encodedBytes());
}

/// The station rows of the sidebar on screen.
int sidebarRows()
{
    StationView* view = rig().window->rootView()->stationView();
    return view ? int(view->sidebar()->findChildren<SidebarStationRow*>().size()) : 0;
}

/// Seconds of one open of the file, after new work.
double openOnce(const QString& path)
{
    StationManager& manager = rig().app->stations();
    SessionManager::shared().newSession(manager);
    for (int i = 0; i < 3; ++i)
        turn();
    return WidgetBaseline::seconds([&] {
        SessionManager::shared().open(path, manager);
        for (int i = 0; i < 3; ++i)
            turn();
    });
}

/// The median seconds of the smallest of each kind.
QHash<QString, double>& smallest()
{
    static QHash<QString, double> times;
    return times;
}

/// What the open left that it should not: the tabs listed, the last one
/// made on screen and the saved lists as the work's file has them; empty
/// when all holds.
QString wrongEnd(int tabs, int offlineTabs, int recorded)
{
    StationManager& manager = rig().app->stations();
    if (manager.listedStations().size() != tabs)
        return QStringLiteral("%1 tabs listed").arg(manager.listedStations().size());
    if (manager.active() != manager.stations().last())
        return QStringLiteral("the last tab made is not on screen");
    if (rig().window->rootView()->stationView()->store() != manager.active())
        return QStringLiteral("the page is not the active tab's");
    if (UserDefaults::standard().texts(StationTabs::kOfflineKey).size() != offlineTabs)
        return QStringLiteral("%1 offline tabs saved")
            .arg(UserDefaults::standard().texts(StationTabs::kOfflineKey).size());
    if (SessionManager::shared().openedStations().size() != recorded)
        return QStringLiteral("%1 stations recorded").arg(SessionManager::shared().openedStations().size());
    if (sidebarRows() != tabs)
        return QStringLiteral("%1 sidebar rows").arg(sidebarRows());
    return {};
}

struct Kind
{
    QString name;
    int smallest;
    int tabs;
    int offlineTabs;
    int recorded;
};

void measure(benchmark::State& state, const Kind& kind, const QString& path)
{
    const int count = int(state.range(0));
    std::vector<double> rounds;
    for (auto _ : state) {
        const double seconds = openOnce(path);
        state.SetIterationTime(seconds);
        rounds.push_back(seconds);
        if (const QString wrong = wrongEnd(kind.tabs, kind.offlineTabs, kind.recorded); !wrong.isEmpty()) {
            state.SkipWithError(qPrintable(wrong));
            return;
        }
    }
    const double median = WidgetBaseline::median(rounds);
    if (count == kind.smallest)
        smallest().insert(kind.name, median);
    state.counters["ms"] = median * 1000;
    state.counters["x_smallest"] = median / smallest().value(kind.name, median);
    state.counters["x_bound"] = 2.0 * count / kind.smallest;
    state.counters["tabs"] = kind.tabs;
}

void BM_OfflineStations(benchmark::State& state)
{
    const int count = int(state.range(0));
    measure(state, {QStringLiteral("offline"), 100, count, count, 0}, offlineSession(count));
}
BENCHMARK(BM_OfflineStations)
    ->Arg(100)
    ->Arg(400)
    ->Arg(2000)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_BaseStations(benchmark::State& state)
{
    const int count = int(state.range(0));
    measure(state, {QStringLiteral("base"), 100, count, 0, count}, baseSession(count));
}
BENCHMARK(BM_BaseStations)
    ->Arg(100)
    ->Arg(1000)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_SetupDevices(benchmark::State& state)
{
    const int count = int(state.range(0));
    measure(state, {QStringLiteral("setup"), 5000, 1, 1, 0}, setupFile(count));
}
BENCHMARK(BM_SetupDevices)
    ->Arg(5000)
    ->Arg(20000)
    ->Arg(100000)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    GuiBenchMain::keepFreedMemory();
    return GuiBenchMain::run(argc, argv);
}
