// The PSM 1000 meter stream at full load: 20 simulated P10T transmitters on
// loopback each streaming both inputs of both channels every 20 ms (about
// 4,000 meter messages a second), with the page watching. Measured over
// real time on the GUI thread's event loop: the publications (at most one
// per 120 ms), the longest the loop was kept from a 10 ms heartbeat, and the
// bytes of the stream taken in. The baseline in the same run is the same loop with the
// transmitters connected but not metering.

#include "fakes/FakeShureDevice.h"
#include "foundation/families/OtherSystems.h"
#include "foundation/net/NetworkStats.h"
#include "links/shure/psm1000/PSM1000Manager.h"
#include "platform/SharedInstance.h"
#include "platform/UserDefaults.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>

namespace {

constexpr int kTransmitters = 20;
constexpr int kMeterRateMs = 20;
constexpr qint64 kRunMs = 3000;

struct PSMBenchRig
{
    std::vector<std::unique_ptr<FakeShureDevice>> transmitters;
    QStringList hosts;

    explicit PSMBenchRig(bool metering)
    {
        FakeShureDevice::Table table = FakeShureDevice::p10t();
        for (int i = 0; i < kTransmitters; ++i) {
            const QHostAddress address(QStringLiteral("127.0.0.%1").arg(10 + i));
            const quint16 port = transmitters.empty() ? 0 : transmitters.front()->port();
            auto device = std::make_unique<FakeShureDevice>(table, address, port);
            // The transmitters keep their own 20 ms rate whatever is asked.
            device->setKeyMode(QStringLiteral("METER_RATE"), FakeShureDevice::KeyMode::readOnly);
            hosts.append(device->host());
            transmitters.push_back(std::move(device));
        }
        // Setting the rate starts (or stops) the simulator's stream.
        const QString rate = metering ? QString::number(kMeterRateMs) : QStringLiteral("0");
        for (auto& device : transmitters)
            for (int channel : table.channels)
                device->setValue(channel, QStringLiteral("METER_RATE"), rate);
        SharedInstance<PSM1000Manager>::reset();
        UserDefaults::standard().set(PSM1000Manager::kHostsKey, QVariantList(hosts.cbegin(), hosts.cend()));
        OtherSystems::shared().setEnabled(true, OtherSystemKind::psm1000);
        OtherSystems::shared().setAccess(SystemAccess::online, OtherSystemKind::psm1000);
        PSM1000Manager::shared().engine().setPort(transmitters.front()->port());
        QCoreApplication::processEvents();
    }
    ~PSMBenchRig()
    {
        SharedInstance<PSM1000Manager>::reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    [[nodiscard]] bool allConnected() const
    {
        for (const QString& host : hosts) {
            const std::optional<PSMDevice> device = PSM1000Manager::shared().state(host);
            if (!device || !device->connected)
                return false;
        }
        return true;
    }
};

void runMeterLoad(benchmark::State& state, bool metering)
{
    PSMBenchRig rig(metering);
    QElapsedTimer wait;
    wait.start();
    while (!rig.allConnected() && wait.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    if (!rig.allConnected()) {
        state.SkipWithError("the simulated transmitters did not connect");
        return;
    }
    PSM1000Manager& manager = PSM1000Manager::shared();
    manager.addViewer();

    for (auto _ : state) {
        int publications = 0;
        const QMetaObject::Connection counting =
            QObject::connect(&manager, &PSM1000Manager::changed, [&publications] { ++publications; });
        const qint64 receivedBefore = NetworkStats::shared().totals(PSM1000Manager::kStatsTarget).received;
        // How long the loop was kept from a 10 ms heartbeat at worst.
        qint64 longestGapMs = 0;
        QElapsedTimer beat;
        beat.start();
        QTimer heartbeat;
        QObject::connect(&heartbeat, &QTimer::timeout,
                         [&] { longestGapMs = std::max(longestGapMs, beat.restart()); });
        heartbeat.start(10);
        QElapsedTimer run;
        run.start();
        QEventLoop loop;
        QTimer::singleShot(kRunMs, &loop, &QEventLoop::quit);
        loop.exec();
        heartbeat.stop();
        QObject::disconnect(counting);
        const double seconds = double(run.elapsed()) / 1000.0;
        const qint64 received =
            NetworkStats::shared().totals(PSM1000Manager::kStatsTarget).received - receivedBefore;
        state.counters["publications_per_s"] = publications / seconds;
        state.counters["heartbeat_gap_ms"] = double(longestGapMs);
        state.counters["kB_in_per_s"] = double(received) / 1024.0 / seconds;
    }
    manager.removeViewer();
}

void meterStream20Transmitters(benchmark::State& state)
{
    runMeterLoad(state, true);
}
BENCHMARK(meterStream20Transmitters)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// Baseline: the same transmitters connected and polled, no meters.
void connectedWithoutMeters(benchmark::State& state)
{
    runMeterLoad(state, false);
}
BENCHMARK(connectedWithoutMeters)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir profile;
    UserDefaults::setRoot(profile.path() + QStringLiteral("/config"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
