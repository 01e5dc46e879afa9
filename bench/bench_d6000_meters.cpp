// One minute of Digital 6000 meter traffic: 32 receivers (64 channels), each
// sending one meter datagram every 100 ms (the subscribed interval), fed
// through each link's datagram intake into its receiver's device, with
// the receiver list republished every 80 ms as the flush does. Reported: the
// share of one core that minute costs and the allocations per datagram.

#include "foundation/families/OtherSystems.h"
#include "links/sennheiser/d6000/D6000Manager.h"
#include "links/sennheiser/d6000/D6KLink.h"

#include <QCoreApplication>
#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>

namespace {

std::atomic<bool> g_countingD6K{false};
std::atomic<qint64> g_allocationsD6K{0};

constexpr int kReceivers = 32;
constexpr int kIntervalMs = 100;
constexpr int kMinuteMs = 60000;
constexpr int kFlushMs = 80;

QByteArray meterDatagram(int receiver, int step)
{
    // Two rows of nine values as a receiver sends them, varying a little.
    const int rf = 150 + (receiver + step) % 40;
    const int af = 180 + (receiver * 7 + step) % 60;
    return QStringLiteral("{\"mm\":[[%1,0,%2,0,1,0,%3,%4,0],[%2,0,%1,0,0,1,%3,%5,0]]}")
        .arg(rf)
        .arg(rf + 3)
        .arg(200 + step % 50)
        .arg(af)
        .arg(af - 4)
        .toUtf8();
}

void BM_MeterMinute(benchmark::State& state)
{
    OtherSystems::shared().setEnabled(true, OtherSystemKind::d6000);
    D6000Manager manager;
    QList<D6KLink*> links;
    manager.setLinkFactory(
        [&links](const QString&, const SSCEndpoint& endpoint) -> std::unique_ptr<DeviceTransport> {
            auto link = std::make_unique<D6KLink>(endpoint);
            links.append(link.get());
            return link;
        });
    for (int r = 0; r < kReceivers; ++r)
        manager.openLink(QStringLiteral("RX%1").arg(r),
                         SSCEndpoint::hostPort(QStringLiteral("127.0.0.1"), 9));
    // The datagrams of ten steps, prepared once: the intake, not the sender, is measured.
    QList<QList<QByteArray>> datagrams;
    for (int step = 0; step < 10; ++step) {
        QList<QByteArray> row;
        for (int r = 0; r < kReceivers; ++r)
            row.append(meterDatagram(r, step));
        datagrams.append(row);
    }
    qint64 datagramCount = 0;
    qint64 allocations = 0;
    double seconds = 0;
    for (auto _ : state) {
        g_allocationsD6K = 0;
        g_countingD6K = true;
        const auto start = std::chrono::steady_clock::now();
        int nextFlush = kFlushMs;
        for (int at = 0; at < kMinuteMs; at += kIntervalMs) {
            const QList<QByteArray>& row = datagrams.at((at / kIntervalMs) % 10);
            for (int r = 0; r < kReceivers; ++r)
                links.at(r)->intake(row.at(r));
            datagramCount += kReceivers;
            while (nextFlush <= at + kIntervalMs) {
                manager.publishReceivers();
                nextFlush += kFlushMs;
            }
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        g_countingD6K = false;
        allocations += g_allocationsD6K;
    }
    const double minutes = double(state.iterations());
    state.counters["core_share_pct"] = seconds / minutes / 60.0 * 100.0;
    state.counters["allocs_per_datagram"] = double(allocations) / double(datagramCount);
    state.counters["datagrams_per_minute"] = double(datagramCount) / minutes;
}
BENCHMARK(BM_MeterMinute)->Unit(benchmark::kMillisecond);

} // namespace

// Every allocation of the process goes through malloc (Qt's containers
// call it directly), so the count wraps glibc's own entry points.
extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* p, size_t size);

void* malloc(size_t size)
{
    if (g_countingD6K.load(std::memory_order_relaxed))
        g_allocationsD6K.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(size);
}

void* calloc(size_t count, size_t size)
{
    if (g_countingD6K.load(std::memory_order_relaxed))
        g_allocationsD6K.fetch_add(1, std::memory_order_relaxed);
    return __libc_calloc(count, size);
}

void* realloc(void* p, size_t size)
{
    if (g_countingD6K.load(std::memory_order_relaxed))
        g_allocationsD6K.fetch_add(1, std::memory_order_relaxed);
    return __libc_realloc(p, size);
}
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
