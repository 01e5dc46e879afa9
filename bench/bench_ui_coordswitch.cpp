// A switch of the interface language while the frequencies hub shows the
// coordination wizard over a show of 400 in-ear transmitters, calculated:
// the window makes its pages anew in the new words and the wizard keeps its
// work. The baseline is the same switch with the wizard on its first step
// ("Scan", no table), in the same run: the time until the new page is
// first painted (`paint_step1_ms`) and the longest time the GUI thread
// stood still in the two seconds after it (the stall probe,
// `gap_step1_ms`). Against it, with the wizard on its result table
// ("Calculate and assign", every row of the show): the time until its page
// is first painted (`paint_step3_ms`) and until all its rows are on screen
// again (`rows_back_ms`, `x_rows_back` its ratio to the baseline's paint),
// and the longest gap until then (`gap_until_back_ms`, `x_gap` its ratio to
// the baseline's gap); the medians of the rounds each. A round whose rows
// were not all back within its two seconds counts as two seconds
// (`rounds_not_back` says how many); `rows_shown` counts the table's rows on
// screen at the end.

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
#include "ui/frequency/coordination/CoordResultTable.h"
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
#include <QEvent>
#include <QEventLoop>
#include <QPointer>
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

/// What one switch showed, in milliseconds from the switch (-1: never).
struct Switch
{
    double paintMs = -1;
    double rowsBackMs = -1;
    double gapMs = 0;
};

/// Notes when a wizard made after the switch (one not marked "bench.before")
/// is first painted, and keeps it.
class FirstPaint : public QObject
{
public:
    FirstPaint(const QElapsedTimer& since, double& at)
        : m_since(since)
        , m_at(at)
    {
    }
    QPointer<CoordinationView> view;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (m_at < 0 && event->type() == QEvent::Paint && qobject_cast<CoordinationView*>(watched) &&
            !watched->property("bench.before").isValid()) {
            m_at = double(m_since.nsecsElapsed()) / 1e6;
            view = static_cast<CoordinationView*>(watched);
        }
        return false;
    }

private:
    const QElapsedTimer& m_since;
    double& m_at;
};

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

    std::vector<Switch> atStep1;
    std::vector<Switch> atStep3;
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
        const QString lastRow = QStringLiteral("row:") + model.channels().last().id;
        // One switch with the wizard on `step`: when the new page was first
        // painted, when the table (if the step has one) had every row on
        // screen again, and the longest stall until then (or, without a
        // table, in the two seconds after the switch).
        const auto switchOnce = [&](CoordStep step) {
            model.setStep(step);
            spin(300);
            if (CoordinationView* before = shownWizard(window))
                before->setProperty("bench.before", true);
            Switch out;
            QElapsedTimer since;
            FirstPaint painted(since, out.paintMs);
            qApp->installEventFilter(&painted);
            QPointer<CoordResultTable> table;
            QTimer poll;
            poll.setInterval(1);
            GuiStallProbe probe;
            QObject::connect(&poll, &QTimer::timeout, [&] {
                // Looked for once the new page is painted: a search of the
                // window's widgets on every turn would slow the turns it measures.
                if (!table && painted.view)
                    table = painted.view->findChild<CoordResultTable*>(QStringLiteral("channelTable"));
                if (!table || out.rowsBackMs >= 0 || table->builtRows() < model.channels().size())
                    return;
                const QWidget* last = table->findChild<QWidget*>(lastRow);
                if (last && last->isVisible()) {
                    out.rowsBackMs = double(since.nsecsElapsed()) / 1e6;
                    out.gapMs = double(probe.longestGapMs());
                }
            });
            estonian = !estonian;
            since.start();
            poll.start();
            AppSettings::shared().setLanguage(estonian ? AppLanguage::et : AppLanguage::en);
            spin(2000);
            qApp->removeEventFilter(&painted);
            if (out.rowsBackMs < 0)
                out.gapMs = double(probe.longestGapMs());
            return out;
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
    const auto medianOf = [](const std::vector<Switch>& switches, double Switch::*figure) {
        std::vector<double> values;
        for (const Switch& s : switches)
            values.push_back(s.*figure);
        return median(values);
    };
    const double paint1 = medianOf(atStep1, &Switch::paintMs);
    const double gap1 = medianOf(atStep1, &Switch::gapMs);
    // A round whose rows were not all back within its window counts as that window.
    std::vector<Switch> backed = atStep3;
    for (Switch& s : backed)
        if (s.rowsBackMs < 0)
            s.rowsBackMs = 2000;
    const double back = medianOf(backed, &Switch::rowsBackMs);
    const double gap3 = medianOf(atStep3, &Switch::gapMs);
    state.counters["paint_step1_ms"] = paint1;
    state.counters["gap_step1_ms"] = gap1;
    state.counters["rows_back_ms"] = back;
    state.counters["gap_until_back_ms"] = gap3;
    state.counters["paint_step3_ms"] = medianOf(atStep3, &Switch::paintMs);
    state.counters["x_rows_back"] = back / std::max(paint1, 1.0);
    state.counters["x_gap"] = gap3 / std::max(gap1, 1.0);
    state.counters["rounds_not_back"] = double(
        std::count_if(atStep3.cbegin(), atStep3.cend(), [](const Switch& s) { return s.rowsBackMs < 0; }));
}
BENCHMARK(BM_LanguageSwitchGap)->Arg(400)->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return GuiBenchMain::run(argc, argv);
}
