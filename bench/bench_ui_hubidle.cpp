// The hub's All devices page on screen and idle while simulated Shure
// devices are connected: the share of a core the process uses over a
// stretch of seconds (30 unless CVAIR_IDLE_SECONDS says otherwise), and how
// often the page repaints (passes in which anything of the window painted)
// and how many widgets it paints a second. The baseline, measured first in
// the same run, is the same page with none connected (its placeholder);
// each case adds its simulators to the same process, so "chargers" is 20
// SBRC chargers and "mixed" 20 AD4Q receivers and 20 ULX-D receivers more
// beside them. A simulated charger charges its batteries for about two
// minutes after it starts (a visible change every 2 s and the pulse of a
// charging bay); the stretch here begins after that.
//   bash scripts/netless.sh build-app/bench/bench_ui_hubidle

#include "IdleBench.h"
#include "ScratchProfile.h"
#include "app/compose/views/AppComposition.h"
#include "foundation/families/OtherSystems.h"
#include "foundation/families/SystemAccess.h"
#include "links/shure/axient/AXSimulator.h"
#include "links/shure/axient/AxientManager.h"
#include "links/shure/sbc/SBCManager.h"
#include "links/shure/sbc/SBCSimulator.h"
#include "links/shure/ulxd/ULXDManager.h"
#include "links/shure/ulxd/ULXSimulator.h"
#include "platform/UserDefaults.h"
#include "ui/hub/AllDevicesView.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/shell/ShellSlots.h"
#include "zadezavu/stations/StationManager.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QHash>
#include <QTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <ctime>
#include <memory>

namespace {

constexpr int kEach = 20;

using IdleBench::cpuSeconds;
using IdleBench::spin;

double idleSeconds()
{
    return IdleBench::idleSeconds(30);
}

/// Counts what the window paints: every widget's paint, and the passes
/// (a window's update request followed by at least one paint).
class PaintCounter final : public QObject
{
public:
    explicit PaintCounter(QWidget* window)
        : m_window(window)
    {
        qApp->installEventFilter(this);
    }
    ~PaintCounter() override
    {
        qApp->removeEventFilter(this);
        if (m_byClass)
            for (auto it = m_byClass->cbegin(); it != m_byClass->cend(); ++it)
                std::fprintf(stderr, "paints %s %lld\n", it.key().constData(), it.value());
    }
    qint64 passes = 0;
    qint64 paints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::UpdateRequest && watched == m_window) {
            m_pending = true;
        } else if (event->type() == QEvent::Paint && watched->isWidgetType() &&
                   static_cast<QWidget*>(watched)->window() == m_window) {
            ++paints;
            if (m_byClass)
                ++(*m_byClass)[QByteArray(watched->metaObject()->className())];
            if (m_pending)
                ++passes;
            m_pending = false;
        }
        return false;
    }

private:
    QWidget* m_window;
    bool m_pending = false;
    /// With CVAIR_PAINT_CLASSES set, the paints of each widget class, told at the end.
    std::unique_ptr<QHash<QByteArray, qint64>> m_byClass = qEnvironmentVariableIsSet("CVAIR_PAINT_CLASSES")
                                                               ? std::make_unique<QHash<QByteArray, qint64>>()
                                                               : nullptr;
};

struct Rig
{
    std::unique_ptr<AppComposition> app = std::make_unique<AppComposition>();
    std::unique_ptr<QWidget> window;
    AllDevicesView* page = nullptr;
};

Rig& rig()
{
    static Rig* shared = [] {
        auto* r = new Rig;
        r->window = std::make_unique<QWidget>();
        UIScaleController::shared().addRoot(r->window.get());
        r->page = new AllDevicesView(ShellContext{r->app->stations(), nullptr}, r->window.get());
        r->window->resize(UIScale::px(r->window.get(), 1200), UIScale::px(r->window.get(), 800));
        r->page->resize(r->window->size());
        r->window->show();
        spin(1000);
        return r;
    }();
    return *shared;
}

