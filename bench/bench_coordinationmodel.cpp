// The coordination screen model's input, rebuilt at every source change: 60
// channels of two families, four selected scans of 230 000 points, a base
// station's RF channels, manual and country exclusions. And what a plan's
// evaluation costs the window at show scale, an all-analogue show of 40, 200
// and 400 in-ear transmitters (inEarShow()): one evaluation against one
// attempt of the same show (and against the evaluation as it was,
// EvaluationBaseline.h), and the longest wait of the GUI thread at the end
// of a calculation, a lock edit, an override edit and the hub page's
// refresh, beside the same step at 40 channels.

#include "BenchClocks.h"
#include "CoordinationShows.h"
#include "EvaluationBaseline.h"
#include "app/compose/AppFamilies.h"
#include "coordination/engine/Attempts.h"
#include "coordination/hub/HubSpectrumModel.h"
#include "coordination/scans/ScanLibrary.h"
#include "coordination/screen/CoordinationModel.h"
#include "coordination/stores/ManualExclusions.h"
#include "foundation/families/OtherSystemKind.h"
#include "foundation/families/OtherSystems.h"
#include "links/family/FamilyRegistry.h"
#include "platform/UserDefaults.h"
#include "zadezavu/stations/StationManager.h"
#include "zadezavu/store/StationFaces.h"
#include "zadezavu/store/StationWritePath.h"
#include "zadezavu/store/StationWrites.h"
#include "zadezavu/store/ZadezavuStore.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <random>

