// Frequency coordination: intermodulation products, whole runs on 50, 100
// and 200 channels (analogue in-ear transmitters among digital receivers,
// country exclusions, two base-station RF channels, a hand-made exclusion,
// avoided TV channels and occupied scan points), and the checks of a plan.
// The same shows with every channel an in-ear transmitter (inEarShow()) at
// 200 and 400 channels. Against what they replaced, each ratio measured
// within one benchmark so that the load of the machine falls on both sides
// alike: one assignment pass against the pass as it was
// (CoordinationBaseline.h), the attempts a run makes in its budget on eight
// threads against one (and the time all of a run's attempts take on each),
// one attempt against the attempt as it was (AttemptBaseline.h), how one
// attempt grows from 200 to 400 channels against how that one grew, and the
// checks of a plan against a plain count of the same intermodulation hits.
// The latest figures: bench_coordination.md beside this file.

#include "AttemptBaseline.h"
#include "BenchClocks.h"
#include "CoordinationBaseline.h"
#include "CoordinationShows.h"
#include "coordination/engine/Attempts.h"
#include "coordination/engine/FrequencyCoordinator.h"
#include "platform/Clock.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>

namespace FC = FrequencyCoordinator;

namespace {

using CoordinationShows::inEarShow;
using CoordinationShows::show;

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

/// Arg 1 of the comparisons: which show.
CoordInput showOf(const benchmark::State& state)
{
    return state.range(1) == 0 ? show(int(state.range(0))) : inEarShow(int(state.range(0)));
}

void describe(benchmark::State& state)
{
    state.SetLabel(state.range(1) == 0 ? "a quarter analogue" : "all analogue");
}

using BenchClocks::msSince;
using BenchClocks::processCpuMs;
using BenchClocks::threadCpuMs;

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

/// Whole runs as the application makes them, one attempt thread per thread
/// of the machine. Args: channels, all analogue.
void BM_Coordinate(benchmark::State& state)
{
    describe(state);
    const CoordInput input = showOf(state);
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
BENCHMARK(BM_Coordinate)
    ->Args({50, 0})
    ->Args({100, 0})
    ->Args({200, 0})
    ->Args({128, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

/// The first pass of a run: the analogue channels, then the others, each
/// group fewest candidates first.
struct FirstPass
{
    QList<CoordChannel> order;
    CoordPlan fixed;
    QHash<QString, std::vector<qint64>> cands;

    explicit FirstPass(const CoordInput& input)
        : fixed(input.fixed)
    {
        for (const CoordChannel& c : input.channels) {
            if (!c.writable && c.currentKHz && !fixed.contains(c.id))
                fixed.insert(c.id, *c.currentKHz);
        }
        QList<CoordChannel> analog;
        QList<CoordChannel> other;
        for (const CoordChannel& c : input.channels) {
            if (fixed.contains(c.id))
                continue;
            cands.insert(c.id, FC::candidates(c, input));
            (c.technology.isAnalog() ? analog : other) << c;
        }
        auto byCount = [this](const CoordChannel& a, const CoordChannel& b) {
            return cands.constFind(a.id)->size() < cands.constFind(b.id)->size();
        };
        std::stable_sort(analog.begin(), analog.end(), byCount);
        std::stable_sort(other.begin(), other.end(), byCount);
        order = analog + other;
    }
};

/// One assignment pass of the engine and one of the pass it replaced, in
/// turn; both must choose the same, draws and packing included.
void BM_PassAgainstBaseline(benchmark::State& state)
{
    describe(state);
    const CoordInput input = showOf(state);
    const FirstPass first(input);
    for (const bool jitter : {false, true}) {
        for (const bool pack : {false, true}) {
            FC::Random a(kSeed);
            FC::Random b(kSeed);
            if (FC::greedy(first.order, first.fixed, first.cands, input, jitter, pack, a) !=
                BaselinePass::greedy(first.order, first.fixed, first.cands, input, jitter, pack, b)) {
                state.SkipWithError("the pass chose other frequencies than the baseline");
                return;
            }
        }
    }
    double engineMs = 0;
    double baselineMs = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        FC::Random a(kSeed);
        CoordPlan plan = FC::greedy(first.order, first.fixed, first.cands, input, false, false, a);
        benchmark::DoNotOptimize(plan);
        engineMs += msSince(start);
        start = std::chrono::steady_clock::now();
        FC::Random b(kSeed);
        plan = BaselinePass::greedy(first.order, first.fixed, first.cands, input, false, false, b);
        benchmark::DoNotOptimize(plan);
        baselineMs += msSince(start);
    }
    const double n = double(state.iterations());
    state.counters["engine_ms"] = engineMs / n;
    state.counters["baseline_ms"] = baselineMs / n;
    state.counters["speedup"] = baselineMs / engineMs;
}
// Args: channels, all analogue.
BENCHMARK(BM_PassAgainstBaseline)->Args({200, 0})->Iterations(8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PassAgainstBaseline)->Args({128, 1})->Iterations(3)->Unit(benchmark::kMillisecond);

/// Whole runs in real time, the attempts spread over one thread and over
/// eight. Args: channels, all analogue, budget in ms.
void BM_AttemptsInBudget(benchmark::State& state)
{
    describe(state);
    CoordInput input = showOf(state);
    input.settings.timeBudget = double(state.range(2)) / 1000.0;
    int one = 0;
    int eight = 0;
    double oneCpuMs = 0;
    double eightCpuMs = 0;
    for (auto _ : state) {
        double cpu = processCpuMs();
        one = FC::run(input, {.seed = kSeed, .threads = 1}).attempts;
        oneCpuMs = processCpuMs() - cpu;
        cpu = processCpuMs();
        eight = FC::run(input, {.seed = kSeed, .threads = 8}).attempts;
        eightCpuMs = processCpuMs() - cpu;
    }
    state.counters["attempts_1_thread"] = one;
    state.counters["attempts_8_threads"] = eight;
    state.counters["ratio"] = double(eight) / one;
    // The processor time each run had: below eight times the one thread's,
    // the machine's load rather than the run held the eight back.
    state.counters["cpu_ms_1_thread"] = oneCpuMs;
    state.counters["cpu_ms_8_threads"] = eightCpuMs;
    // What an attempt costs the processor: as much on eight threads as on
    // one when they do not hold each other up (a lock, shared cache lines,
    // the allocator, memory bandwidth).
    state.counters["cpu_per_attempt_ratio"] = (eightCpuMs / eight) / (oneCpuMs / one);
}
BENCHMARK(BM_AttemptsInBudget)
    ->Args({50, 0, 1000})
    ->Args({100, 0, 1000})
    ->Args({200, 0, 1000})
    ->Args({400, 0, 1000})
    ->Args({50, 1, 1000})
    ->Args({100, 1, 1000})
    // A budget in which eight threads stay below the 400 attempts.
    ->Args({200, 0, 250})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
// All analogue at show scale, five rounds: each round must hold, not only
// their mean.
BENCHMARK(BM_AttemptsInBudget)
    ->Args({200, 1, 1000})
    ->Args({400, 1, 1000})
    ->Iterations(1)
    ->Repetitions(5)
    ->Unit(benchmark::kMillisecond);

/// The attempts of a run's start (the first, the packing one and jittered
/// ones of both shuffles) of one input, made by the engine and by the
/// attempt as it was, in turn on this thread. What each costs is its
/// thread's processor time, which the machine's load leaves as it is.
struct AttemptsInTurn
{
    static constexpr int kAttempts = 12;

    explicit AttemptsInTurn(CoordInput in)
        : input(std::move(in))
        , engine(input)
        , setup(input)
        , worker(setup)
    {
    }
    /// Both give the same plans and scores.
    bool agree()
    {
        for (int k = 0; k < kAttempts; ++k) {
            const auto ours = engine.make(k, kSeed);
            const auto theirs = AttemptBaseline::attempt(setup, k, kSeed, worker);
            if (ours.has_value() != theirs.has_value() ||
                (ours && (ours->first != theirs->plan || ours->second != theirs->score)))
                return false;
        }
        return true;
    }
    void once()
    {
        for (int k = 0; k < kAttempts; ++k) {
            double cpu = threadCpuMs();
            auto ours = engine.make(k, kSeed);
            benchmark::DoNotOptimize(ours);
            engineMs += threadCpuMs() - cpu;
            cpu = threadCpuMs();
            auto theirs = AttemptBaseline::attempt(setup, k, kSeed, worker);
            benchmark::DoNotOptimize(theirs);
            baselineMs += threadCpuMs() - cpu;
            made += ours ? 1 : 0;
        }
    }
    [[nodiscard]] double enginePerAttempt() const { return engineMs / made; }
    [[nodiscard]] double baselinePerAttempt() const { return baselineMs / made; }

    const CoordInput input; ///< both sides read it
    FC::detail::AttemptMaker engine;
    AttemptBaseline::RunSetup setup;
    AttemptBaseline::Worker worker;
    double engineMs = 0;
    double baselineMs = 0;
    int made = 0;
};

/// One attempt against the attempt as it was, which must choose alike.
/// Args: channels, all analogue.
void BM_AttemptAgainstBaseline(benchmark::State& state)
{
    describe(state);
    AttemptsInTurn turns(showOf(state));
    if (!turns.agree()) {
        state.SkipWithError("the attempt chose other frequencies than the baseline");
        return;
    }
    for (auto _ : state)
        turns.once();
    state.counters["engine_cpu_ms_per_attempt"] = turns.enginePerAttempt();
    state.counters["baseline_cpu_ms_per_attempt"] = turns.baselinePerAttempt();
    state.counters["ratio"] = turns.engineMs / turns.baselineMs;
}
// Args: channels, all analogue.
BENCHMARK(BM_AttemptAgainstBaseline)
    ->Args({50, 0})
    ->Args({100, 0})
    ->Args({200, 0})
    ->Args({400, 0})
    ->Args({128, 1})
    ->Args({200, 1})
    ->Args({400, 1})
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

/// How one attempt grows with the channels of one show, as the exponent
/// from n to 2n channels, for the engine and for the attempt as it was;
/// the two sizes are made in turn, so the load falls on both alike.
/// Args: n, all analogue.
void BM_AttemptGrowth(benchmark::State& state)
{
    describe(state);
    const int n = int(state.range(0));
    AttemptsInTurn small(state.range(1) == 0 ? show(n) : inEarShow(n));
    AttemptsInTurn large(state.range(1) == 0 ? show(2 * n) : inEarShow(2 * n));
    for (auto _ : state) {
        small.once();
        large.once();
    }
    state.counters["engine_cpu_ms_small"] = small.enginePerAttempt();
    state.counters["engine_cpu_ms_large"] = large.enginePerAttempt();
    state.counters["engine_exponent"] = std::log2(large.enginePerAttempt() / small.enginePerAttempt());
    state.counters["baseline_cpu_ms_small"] = small.baselinePerAttempt();
    state.counters["baseline_cpu_ms_large"] = large.baselinePerAttempt();
    state.counters["baseline_exponent"] = std::log2(large.baselinePerAttempt() / small.baselinePerAttempt());
}
BENCHMARK(BM_AttemptGrowth)->Args({200, 0})->Args({200, 1})->Iterations(3)->Unit(benchmark::kMillisecond);

/// The attempts of a run's start made by one side alone, the engine (arg
/// 2 is 0) or the baseline (1): for a profiler, or for counting the
/// instructions each side takes, which the machine's load leaves as they
/// are (valgrind --tool=callgrind). Args: channels, all analogue, side.
void BM_AttemptsOfOneSide(benchmark::State& state)
{
    describe(state);
    const CoordInput input = showOf(state);
    constexpr int kAttempts = 12;
    if (state.range(2) == 0) {
        FC::detail::AttemptMaker engine(input);
        for (auto _ : state) {
            for (int k = 0; k < kAttempts; ++k) {
                auto ours = engine.make(k, kSeed);
                benchmark::DoNotOptimize(ours);
            }
        }
    } else {
        const AttemptBaseline::RunSetup setup(input);
        AttemptBaseline::Worker worker(setup);
        for (auto _ : state) {
            for (int k = 0; k < kAttempts; ++k) {
                auto theirs = AttemptBaseline::attempt(setup, k, kSeed, worker);
                benchmark::DoNotOptimize(theirs);
            }
        }
    }
}
BENCHMARK(BM_AttemptsOfOneSide)
    ->ArgsProduct({{200, 400}, {0, 1}, {0, 1}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

/// A clock that stands still: the budget stays open, so a run makes all
/// its attempts.
class StillClock final : public Clock
{
public:
    QDateTime now() const override { return QDateTime::fromMSecsSinceEpoch(0, Qt::UTC); }
    qint64 monotonicMs() const override { return 0; }
    ClockTimer* createTimer(QObject*) override { return nullptr; }
};

/// The same work, every attempt of a run, on one thread and on eight: the
/// real time each took and what each attempt cost the processor. Args:
/// channels, all analogue.
void BM_AllAttempts(benchmark::State& state)
{
    describe(state);
    const CoordInput input = showOf(state);
    StillClock still;
    Clock::setShared(&still);
    double oneMs = 0;
    double eightMs = 0;
    double oneCpuMs = 0;
    double eightCpuMs = 0;
    bool same = true;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        double cpu = processCpuMs();
        const CoordOutcome one = FC::run(input, {.seed = kSeed, .threads = 1});
        oneMs += msSince(start);
        oneCpuMs += processCpuMs() - cpu;
        start = std::chrono::steady_clock::now();
        cpu = processCpuMs();
        const CoordOutcome eight = FC::run(input, {.seed = kSeed, .threads = 8});
        eightMs += msSince(start);
        eightCpuMs += processCpuMs() - cpu;
        same = same && one.attempts == FC::kMaxAttempts && eight.attempts == FC::kMaxAttempts &&
               one.assignment == eight.assignment;
    }
    Clock::setShared(nullptr);
    if (!same) {
        state.SkipWithError("eight threads chose another plan than one");
        return;
    }
    const double n = double(state.iterations());
    state.counters["ms_1_thread"] = oneMs / n;
    state.counters["ms_8_threads"] = eightMs / n;
    state.counters["speedup"] = oneMs / eightMs;
    state.counters["cpu_ms_1_thread"] = oneCpuMs / n;
    state.counters["cpu_ms_8_threads"] = eightCpuMs / n;
    state.counters["cpu_ratio"] = eightCpuMs / oneCpuMs;
}
BENCHMARK(BM_AllAttempts)->Args({200, 0})->Args({128, 1})->Iterations(1)->Unit(benchmark::kMillisecond);

/// The intermodulation hits of every channel of a plan counted plainly:
/// every product of every two or three analogue carriers, and the channels
/// closer to it than their IMD spacing by bisection.
std::vector<int> plainHits(const CoordPlan& plan, const CoordInput& input)
{
    struct Carrier
    {
        qint64 kHz;
        qint64 spacing;
        std::size_t channel;
    };
    std::vector<Carrier> sorted;
    std::vector<qint64> analog;
    for (std::size_t i = 0; i < std::size_t(input.channels.size()); ++i) {
        const CoordChannel& c = input.channels[qsizetype(i)];
        const qint64 f = plan.value(c.id);
        sorted.push_back({f, input.settings.imdSpacingKHz(c.technology), i});
        if (c.technology.isAnalog())
            analog.push_back(f);
    }
    std::sort(sorted.begin(), sorted.end(), [](const Carrier& a, const Carrier& b) { return a.kHz < b.kHz; });
    const qint64 widest = std::max(input.settings.imdSpacingKHz(CoordTechnology::analogFM),
                                   input.settings.imdSpacingKHz(CoordTechnology::digital));
    std::vector<int> hits(sorted.size());
    auto hit = [&](qint64 p) {
        if (p <= 0)
            return;
        auto it = std::lower_bound(sorted.begin(), sorted.end(), p - widest + 1,
                                   [](const Carrier& c, qint64 v) { return c.kHz < v; });
        for (; it != sorted.end() && it->kHz < p + widest; ++it) {
            if (std::abs(it->kHz - p) < it->spacing)
                ++hits[it->channel];
        }
    };
    const bool imd5 = input.settings.imd5;
    const std::size_t n = analog.size();
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = 0; j < n; ++j) {
            if (i == j)
                continue;
            hit(2 * analog[i] - analog[j]);
            if (imd5)
                hit(3 * analog[i] - 2 * analog[j]);
            for (std::size_t k = 0; k < n; ++k) {
                if (k == i || k == j)
                    continue;
                if (i < j)
                    hit(analog[i] + analog[j] - analog[k]);
                if (imd5)
                    hit(2 * analog[i] + analog[j] - 2 * analog[k]);
            }
        }
    }
    return hits;
}

/// evaluate() and the plain count, in turn, on the plan of a run's first
/// attempt; a channel the count finds hit must have an IMD warning and one
/// it finds clear none. The evaluation's result is freed outside the time
/// taken, as its caller would free it later.
void BM_EvaluateAgainstPlainCount(benchmark::State& state)
{
    describe(state);
    CoordInput input = showOf(state);
    input.settings.timeBudget = 0;
    const CoordPlan plan = FC::run(input, {.seed = kSeed}).assignment;
    if (plan.size() != input.channels.size()) {
        state.SkipWithError("a channel got no frequency");
        return;
    }
    const std::vector<int> hits = plainHits(plan, input);
    const FC::Evaluation checked = FC::evaluate(plan, input);
    for (qsizetype i = 0; i < input.channels.size(); ++i) {
        const QStringList& warnings = checked.checks.value(input.channels[i].id).warnings;
        const bool warned = std::any_of(warnings.cbegin(), warnings.cend(),
                                        [](const QString& w) { return w.startsWith(QStringLiteral("IMD")); });
        if (warned != (hits[std::size_t(i)] > 0)) {
            state.SkipWithError("the checks and the plain count disagree on a hit");
            return;
        }
    }
    double evaluateMs = 0;
    double plainMs = 0;
    double evaluateCpuMs = 0;
    double plainCpuMs = 0;
    std::optional<FC::Evaluation> held;
    for (auto _ : state) {
        held.reset();
        auto start = std::chrono::steady_clock::now();
        double cpu = processCpuMs();
        held = FC::evaluate(plan, input);
        evaluateMs += msSince(start);
        evaluateCpuMs += processCpuMs() - cpu;
        cpu = processCpuMs();
        start = std::chrono::steady_clock::now();
        const std::vector<int> counted = plainHits(plan, input);
        benchmark::DoNotOptimize(counted.data());
        plainMs += msSince(start);
        plainCpuMs += processCpuMs() - cpu;
    }
    const double n = double(state.iterations());
    state.counters["evaluate_ms"] = evaluateMs / n;
    state.counters["plain_count_ms"] = plainMs / n;
    state.counters["ratio"] = evaluateMs / plainMs;
    state.counters["evaluate_cpu_ms"] = evaluateCpuMs / n;
    state.counters["plain_count_cpu_ms"] = plainCpuMs / n;
    // On a loaded machine the real time counts the waits for a turn too.
    state.counters["cpu_ratio"] = evaluateCpuMs / plainCpuMs;
    state.counters["products"] = double(held->products.size());
    // Not part of the checks: what a reader of the product list pays once,
    // the first time it reads it.
    const auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(held->products.list().constData());
    state.counters["list_written_on_read_ms"] = msSince(start);
}
BENCHMARK(BM_EvaluateAgainstPlainCount)
    ->Args({128, 1})
    ->Args({200, 0})
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

/// What drawing a plan's products costs its chart, one tick per column of
/// a 1200 pixel plot over the band and order as the screen and the hub
/// draw them: from the evaluation's marks against the walk over the
/// product list it replaced (whose first read writes the list). Each
/// iteration reads a fresh evaluation, made outside the time taken.
/// Args: channels, all analogue.
void BM_MarksAgainstProductWalk(benchmark::State& state)
{
    describe(state);
    CoordInput input = showOf(state);
    input.settings.timeBudget = 0;
    const CoordPlan plan = FC::run(input, {.seed = kSeed}).assignment;
    constexpr int kColumns = 1200;
    const double lowMHz = 470.0;
    const double highMHz = 714.0;
    auto draw = [&](const QList<IMDProduct>& products) {
        std::vector<quint8> orders(kColumns, 0);
        for (const IMDProduct& p : products) {
            const double mhz = double(p.kHz) / 1000.0;
            if (!(mhz >= lowMHz && mhz <= highMHz))
                continue;
            const int column =
                std::clamp(int((mhz - lowMHz) / (highMHz - lowMHz) * kColumns), 0, kColumns - 1);
            orders[std::size_t(column)] |= p.order < 4 ? 1 : 2;
        }
        return orders;
    };
    {
        const FC::Evaluation ev = FC::evaluate(plan, input);
        if (draw(ev.marks) != draw(ev.products.list())) {
            state.SkipWithError("the marks draw other ticks than the products");
            return;
        }
    }
    double marksMs = 0;
    double walkMs = 0;
    qsizetype marks = 0;
    qsizetype products = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::optional<FC::Evaluation> ev = FC::evaluate(plan, input);
        state.ResumeTiming();
        double cpu = processCpuMs();
        auto ticks = draw(ev->marks);
        benchmark::DoNotOptimize(ticks.data());
        marksMs += processCpuMs() - cpu;
        cpu = processCpuMs();
        ticks = draw(ev->products.list());
        benchmark::DoNotOptimize(ticks.data());
        walkMs += processCpuMs() - cpu;
        marks = ev->marks.size();
        products = ev->products.size();
        state.PauseTiming();
        ev.reset();
        state.ResumeTiming();
    }
    const double n = double(state.iterations());
    state.counters["marks_cpu_ms"] = marksMs / n;
    state.counters["product_walk_cpu_ms"] = walkMs / n;
    state.counters["speedup"] = walkMs / marksMs;
    state.counters["marks"] = double(marks);
    state.counters["products"] = double(products);
}
BENCHMARK(BM_MarksAgainstProductWalk)
    ->Args({200, 0})
    ->Args({128, 1})
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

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
