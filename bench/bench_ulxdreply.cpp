// A burst of a ULX-D receiver's messages through ULXDManager::handle(), one
// message at a time as the line hands them over: what a second of four
// metering channels with a few replies delivers (samples, meter keys,
// channel, transmitter and receiver replies), logged, names and models
// kept, a publication scheduled. The baseline in the same run is the pure
// reading of the same lines (ULXParse::read over a bare record), so "x_read"
// tells what the manager adds on top of the codec.

#include "foundation/families/OtherSystems.h"
#include "links/family/kit/DeviceTransport.h"
#include "links/shure/ulxd/ULXDManager.h"
#include "links/shure/ulxd/ULXParse.h"
#include "platform/SharedInstance.h"
#include "platform/UserDefaults.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <chrono>

namespace {

const QString kULXBenchHost = QStringLiteral("10.0.0.5");

const QStringList& ulxBurst()
{
    static const QStringList lines = [] {
        QStringList out;
        for (int i = 0; i < 400; ++i) {
            const int c = 1 + i % 4;
            switch (i % 10) {
            case 0: out.append(QStringLiteral(" REP %1 CHAN_NAME {Vox %2   } ").arg(c).arg(i % 10)); break;
            case 1: out.append(QStringLiteral(" REP %1 RX_RF_LVL +0%2 ").arg(c).arg(60 + i % 30)); break;
            case 2: out.append(QStringLiteral(" REP %1 BATT_RUN_TIME 00%2 ").arg(c).arg(300 + i % 50)); break;
            case 3: out.append(QStringLiteral(" REP %1 TX_DEVICE_ID {Lead    } ").arg(c)); break;
            case 4: out.append(QStringLiteral(" REP DEVICE_ID {Stage L } ")); break;
            default: out.append(QStringLiteral(" SAMPLE %1 ALL AX 0%2 025 ").arg(c).arg(60 + i % 9));
            }
        }
        return out;
    }();
    return lines;
}

/// An attempt that never connects: the receiver's line stays "connecting",
/// so handle() takes what it is given.
class ULXBenchTransport final : public DeviceTransport
{
public:
    void start() override {}
    bool send(const QByteArray&) override { return false; }
    void cancel() override {}
};

double ulxReadSeconds()
{
    constexpr int kRounds = 200;
    const QDateTime now = QDateTime::currentDateTimeUtc();
    ULXDevice rx(kULXBenchHost, 4);
    const auto start = std::chrono::steady_clock::now();
    for (int r = 0; r < kRounds; ++r)
        benchmark::DoNotOptimize(ULXParse::read(ulxBurst(), rx, now));
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / kRounds;
}

void BM_ULXDHandleBurst(benchmark::State& state)
{
    const double floor = ulxReadSeconds();
    SharedInstance<ULXDManager>::reset();
    UserDefaults::standard().set(ULXDManager::kHostsKey, QVariantList{kULXBenchHost});
    OtherSystems::shared().setEnabled(true, OtherSystemKind::ulxd);
    OtherSystems::shared().setAccess(SystemAccess::online, OtherSystemKind::ulxd);
    ULXDManager& manager = ULXDManager::shared();
    manager.engine().setTransportFactory([](const QString&, quint16) -> std::unique_ptr<DeviceTransport> {
        return std::make_unique<ULXBenchTransport>();
    });
    manager.reloadFromDefaults();
    QCoreApplication::processEvents();
    const quint64 gen = manager.linkGeneration(kULXBenchHost);
    if (gen == 0) {
        state.SkipWithError("the receiver's line did not begin");
        return;
    }
    double seconds = 0;
    qint64 rounds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (const QString& line : ulxBurst())
            manager.handle({line}, kULXBenchHost, gen);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ++rounds;
        // The publication the burst scheduled.
        QCoreApplication::processEvents();
    }
    state.counters["lines"] = double(ulxBurst().size());
    state.counters["x_read"] = rounds && floor > 0 ? seconds / double(rounds) / floor : 0;
    SharedInstance<ULXDManager>::reset();
}
BENCHMARK(BM_ULXDHandleBurst)->Unit(benchmark::kMicrosecond);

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
