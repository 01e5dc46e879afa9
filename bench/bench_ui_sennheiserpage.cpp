// One publication on the combined Sennheiser page with 200 strips: new
// levels for every channel of 50 EW-DX receivers with four channels each
// (planned ones, so nothing connects), shown by the page on the strips it
// keeps (its one redraw a turn updates them in place), next to the same page built anew
// in the same run. The counters give both times per publication, their
// ratio and how many publications a second the in-place path keeps up with
// (about 8 are asked for). Ten publications: a rebuild costs a lot more.

#include "GuiBenchMain.h"
#include "foundation/families/OtherSystems.h"
#include "links/sennheiser/ewdx/EWDXManager.h"
#include "platform/UserDefaults.h"
#include "ui/families/FamilyViewRegistry.h"
#include "ui/families/ewdx/EWDXViews.h"
#include "ui/families/sennheiser/SennheiserView.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>

namespace {

QStringList benchReceivers()
{
    EWDXManager& ew = EWDXManager::shared();
    QStringList hosts;
    for (int n = 0; n < 50; ++n) {
        const QString host = QStringLiteral("offline-rack%1").arg(n, 3, 10, QLatin1Char('0'));
        ew.planning().addOfflineDevice(host);
        for (int i = 0; i < 4; ++i) {
            ew.chan(host, i, [&](EWDXChannel& c) {
                c.name = QStringLiteral("CH %1").arg(n * 4 + i + 1);
                c.frequencyKHz = 518000 + (n * 4 + i) * 325;
            });
        }
        hosts.append(host);
    }
    return hosts;
}

/// The levels of one publication.
void benchLevels(const QStringList& hosts, int step)
{
    EWDXManager& ew = EWDXManager::shared();
    for (qsizetype n = 0; n < hosts.size(); ++n) {
        for (int i = 0; i < 4; ++i) {
            ew.chan(hosts.at(n), i, [&](EWDXChannel& c) {
                const double level = double((step + n + i) % 30);
                c.rssi = -60.0 - level;
                c.lqi = 40 + (step + i) % 60;
                c.level = -40.0 + level;
            });
        }
    }
}

void BM_PublishInPlaceAgainstRebuild(benchmark::State& state)
{
    QTemporaryDir profile;
    UserDefaults::setRoot(profile.path() + QStringLiteral("/config"));
    EWDXViews::registerIn(FamilyViewRegistry::shared());
    OtherSystems::shared().setEnabled(true, OtherSystemKind::ewdx);
    const QStringList hosts = benchReceivers();
    SennheiserView page;
    page.resize(1400, 900);
    page.refresh();

    using Clock = std::chrono::steady_clock;
    double inPlace = 0;
    double rebuilt = 0;
    int step = 1;
    for (auto _ : state) {
        benchLevels(hosts, step++);
        // The page's one redraw of this publication, queued by the changes.
        const auto t0 = Clock::now();
        QCoreApplication::processEvents();
        const auto t1 = Clock::now();
        {
            SennheiserView fresh;
            fresh.resize(1400, 900);
            QCoreApplication::processEvents();
        }
        const auto t2 = Clock::now();
        const double a = std::chrono::duration<double>(t1 - t0).count();
        inPlace += a;
        rebuilt += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(a);
    }
    const double n = double(state.iterations());
    state.counters["strips"] = double(page.stripIds().size());
    state.counters["in_place_ms"] = n ? inPlace / n * 1000 : 0;
    state.counters["rebuilt_ms"] = n ? rebuilt / n * 1000 : 0;
    state.counters["ratio"] = rebuilt > 0 ? inPlace / rebuilt : 0;
    state.counters["per_second"] = inPlace > 0 ? n / inPlace : 0;
}
BENCHMARK(BM_PublishInPlaceAgainstRebuild)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return GuiBenchMain::run(argc, argv);
}