namespace {

class BenchFamilyLink final : public Family, public FamilyCoordinationRole
{
public:
    QList<CoordChannel> channels;
    [[nodiscard]] QList<CoordChannel> coordinationChannels() const override { return channels; }
    [[nodiscard]] QCoro::Task<DeployResult> deployFrequency(QString, qint64 kHz) override { co_return kHz; }
    [[nodiscard]] QList<LiveChannelReading> liveChannels() const override { return {}; }
};

QList<CoordChannel> benchChannels(OtherSystemKind system, const char* prefix, int count)
{
    QList<CoordChannel> out;
    for (int i = 0; i < count; ++i) {
        CoordChannel c;
        c.id = QString::fromLatin1(prefix) + QString::number(i);
        c.system = system;
        c.technology =
            system == OtherSystemKind::psm1000 ? CoordTechnology::analogFM : CoordTechnology::digital;
        c.currentKHz = 470000 + i * 1375;
        c.tuningMinKHz = 470000;
        c.tuningMaxKHz = 700000;
        out.append(c);
    }
    return out;
}

void BM_MakeInput(benchmark::State& state)
{
    BenchFamilyLink psm, ewdx;
    psm.channels = benchChannels(OtherSystemKind::psm1000, "psm1000/", 30);
    ewdx.channels = benchChannels(OtherSystemKind::ewdx, "ewdx/", 30);
    FamilyRegistry::shared().setProvider(OtherSystemKind::psm1000, [&psm]() -> Family& { return psm; });
    FamilyRegistry::shared().setProvider(OtherSystemKind::ewdx, [&ewdx]() -> Family& { return ewdx; });

    std::mt19937_64 rng(20261217);
    std::normal_distribution<double> noise(-100.0, 6.0);
    for (int s = 0; s < 4; ++s) {
        QList<ScanPoint> points;
        for (qint64 i = 0; i < 230000; ++i)
            points.append(ScanPoint{470000 + s * 250 + i, noise(rng)});
        ScanLibrary::shared().add(QStringLiteral("Scan %1").arg(s), QStringLiteral("bench"), points);
    }
    ManualExclusions::shared().add(600.0, 601.0);
    StationManager manager;
    auto station = StationManager::makeStore();
    station->writes().path().ingest(
        QStringLiteral("/api/rf/channels"),
        *JSONValue::parse(QByteArray(R"([{"rfChannelId":0,"frequency":562000},)"
                                     R"({"rfChannelId":1,"frequency":578000}])")));
    manager.add(station, false);
    CoordinationModel model(StationFaces::reading(StationManager::makeStore()), manager, {}, QString(),
                            false);
    model.firstLoad();
    for (auto _ : state) {
        CoordInput input = model.makeInput();
        benchmark::DoNotOptimize(input);
    }
    state.counters["hot"] = double(model.makeInput().hot.size());
    // The benchmarks after this one start from an empty library.
    while (!ScanLibrary::shared().scans().isEmpty())
        ScanLibrary::shared().remove(ScanLibrary::shared().scans().first().id);
    while (!ManualExclusions::shared().items().isEmpty())
        ManualExclusions::shared().remove(ManualExclusions::shared().items().first().id);
    FamilyRegistry::shared().restoreProvider(OtherSystemKind::psm1000);
    FamilyRegistry::shared().restoreProvider(OtherSystemKind::ewdx);
}
BENCHMARK(BM_MakeInput)->Unit(benchmark::kMillisecond);

namespace FC = FrequencyCoordinator;

constexpr quint64 kSeed = 20261217;

using BenchClocks::msSince;
using BenchClocks::processCpuMs;

/// One evaluation of the plan of a run's first attempt against one attempt
/// of the same show, in turns, and against the evaluation as it was: real
/// time (what the GUI thread waits) and the processor time of every
/// thread. Each evaluation is freed outside the time taken, as its reader
/// frees it later. Arg: in-ear transmitters.
void BM_EvaluateAgainstAttempt(benchmark::State& state)
{
    CoordInput input = CoordinationShows::inEarShow(int(state.range(0)));
    input.settings.timeBudget = 0;
    FC::detail::AttemptMaker attempts(input);
    const CoordPlan plan = attempts.make(0, kSeed)->first;
    {
        // The same checks, marks and number of products as the evaluation
        // as it was (the lists themselves are compared by the tests, on
        // plans whose lists fit in memory twice).
        const FC::Evaluation ours = FC::evaluate(plan, input);
        const FC::Evaluation kept = EvaluationBaseline::evaluate(plan, input);
        if (ours.checks != kept.checks || ours.marks != kept.marks ||
            ours.products.size() != kept.products.size()) {
            state.SkipWithError("the evaluation differs from the one kept");
            return;
        }
    }
    double evaluateMs = 0;
    double evaluateCpuMs = 0;
    double attemptMs = 0;
    double attemptCpuMs = 0;
    double beforeMs = 0;
    double beforeCpuMs = 0;
    int k = 0;
    for (auto _ : state) {
        std::optional<FC::Evaluation> held;
        auto start = std::chrono::steady_clock::now();
        double cpu = processCpuMs();
        held = FC::evaluate(plan, input);
        evaluateMs += msSince(start);
        evaluateCpuMs += processCpuMs() - cpu;
        held.reset();

        start = std::chrono::steady_clock::now();
        cpu = processCpuMs();
        auto made = attempts.make(k++ % 2 == 0 ? 0 : 2, kSeed);
        benchmark::DoNotOptimize(made);
        attemptMs += msSince(start);
        attemptCpuMs += processCpuMs() - cpu;

        start = std::chrono::steady_clock::now();
        cpu = processCpuMs();
        held = EvaluationBaseline::evaluate(plan, input);
        beforeMs += msSince(start);
        beforeCpuMs += processCpuMs() - cpu;
        held.reset();
    }
    const double n = double(state.iterations());
    state.counters["evaluate_ms"] = evaluateMs / n;
    state.counters["attempt_ms"] = attemptMs / n;
    state.counters["x_attempt"] = evaluateMs / attemptMs;
    state.counters["x_attempt_cpu"] = evaluateCpuMs / attemptCpuMs;
    state.counters["x_before"] = evaluateMs / beforeMs;
    state.counters["x_before_cpu"] = evaluateCpuMs / beforeCpuMs;
}
BENCHMARK(BM_EvaluateAgainstAttempt)
    ->Arg(40)
    ->Arg(200)
    ->Arg(400)
    ->Iterations(4)
    ->Unit(benchmark::kMillisecond);

/// The longest time between two turns of a 5 ms timer on the GUI thread
/// while a step runs: the step starts 20 ms in, and the watch ends 30 ms
/// after `done` first holds.
double longestGapMs(const std::function<void()>& step, const std::function<bool()>& done)
{
    QEventLoop loop;
    QElapsedTimer clock;
    clock.start();
    qint64 last = clock.nsecsElapsed();
    qint64 longest = 0;
    bool started = false;
    qint64 doneAt = -1;
    QTimer watch;
    watch.setTimerType(Qt::PreciseTimer);
    watch.setInterval(5);
    QObject::connect(&watch, &QTimer::timeout, &loop, [&] {
        const qint64 now = clock.nsecsElapsed();
        longest = std::max(longest, now - last);
        last = now;
        if (!started && now >= 20'000'000) {
            started = true;
            step();
        } else if (started && doneAt < 0 && done()) {
            doneAt = now;
        } else if (doneAt >= 0 && now - doneAt >= 30'000'000) {
            loop.quit();
        }
    });
    watch.start();
    loop.exec();
    return double(longest) / 1e6;
}

/// The in-ear show of n transmitters as the in-ear family's channels, on
/// the coordination screen and then on the hub page, each alone.
struct GuiShow
{
    explicit GuiShow(int n)
    {
        for (const CoordChannel& c : CoordinationShows::inEarShow(n).channels)
            family.channels.append(c);
        FamilyRegistry::shared().setProvider(OtherSystemKind::psm1000,
                                             [this]() -> Family& { return family; });
    }
    ~GuiShow() { FamilyRegistry::shared().restoreProvider(OtherSystemKind::psm1000); }

