// An idle Axient page on screen beside one simulated AD4Q receiver whose
// four channels stream meters: the share of a core the process uses over a
// stretch of seconds (60 unless CVAIR_IDLE_SECONDS says otherwise), next to
// the same receiver connected and metered with no page on screen, measured
// first in the same run. "core" is CPU seconds per wall second; the page's
// own share is the difference of the two.
//   bash scripts/netless.sh build-app/bench/bench_ui_axientidle

#include "IdleBench.h"
#include "ScratchProfile.h"
#include "foundation/families/OtherSystems.h"
#include "foundation/families/SystemAccess.h"
#include "links/shure/axient/AXSimulator.h"
#include "links/shure/axient/AxientManager.h"
#include "platform/UserDefaults.h"
#include "ui/families/axient/AxientView.h"
#include "ui/kit/scale/UIScale.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <ctime>
#include <memory>

namespace {

const QString kHost = AXSimulator::kPrefix + QStringLiteral("1");

using IdleBench::cpuSeconds;
using IdleBench::spin;

double idleSeconds()
{
    return IdleBench::idleSeconds(60);
}

AxientManager& connectedManager()
{
    static AxientManager* manager = [] {
        AXSimulator::shared().setPortBase(0);
        UserDefaults::standard().set(AxientManager::kHostsKey, QVariantList{kHost});
        OtherSystems::shared().setEnabled(true, OtherSystemKind::axient);
        OtherSystems::shared().setAccess(SystemAccess::online, OtherSystemKind::axient);
        AxientManager& m = AxientManager::shared();
        m.start();
        QCoreApplication::sendPostedEvents();
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 20'000) {
            const std::optional<AXDevice> d = m.state(kHost);
            if (d && d->connected && !d->channels.isEmpty() && !d->channels.last().antennas.isEmpty())
                break;
            spin(50);
        }
        return &m;
    }();
    return *manager;
}

/// The share of a core used while the event loop runs for the idle stretch.
double coreShare()
{
    const double seconds = idleSeconds();
    const double cpu0 = cpuSeconds();
    QElapsedTimer wall;
    wall.start();
    spin(int(seconds * 1000));
    return (cpuSeconds() - cpu0) / (double(wall.nsecsElapsed()) * 1e-9);
}

double g_baseline = -1;

void BM_Baseline(benchmark::State& state)
{
    AxientManager& m = connectedManager();
    state.counters["connected"] = m.state(kHost) && m.state(kHost)->connected ? 1 : 0;
    for (auto _ : state) {
        g_baseline = coreShare();
        state.SetIterationTime(idleSeconds());
    }
    state.counters["core"] = g_baseline;
}
BENCHMARK(BM_Baseline)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

void BM_IdlePage(benchmark::State& state)
{
    AxientManager& m = connectedManager();
    auto screen = std::make_unique<AxientScreen>();
    screen->resize(UIScale::px(screen.get(), 1100), UIScale::px(screen.get(), 720));
    screen->show();
    spin(1000); // laid out, painted once, meters moving
    double share = 0;
    for (auto _ : state) {
        share = coreShare();
        state.SetIterationTime(idleSeconds());
    }
    state.counters["connected"] = m.state(kHost) && m.state(kHost)->connected ? 1 : 0;
    state.counters["core"] = share;
    if (g_baseline > 0)
        state.counters["x_baseline"] = share / g_baseline;
}
BENCHMARK(BM_IdlePage)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char** argv)
{
    const ScratchProfile profile;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    UIScaleController::shared().install();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
