// Frequency coordination: intermodulation products, whole runs on 50, 100
// and 200 channels (analogue in-ear transmitters among digital receivers,
// country exclusions, two base-station RF channels, a hand-made exclusion,
// avoided TV channels and occupied scan points), and the checks of a plan.

#include "coordination/engine/FrequencyCoordinator.h"
#include "coordination/rules/RegionRules.h"
#include "platform/Clock.h"

#include <benchmark/benchmark.h>

namespace FC = FrequencyCoordinator;

namespace {

constexpr quint64 kSeed = 20261217;

/// Moves on by a fixed step at every reading, so the number of attempts a
/// run makes depends only on the input, not on the machine.
class SteppingClock final : public Clock
{
public:
    explicit SteppingClock(qint64 stepMs)
        : m_step(stepMs)
    {
    }
    QDateTime now() const override { return QDateTime::fromMSecsSinceEpoch(m_ms, Qt::UTC); }
    qint64 monotonicMs() const override { return m_ms += m_step; }
    ClockTimer* createTimer(QObject*) override { return nullptr; }

private:
    qint64 m_step;
    mutable qint64 m_ms = 0;
};

CoordChannel channel(const QString& id, OtherSystemKind system, CoordTechnology tech, qint64 lo, qint64 hi,
                     CoordRule rule)
{
    CoordChannel c;
    c.id = id;
    c.system = system;
    c.technology = tech;
    c.name = id;
    c.tuningMinKHz = lo;
    c.tuningMaxKHz = hi;
    c.stepKHz = 25;
    c.rule = std::move(rule);
    return c;
}

/// A show of n channels: a quarter in-ear monitors in two bands, the rest
/// digital receivers of four families; some already tuned, a few read only.
CoordInput show(int n)
{
    CoordInput in;
    const CoordRule lr{QStringLiteral("d6000.LR"), 400,
                       QStringLiteral("Sennheiser D6000 LR: 400 kHz (manual)")};
    const CoordRule ewdx{QStringLiteral("ewdx.Standard"), 500, QStringLiteral("Sennheiser EW-DX Standard")};
    for (int i = 0; i < n; ++i) {
        CoordChannel c;
        switch (i % 8) {
        case 0:
        case 4:
            c = channel(QStringLiteral("psm1000/%1").arg(i), OtherSystemKind::psm1000,
                        CoordTechnology::analogFM, i % 16 == 0 ? 470000 : 554000,
                        i % 16 == 0 ? 542000 : 626000, CoordRule::general());
            break;
        case 1:
        case 5:
            c = channel(QStringLiteral("d6000/rx%1/0").arg(i), OtherSystemKind::d6000,
                        CoordTechnology::digital, 470000, 714000, lr);
            break;
        case 2:
        case 6:
            c = channel(QStringLiteral("ewdx/%1").arg(i), OtherSystemKind::ewdx, CoordTechnology::digital,
                        i % 4 == 2 ? 470000 : 606000, i % 4 == 2 ? 550000 : 694000, ewdx);
            break;
        case 3:
            c = channel(QStringLiteral("axient/%1").arg(i), OtherSystemKind::axient, CoordTechnology::digital,
                        470000, 636000, CoordRule::general());
            break;
        default:
            c = channel(QStringLiteral("ulxd/%1").arg(i), OtherSystemKind::ulxd, CoordTechnology::digital,
                        470000, 534000, CoordRule::general());
            break;
        }
        if (i % 5 == 0)
            c.currentKHz =
                c.tuningMinKHz + (qint64(i) * 7919 % ((c.tuningMaxKHz - c.tuningMinKHz) / 25)) * 25;
        if (i % 23 == 7 && c.currentKHz)
            c.writable = false;
        in.channels << c;
    }
    const RFRegion& cept = RegionRules::all().first();
    in.exclusions = RegionRules::coordExclusions(cept);
    in.exclusions << CoordExclusion{558000, 566000, QStringLiteral("Station RF 1"),
                                    CoordExclusionKind::zadezavuRF}
                  << CoordExclusion{646000, 654000, QStringLiteral("Station RF 2"),
                                    CoordExclusionKind::zadezavuRF}
                  << CoordExclusion{600000, 600800, QStringLiteral("Intercom"), CoordExclusionKind::manual};
    in.settings.avoidTV = {29, 40};
    // Two occupied TV channels and scattered carriers in a scan.
    QList<QList<ScanPoint>> scans(1);
    for (qint64 f = 470000; f < 714000; f += 100) {
        const bool tv = (f >= 506000 && f < 514000) || (f >= 674000 && f < 682000);
        const bool carrier = f % 7300 == 0;
        scans[0] << ScanPoint{f, tv ? -55.0 : carrier ? -70.0 : -98.0};
    }
    in.hot = FC::hotPoints(scans, in.settings.thresholdDBm);
    return in;
}

std::vector<qint64> carriers(int n)
{
    std::vector<qint64> out;
    for (int i = 0; i < n; ++i)
        out.push_back(470000 + qint64(i) * 1375 + (i * 37) % 300);
    return out;
}

void BM_ThirdOrderProducts(benchmark::State& state)
{
    const auto analog = carriers(int(state.range(0)));
    std::vector<qint64> out;
    for (auto _ : state) {
        FC::allProducts(analog, false, out);
        benchmark::DoNotOptimize(out.data());
    }
    const double products = double(out.size());
    state.counters["products"] = products;
    state.counters["ns_per_product"] =
        benchmark::Counter(products * double(state.iterations()) * 1e-9,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ThirdOrderProducts)->Arg(100)->Unit(benchmark::kMicrosecond);

void BM_ThirdAndFifthOrderProducts(benchmark::State& state)
{
    const auto analog = carriers(int(state.range(0)));
    std::vector<qint64> out;
    for (auto _ : state) {
        FC::allProducts(analog, true, out);
        benchmark::DoNotOptimize(out.data());
    }
    const double products = double(out.size());
    state.counters["products"] = products;
    state.counters["ns_per_product"] =
        benchmark::Counter(products * double(state.iterations()) * 1e-9,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ThirdAndFifthOrderProducts)->Arg(100)->Unit(benchmark::kMicrosecond);

/// Two runs with one seed under a stepping clock must agree.
bool deterministic(const CoordInput& input)
{
    SteppingClock clock(10);
    Clock::setShared(&clock);
    FC::Random a(kSeed);
    FC::Random b(kSeed);
    const auto x = FC::run(input, a);
    const auto y = FC::run(input, b);
    Clock::setShared(nullptr);
    return x.attempts == y.attempts && x.assignment == y.assignment && x.checks == y.checks;
}

qint64 smallestMargin(const CoordOutcome& out)
{
    qint64 m = 1000000;
    for (const CoordRowCheck& c : out.checks)
        m = std::min(m, c.marginKHz.value_or(-1000000));
    return m;
}

void BM_Coordinate(benchmark::State& state)
{
    const CoordInput input = show(int(state.range(0)));
    if (!deterministic(input)) {
        state.SkipWithError("one seed gave two outcomes");
        return;
    }
    CoordOutcome out;
    for (auto _ : state) {
        FC::Random rng(kSeed);
        out = FC::run(input, rng);
        benchmark::DoNotOptimize(out.attempts);
    }
    state.counters["attempts"] = out.attempts;
    state.counters["elapsed_s"] = out.elapsed;
    state.counters["budget_s"] = input.settings.timeBudget;
    state.counters["ms_per_attempt"] = out.elapsed * 1000.0 / out.attempts;
    state.counters["min_margin_kHz"] = double(smallestMargin(out));
    state.counters["assigned"] = double(out.assignment.size());
}
BENCHMARK(BM_Coordinate)->Arg(50)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_CoordinateOneAttempt(benchmark::State& state)
{
    CoordInput input = show(int(state.range(0)));
    input.settings.timeBudget = 0;
    for (auto _ : state) {
        FC::Random rng(kSeed);
        auto out = FC::run(input, rng);
        benchmark::DoNotOptimize(out.attempts);
    }
}
BENCHMARK(BM_CoordinateOneAttempt)->Arg(50)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);

void BM_Evaluate(benchmark::State& state)
{
    CoordInput input = show(int(state.range(0)));
    input.settings.timeBudget = 0;
    FC::Random rng(kSeed);
    const CoordPlan plan = FC::run(input, rng).assignment;
    for (auto _ : state) {
        auto ev = FC::evaluate(plan, input);
        benchmark::DoNotOptimize(ev.checks);
    }
}
BENCHMARK(BM_Evaluate)->Arg(128)->Unit(benchmark::kMillisecond);

/// Replacement frequencies for one in-ear transmitter of a planned show.
void BM_Suggestions(benchmark::State& state)
{
    CoordInput input = show(int(state.range(0)));
    input.settings.timeBudget = 0;
    FC::Random rng(kSeed);
    const CoordPlan plan = FC::run(input, rng).assignment;
    const CoordChannel& channel = input.channels.first();
    for (auto _ : state) {
        auto got = FC::suggestions(channel, plan, input, 6);
        benchmark::DoNotOptimize(got);
    }
}
BENCHMARK(BM_Suggestions)->Arg(128)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
