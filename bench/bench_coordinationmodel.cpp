// The coordination screen model's input, rebuilt at every source change: 60
// channels of two families, four selected scans of 230 000 points, a base
// station's RF channels, manual and country exclusions.

#include "coordination/scans/ScanLibrary.h"
#include "coordination/screen/CoordinationModel.h"
#include "coordination/stores/ManualExclusions.h"
#include "foundation/families/OtherSystemKind.h"
#include "links/family/FamilyRegistry.h"
#include "platform/UserDefaults.h"
#include "zadezavu/stations/StationManager.h"
#include "zadezavu/store/ZadezavuStore.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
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
    station->ingest(QStringLiteral("/api/rf/channels"),
                    *JSONValue::parse(QByteArray(R"([{"rfChannelId":0,"frequency":562000},)"
                                                 R"({"rfChannelId":1,"frequency":578000}])")));
    manager.add(station, false);
    CoordinationModel model(StationManager::makeStore(), manager, {}, QString(), false);
    model.firstLoad();
    for (auto _ : state) {
        CoordInput input = model.makeInput();
        benchmark::DoNotOptimize(input);
    }
    state.counters["hot"] = double(model.makeInput().hot.size());
    FamilyRegistry::shared().restoreProvider(OtherSystemKind::psm1000);
    FamilyRegistry::shared().restoreProvider(OtherSystemKind::ewdx);
}
BENCHMARK(BM_MakeInput)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // The library and the settings go to a folder of their own, never the user's.
    QTemporaryDir profile;
    qputenv("XDG_DATA_HOME", (profile.path() + QStringLiteral("/data")).toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (profile.path() + QStringLiteral("/config")).toLocal8Bit());
    UserDefaults::setRoot(profile.path() + QStringLiteral("/config"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