QStringList simulatorHosts(const QString& prefix)
{
    QStringList hosts;
    for (int n = 1; n <= kEach; ++n)
        hosts.append(prefix + QString::number(n));
    return hosts;
}

template<typename Manager>
void startFamily(Manager& manager, OtherSystemKind kind, const QString& hostsKey, const QString& prefix)
{
    UserDefaults::standard().set(hostsKey, QVariant(simulatorHosts(prefix)));
    manager.reloadFromDefaults();
    OtherSystems::shared().setEnabled(true, kind);
    OtherSystems::shared().setAccess(SystemAccess::online, kind);
}

/// Waits until every record of the list says connected (at most 60 s).
template<typename Connected> int waitConnected(Connected connected)
{
    QElapsedTimer waited;
    waited.start();
    while (connected() < kEach && waited.elapsed() < 60'000)
        spin(100);
    return connected();
}

struct Figures
{
    double core = 0;
    double passesPerSecond = 0;
    double paintsPerSecond = 0;
};

Figures measure()
{
    PaintCounter counter(rig().window.get());
    const double seconds = idleSeconds();
    const double cpu0 = cpuSeconds();
    QElapsedTimer wall;
    wall.start();
    spin(int(seconds * 1000));
    const double elapsed = double(wall.nsecsElapsed()) * 1e-9;
    return {(cpuSeconds() - cpu0) / elapsed, double(counter.passes) / elapsed,
            double(counter.paints) / elapsed};
}

double g_baseline = -1;

void report(benchmark::State& state, const Figures& f)
{
    state.counters["core"] = f.core;
    state.counters["repaints_per_s"] = f.passesPerSecond;
    state.counters["widget_paints_per_s"] = f.paintsPerSecond;
    if (g_baseline > 0)
        state.counters["x_none"] = f.core / g_baseline;
}

void BM_None(benchmark::State& state)
{
    (void)rig();
    Figures f;
    for (auto _ : state) {
        f = measure();
        state.SetIterationTime(idleSeconds());
    }
    g_baseline = f.core;
    report(state, f);
}
BENCHMARK(BM_None)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

void BM_Chargers(benchmark::State& state)
{
    (void)rig();
    SBCSimulator::shared().setPortBase(0);
    SBCManager& sbc = SBCManager::shared();
    startFamily(sbc, OtherSystemKind::sbc, SBCManager::kHostsKey, SBCSimulator::kPrefix);
    const int connected = waitConnected([&sbc] {
        return int(std::ranges::count_if(sbc.chargers(), [](const SBCCharger& c) { return c.connected; }));
    });
    // The batteries reach their target (2 s a percent from 35 % at most).
    spin(140'000);
    Figures f;
    for (auto _ : state) {
        f = measure();
        state.SetIterationTime(idleSeconds());
    }
    state.counters["connected"] = connected;
    report(state, f);
}
BENCHMARK(BM_Chargers)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

void BM_Mixed(benchmark::State& state)
{
    (void)rig();
    AXSimulator::shared().setPortBase(0);
    ULXSimulator::shared().setPortBase(0);
    AxientManager& ax = AxientManager::shared();
    ULXDManager& ulx = ULXDManager::shared();
    startFamily(ax, OtherSystemKind::axient, AxientManager::kHostsKey, AXSimulator::kPrefix);
    startFamily(ulx, OtherSystemKind::ulxd, ULXDManager::kHostsKey, ULXSimulator::kPrefix);
    const auto count = [](const auto& manager) {
        int n = 0;
        for (const auto& d : manager.devices())
            n += d.connected ? 1 : 0;
        return n;
    };
    const int axConnected = waitConnected([&] { return count(ax); });
    const int ulxConnected = waitConnected([&] { return count(ulx); });
    spin(5000); // meters streaming
    Figures f;
    for (auto _ : state) {
        f = measure();
        state.SetIterationTime(idleSeconds());
    }
    state.counters["connected"] = axConnected + ulxConnected;
    report(state, f);
}
BENCHMARK(BM_Mixed)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char** argv)
{
    const ScratchProfile profile;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
