// The Shure simulators hosted by the application while clients outside it
// flood them, as a careless show-control script on the same machine would.
// The Axient Digital, ULX-D and charger managers are connected to one
// simulated device each (the application's own links), and each case is
// measured against the same rig idle, in the same run:
//  - BM_GuiGap: the longest the GUI thread was kept from turning while
//    four clients flood (100 000 × GET 0 ALL to the AD4Q, 160 000 flashes
//    to it, 50 000 × GET 0 ALL to the ULXD4Q, 20 000 storage-mode toggles
//    to the charger, each reading what it gets on a thread of its own);
//  - BM_AskDuringFlood: the longest a client asking GET MODEL every 100 ms
//    waits for the answer while another floods the same AD4Q with
//    GET 0 ALL;
//  - BM_FlashStorm: the time per flash of a storm of flashes in one write
//    (until every "ON" arrived), for two sizes, and the resident memory it
//    left behind.
//   scripts/netless.sh build-app/bench/bench_shuresimflood

#include "FloodClient.h"
#include "ScratchProfile.h"
#include "foundation/families/OtherSystems.h"
#include "links/shure/axient/AXSimulator.h"
#include "links/shure/axient/AxientManager.h"
#include "links/shure/sbc/SBCManager.h"
#include "links/shure/sbc/SBCSimulator.h"
#include "links/shure/ulxd/ULXDManager.h"
#include "links/shure/ulxd/ULXSimulator.h"
#include "platform/GuiStallProbe.h"
#include "platform/UserDefaults.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <fstream>
#include <unistd.h>