    /// The longest gap of each step, in the order of kSteps.
    std::vector<double> gaps()
    {
        std::vector<double> out;
        {
            CoordinationModel screen(StationFaces::reading(StationManager::makeStore()), manager,
                                     QList<ScanPoint>{}, QString(), false);
            screen.firstLoad();
            out.push_back(longestGapMs([&] { screen.compute(); }, [&] { return !screen.computing(); }));
            const CoordChannel first = screen.channels().value(0);
            out.push_back(longestGapMs([&] { screen.setLocked(first.id, true); }, [] { return true; }));
            screen.setLocked(first.id, false);
            out.push_back(longestGapMs(
                [&] {
                    screen.setOverrideText(
                        first.id, QString::number(double(first.tuningMinKHz + 1000) / 1000.0, 'f', 3));
                    screen.applyOverride(first);
                },
                [] { return true; }));
            screen.clearOverride(first.id);
        }
        HubSpectrumModel::Sources quiet;
        quiet.tinyResult = [] { return ScanResult{}; };
        quiet.rfeResult = [] { return ScanResult{}; };
        quiet.tinyModelKnown = [] { return false; };
        quiet.rfeModelKnown = [] { return false; };
        quiet.d6kScans = [] { return QList<DeviceScanResult>{}; };
        quiet.familyCarriers = [](OtherSystemKind) { return QList<ForeignCarrier>{}; };
        quiet.saveUnsavedSweeps = [] {};
        HubSpectrumModel hub(manager, manager.app(), quiet);
        out.push_back(longestGapMs([&] { hub.compute(); }, [&] { return !hub.computing(); }));
        out.push_back(longestGapMs([&] { hub.refresh(); }, [] { return true; }));
        out.push_back(longestGapMs([&] { hub.advanceTick(); }, [] { return true; }));
        return out;
    }

    BenchFamilyLink family;
    StationManager manager;
};

constexpr const char* kSteps[] = {"calculation_end",     "lock_edit",   "override_edit",
                                  "hub_calculation_end", "hub_refresh", "hub_tick"};

/// The longest GUI-thread gap of each step at n channels (the median of the
/// iterations), and its ratio to the same step at 40 channels, measured in
/// turns in the same run. Arg: in-ear transmitters.
void BM_GuiThreadGaps(benchmark::State& state)
{
    OtherSystems::shared().setEnabled(true, OtherSystemKind::psm1000);
    const int n = int(state.range(0));
    std::vector<std::vector<double>> large;
    std::vector<std::vector<double>> small;
    for (auto _ : state) {
        {
            GuiShow show(n);
            large.push_back(show.gaps());
        }
        GuiShow reference(40);
        small.push_back(reference.gaps());
    }
    auto median = [](std::vector<std::vector<double>> runs, std::size_t step) {
        std::vector<double> v;
        for (const auto& r : runs)
            v.push_back(r[step]);
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    for (std::size_t s = 0; s < std::size(kSteps); ++s) {
        const double gap = median(large, s);
        state.counters[std::string(kSteps[s]) + "_ms"] = gap;
        state.counters[std::string(kSteps[s]) + "_x40"] = gap / median(small, s);
    }
}
BENCHMARK(BM_GuiThreadGaps)->Arg(40)->Arg(200)->Arg(400)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // The library and the settings go to a folder of their own, never the user's.
    QTemporaryDir profile;
    qputenv("XDG_DATA_HOME", (profile.path() + QStringLiteral("/data")).toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (profile.path() + QStringLiteral("/config")).toLocal8Bit());
    UserDefaults::setRoot(profile.path() + QStringLiteral("/config"));
    AppFamilies::registerAll(FamilyRegistry::shared());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
