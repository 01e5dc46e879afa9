// A switch of the interface language while the frequencies hub shows the
// coordination wizard over a show of 400 in-ear transmitters, calculated:
// the window makes its pages anew in the new words and the wizard keeps its
// work. The longest time the GUI thread stood still from the switch until
// two seconds later (the stall probe), with the wizard on
// its result table ("Calculate and assign", every row of the show) against
// the same switch with the wizard on its first step ("Scan", no table), in
// the same run: `x_step1` is their ratio, the median of the rounds each.
// `rows_shown` counts the table's rows on screen at the end.

#include "CoordinationShows.h"
#include "GuiBenchMain.h"
#include "app/compose/AppFamilies.h"
#include "app/compose/views/ShellPages.h"
#include "coordination/screen/CoordinationModel.h"
#include "foundation/settings/AppSettings.h"
#include "links/family/Family.h"
#include "links/family/FamilyRegistry.h"
#include "platform/GuiStallProbe.h"
#include "platform/UserDefaults.h"
#include "shell/AppModel.h"
#include "ui/frequency/coordination/CoordinationView.h"
#include "ui/main/window/MainWindow.h"
#include "ui/main/window/RootView.h"
#include "ui/shell/LanguageRelay.h"
#include "zadezavu/offline/OfflineStation.h"
#include "zadezavu/stations/StationManager.h"
#include "zadezavu/store/StationState.h"
#include "zadezavu/store/WriteTab.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <functional>

namespace {

class ShowFamily final : public Family, public FamilyCoordinationRole
{
public:
    QList<CoordChannel> channels;
    [[nodiscard]] QList<CoordChannel> coordinationChannels() const override { return channels; }
    [[nodiscard]] QCoro::Task<DeployResult> deployFrequency(QString, qint64 kHz) override { co_return kHz; }
    [[nodiscard]] QList<LiveChannelReading> liveChannels() const override { return {}; }
};

/// Lets the event loop run for `ms` milliseconds.
void spin(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

/// Runs the event loop until `done` holds; false after `ms` without.
bool spinUntil(const std::function<bool()>& done, int ms)
{
    QElapsedTimer since;
    since.start();
    while (!done()) {
        if (since.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

/// The wizard the window shows now (a replaced one may wait for its deferred delete).
CoordinationView* shownWizard(QWidget& window)
{
    for (CoordinationView* view : window.findChildren<CoordinationView*>()) {
        if (view->isVisible())
            return view;
    }
    return nullptr;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void BM_LanguageSwitchGap(benchmark::State& state)
{
    const int channels = int(state.range(0));
    QTemporaryDir profile;
    UserDefaults::setRoot(profile.path() + QStringLiteral("/config"));
    UserDefaults::standard().set(QStringLiteral("set.onboarded"), true);
    OfflineStation::testNoSave = true;
    ShellPages::install();
    LanguageRelay::install();
    AppSettings::shared().setLanguage(AppLanguage::en);
    AppFamilies::registerAll(FamilyRegistry::shared());
    ShowFamily show;
    show.channels = CoordinationShows::inEarShow(channels).channels;
    FamilyRegistry::shared().setProvider(OtherSystemKind::psm1000, [&show]() -> Family& { return show; });

    std::vector<double> atStep1;
    std::vector<double> atStep3;
    {
        StationManager manager;
        MainWindow window(manager);
        window.resize(1200, 800);
        window.show();
        const StationManager::StorePtr store = manager.addOffline(
            OfflineStation::create(QStringLiteral("Plan"), QStringLiteral("purple"), false, false),
            std::nullopt);
        if (!spinUntil(
                [&store] {
                    return WriteTab::of(store).connection->state().kind() ==
                           StationState::ConnectionState::connected;
                },
                20000)) {
            state.SkipWithError("the station did not come up");
            return;
        }
        manager.app().setFreqPage(FreqPage::coordination);
        if (!spinUntil([&window] { return shownWizard(window) != nullptr; }, 20000)) {
            state.SkipWithError("no coordination page");
            return;
        }
        CoordinationModel& model = shownWizard(window)->model();
        CoordinatorSettings settings = model.settings();
        settings.timeBudget = 0.3;
        model.setSettings(settings);
        model.compute();
        if (!spinUntil([&model] { return !model.computing() && model.outcome(); }, 60000)) {
            state.SkipWithError("the calculation did not end");
            return;
        }
        bool estonian = false;
        // One switch with the wizard on `step`: the longest stall in the two
        // seconds after it (the result table is whole well before).
        const auto switchOnce = [&](CoordStep step) {
            model.setStep(step);
            spin(300);
            estonian = !estonian;
            GuiStallProbe probe;
            AppSettings::shared().setLanguage(estonian ? AppLanguage::et : AppLanguage::en);
            spin(2000);
            return double(probe.longestGapMs());
        };
        for (auto _ : state) {
            atStep1.push_back(switchOnce(CoordStep::scan));
            atStep3.push_back(switchOnce(CoordStep::assign));
        }
        // What the last switch on the result table showed once the window was quiet.
        const auto* table = shownWizard(window)
                                ? shownWizard(window)->findChild<QWidget*>(QStringLiteral("channelTable"))
                                : nullptr;
        int rows = 0;
        if (table) {
            for (const QWidget* row : table->findChildren<QWidget*>())
                rows += row->objectName().startsWith(QStringLiteral("row:")) && row->isVisible() ? 1 : 0;
        }
        state.counters["channels"] = double(model.channels().size());
        state.counters["rows_shown"] = double(rows);
        model.setStep(CoordStep::scan);
    }
    spin(50);
    FamilyRegistry::shared().restoreProvider(OtherSystemKind::psm1000);
    OfflineStation::testNoSave = false;
    const double step1 = median(atStep1);
    const double step3 = median(atStep3);
    state.counters["gap_step1_ms"] = step1;
    state.counters["gap_step3_ms"] = step3;
    state.counters["x_step1"] = step3 / std::max(step1, 1.0);
}
BENCHMARK(BM_LanguageSwitchGap)->Arg(400)->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return GuiBenchMain::run(argc, argv);
}