namespace {

const QString kAxient = AXSimulator::kPrefix + u'1';
const QString kULXD = ULXSimulator::kPrefix + u'1';
const QString kCharger = SBCSimulator::kPrefix + u'1';
constexpr int kMeasureMs = 5000;

void spin(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

/// The longest the GUI thread's event loop was kept from turning over a
/// stretch, in milliseconds.
double longestGapMs(int ms)
{
    GuiStallProbe probe;
    spin(ms);
    return double(probe.longestGapMs());
}

qint64 residentBytes()
{
    std::ifstream statm("/proc/self/statm");
    qint64 pages = 0;
    qint64 resident = 0;
    statm >> pages >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

/// The three managers connected to their simulated devices, once.
bool connectedRig()
{
    static const bool connected = [] {
        AXSimulator::shared().setPortBase(0);
        ULXSimulator::shared().setPortBase(0);
        SBCSimulator::shared().setPortBase(0);
        UserDefaults::standard().set(AxientManager::kHostsKey, QVariantList{kAxient});
        UserDefaults::standard().set(ULXDManager::kHostsKey, QVariantList{kULXD});
        UserDefaults::standard().set(SBCManager::kHostsKey, QVariantList{kCharger});
        for (const OtherSystemKind kind :
             {OtherSystemKind::axient, OtherSystemKind::ulxd, OtherSystemKind::sbc}) {
            OtherSystems::shared().setEnabled(true, kind);
            OtherSystems::shared().setAccess(SystemAccess::online, kind);
        }
        (void)AxientManager::shared();
        (void)ULXDManager::shared();
        (void)SBCManager::shared();
        QCoreApplication::sendPostedEvents();
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 20'000) {
            if (AxientManager::shared().state(kAxient).value_or(AXDevice{}).connected &&
                ULXDManager::shared().state(kULXD).value_or(ULXDevice{}).connected &&
                SBCManager::shared().state(kCharger).value_or(SBCCharger{}).connected)
                return true;
            spin(50);
        }
        return false;
    }();
    return connected;
}

bool stillConnected()
{
    return AxientManager::shared().state(kAxient).value_or(AXDevice{}).connected &&
           ULXDManager::shared().state(kULXD).value_or(ULXDevice{}).connected &&
           SBCManager::shared().state(kCharger).value_or(SBCCharger{}).connected;
}

void BM_GuiGap(benchmark::State& state)
{
    const bool rig = connectedRig();
    double idle = 0;
    double flooded = 0;
    bool stayed = false;
    qint64 answered = 0;
    for (auto _ : state) {
        idle = longestGapMs(kMeasureMs);
        FloodClient asks(AXSimulator::shared().portOf(kAxient).value_or(0));
        FloodClient flashes(AXSimulator::shared().portOf(kAxient).value_or(0));
        FloodClient ulxd(ULXSimulator::shared().portOf(kULXD).value_or(0));
        FloodClient toggles(SBCSimulator::shared().portOf(kCharger).value_or(0));
        asks.flood(QByteArray("< GET 0 ALL >").repeated(100'000));
        flashes.flood(QByteArray("< SET FLASH ON >").repeated(160'000));
        ulxd.flood(QByteArray("< GET 0 ALL >").repeated(50'000));
        toggles.flood(QByteArray("< SET STORAGE_MODE TOGGLE >").repeated(20'000));
        flooded = longestGapMs(kMeasureMs);
        stayed = stillConnected();
        answered = asks.bytes() + flashes.bytes() + ulxd.bytes() + toggles.bytes();
    }
    state.counters["connected"] = rig && stayed ? 1 : 0;
    state.counters["gap_idle_ms"] = idle;
    state.counters["gap_ms"] = flooded;
    state.counters["x_idle"] = idle > 0 ? flooded / idle : 0;
    state.counters["answered_MB"] = double(answered) / 1e6;
}
BENCHMARK(BM_GuiGap)->Iterations(1)->Unit(benchmark::kSecond);

void BM_AskDuringFlood(benchmark::State& state)
{
    connectedRig();
    const quint16 port = AXSimulator::shared().portOf(kAxient).value_or(0);
    const auto longestAnswer = [port] {
        FloodClient asker(port);
        double longest = 0;
        for (int i = 0; i < 20; ++i) {
            longest = std::max(longest, asker.askMs("< GET MODEL >"));
            spin(100);
        }
        return longest;
    };
    double idle = 0;
    double flooded = 0;
    for (auto _ : state) {
        idle = longestAnswer();
        FloodClient flood(port);
        flood.flood(QByteArray("< GET 0 ALL >").repeated(100'000));
        spin(200);
        flooded = longestAnswer();
    }
    state.counters["answer_idle_ms"] = idle;
    state.counters["answer_ms"] = flooded;
    state.counters["x_idle"] = idle > 0 ? flooded / idle : 0;
}
BENCHMARK(BM_AskDuringFlood)->Iterations(1)->Unit(benchmark::kSecond);

double g_usPerFlash = 0;

void BM_FlashStorm(benchmark::State& state)
{
    connectedRig();
    const int flashes = int(state.range(0));
    // A receiver of its own, fresh for each size.
    const QString host = AXSimulator::kPrefix + QString::number(10 + flashes / 1000);
    double us = 0;
    qint64 grown = 0;
    for (auto _ : state) {
        const quint16 port = AXSimulator::shared().ensure(host).value_or(0);
        const qint64 before = residentBytes();
        {
            FloodClient flasher(port);
            QElapsedTimer took;
            took.start();
            flasher.flood(QByteArray("< SET FLASH ON >").repeated(flashes));
            while (flasher.messages() < flashes && took.elapsed() < 120'000)
                spin(5);
            us = double(took.nsecsElapsed()) / 1e3 / flashes;
            // The "OFF"s have gone out too.
            spin(int(AXSimulator::kFlashMs) + 1000);
        }
        spin(200);
        grown = residentBytes() - before;
        AXSimulator::shared().stop(host);
    }
    state.counters["us_per_flash"] = us;
    state.counters["rss_growth_MB"] = double(grown) / 1e6;
    if (g_usPerFlash > 0)
        state.counters["x_per_flash_of_half"] = us / g_usPerFlash;
    g_usPerFlash = us;
}
BENCHMARK(BM_FlashStorm)->Arg(80'000)->Arg(160'000)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char** argv)
{
    const ScratchProfile profile;
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
