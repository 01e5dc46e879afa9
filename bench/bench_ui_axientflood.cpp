// The Axient page on screen beside a simulated AD4Q while three clients
// outside the application flood that receiver (each toggling the four
// channels' mutes and reading every echo, as a careless show-control script
// would) and the charger link reconnects (the simulated charger is stopped
// each time its link is up, so the manager connects again): the GUI
// thread's heartbeat (a 1 ms timer; its longest gap and the spread of its
// gaps), what the GUI thread spent its time on (each event it delivered,
// timed, by receiver and kind), the application link's messages, the
// page's refreshes, paint passes and layout passes a second, and how many
// events a click on a strip waits behind before the inspector shows it and
// before the inspector paints. The baseline, measured first in the same
// run, is the same window with the same charger reconnecting and no flood;
// x_idle is each figure against it. CVAIR_FLOOD_SECONDS sets a stretch's
// length (5 s).
//   bash scripts/netless.sh build-app/bench/bench_ui_axientflood

#include "BenchClocks.h"
#include "FloodClient.h"
#include "IdleBench.h"
#include "ScratchProfile.h"
#include "foundation/families/OtherSystems.h"
#include "foundation/families/SystemAccess.h"
#include "foundation/net/NetworkStats.h"
#include "links/shure/axient/AXSimulator.h"
#include "links/shure/axient/AxientManager.h"
#include "links/shure/sbc/SBCManager.h"
#include "links/shure/sbc/SBCSimulator.h"
#include "platform/UserDefaults.h"
#include "ui/families/axient/AxientView.h"
#include "ui/kit/meters/ChannelStripKit.h"
#include "ui/kit/scale/UIScale.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QHash>
#include <QMouseEvent>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

const QString kAxient = AXSimulator::kPrefix + u'1';
const QString kCharger = SBCSimulator::kPrefix + u'1';
constexpr int kFlooders = 3;

int stretchMs()
{
    return int(IdleBench::idleSeconds(5) * 1000);
}

/// The application: every event the GUI thread delivers from its loop is
/// timed (nested deliveries count in the outer one; other threads' are not), keyed by the receiver's
/// class (a timer's by its owner's) and the event's kind.
class TimedApplication final : public QApplication
{
public:
    using QApplication::QApplication;

    struct Cost
    {
        qint64 count = 0;
        qint64 ns = 0;
        qint64 longestNs = 0;
        qint64 over8ms = 0;
    };

    bool notify(QObject* receiver, QEvent* event) override
    {
        // Only the GUI thread's own deliveries: the simulators' threads
        // deliver theirs through here too.
        if (!timing || m_depth > 0 || QThread::currentThread() != thread())
            return QApplication::notify(receiver, event);
        const QByteArray key = keyOf(receiver, event);
        QElapsedTimer took;
        took.start();
        ++m_depth;
        const bool r = QApplication::notify(receiver, event);
        --m_depth;
        const qint64 ns = took.nsecsElapsed();
        Cost& c = costs[key];
        ++c.count;
        c.ns += ns;
        c.longestNs = std::max(c.longestNs, ns);
        c.over8ms += ns > 8'000'000 ? 1 : 0;
        ++delivered;
        if (afterEach)
            afterEach();
        return r;
    }

    bool timing = false;
    qint64 delivered = 0;
    QHash<QByteArray, Cost> costs;
    std::function<void()> afterEach;

private:
    static QByteArray keyOf(QObject* receiver, QEvent* event)
    {
        QObject* named = receiver;
        const QByteArray cls = receiver->metaObject()->className();
        if ((cls == "QTimer" || cls == "ClockTimer" || cls == "QSocketNotifier") && receiver->parent())
            named = receiver->parent();
        QByteArray key = named->metaObject()->className();
        if (named != receiver)
            key += '/' + cls;
        return key + ' ' + typeName(event->type());
    }
    static QByteArray typeName(QEvent::Type type)
    {
        switch (type) {
        case QEvent::Timer: return "Timer";
        case QEvent::MetaCall: return "MetaCall";
        case QEvent::SockAct: return "SockAct";
        case QEvent::UpdateRequest: return "UpdateRequest";
        case QEvent::LayoutRequest: return "LayoutRequest";
        case QEvent::Paint: return "Paint";
        case QEvent::DeferredDelete: return "DeferredDelete";
        case QEvent::MouseButtonPress: return "MousePress";
        case QEvent::MouseButtonRelease: return "MouseRelease";
        default: return QByteArray::number(int(type));
        }
    }

    int m_depth = 0;
};

TimedApplication* timedApp()
{
    return static_cast<TimedApplication*>(qApp);
}

/// The gaps between the turns of a timer asking to run every millisecond.
class Heartbeat final : public QObject
{
public:
    Heartbeat()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            const qint64 now = m_since.nsecsElapsed();
            gapsUs.push_back((now - m_last) / 1000);
            m_last = now;
        });
        m_since.start();
        m_timer.start(1);
    }
    std::vector<qint64> gapsUs;

    /// The gap at quantile q (0…1) in ms.
    [[nodiscard]] double quantileMs(double q) const
    {
        if (gapsUs.empty())
            return 0;
        std::vector<qint64> sorted = gapsUs;
        std::sort(sorted.begin(), sorted.end());
        return double(sorted[std::min(sorted.size() - 1, std::size_t(q * double(sorted.size())))]) / 1000.0;
    }
    /// The share of the stretch spent in gaps longer than `ms`.
    [[nodiscard]] double shareOver(double ms) const
    {
        qint64 total = 0;
        qint64 over = 0;
        for (const qint64 g : gapsUs) {
            total += g;
            over += double(g) / 1000.0 > ms ? g : 0;
        }
        return total ? double(over) / double(total) : 0;
    }

private:
    QTimer m_timer;
    QElapsedTimer m_since;
    qint64 m_last = 0;
};

/// Counts what the window does: paint passes (an update request to the
/// window), widget paints, layout passes, the page's refreshes (the
/// manager's publications) and the application link's messages.
class WindowCounter final : public QObject
{
public:
    explicit WindowCounter(QWidget* window)
        : m_window(window)
    {
        qApp->installEventFilter(this);
        connect(&AxientManager::shared(), &AxientManager::changed, this, [this] { ++refreshes; });
        m_bytes0 = NetworkStats::shared().totals(AxientManager::kStatsTarget).received;
    }
    ~WindowCounter() override { qApp->removeEventFilter(this); }
    qint64 passes = 0;
    qint64 paints = 0;
    qint64 layouts = 0;
    qint64 refreshes = 0;
    [[nodiscard]] qint64 linkBytes() const
    {
        return NetworkStats::shared().totals(AxientManager::kStatsTarget).received - m_bytes0;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!watched->isWidgetType())
            return false;
        const auto* w = static_cast<QWidget*>(watched);
        if (event->type() == QEvent::UpdateRequest && w == m_window)
            ++passes;
        else if (event->type() == QEvent::Paint && w->window() == m_window)
            ++paints;
        else if (event->type() == QEvent::LayoutRequest && w->window() == m_window)
            ++layouts;
        return false;
    }

private:
    QWidget* m_window;
    qint64 m_bytes0 = 0;
};

/// Clicks strips in turn every 250 ms and counts the events the GUI thread
/// delivers from the click's posting until the page's selection holds the
/// strip (the inspector is set in the same call) and on until the
/// inspector paints.
class Clicker final : public QObject
{
public:
    Clicker(AxientView* view, QWidget* inspector)
        : m_view(view)
        , m_inspector(inspector)
    {
        qApp->installEventFilter(this);
        connect(&m_timer, &QTimer::timeout, this, &Clicker::click);
        m_timer.start(250);
        timedApp()->afterEach = [this] { afterEach(); };
    }
    ~Clicker() override
    {
        timedApp()->afterEach = nullptr;
        qApp->removeEventFilter(this);
    }
    std::vector<qint64> toSelected;
    std::vector<qint64> toPainted;
    std::vector<double> msToPainted;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (m_phase == Phase::painting && event->type() == QEvent::Paint && watched->isWidgetType() &&
            (watched == m_inspector || m_inspector->isAncestorOf(static_cast<QWidget*>(watched)))) {
            toPainted.push_back(timedApp()->delivered - m_selectedAt);
            msToPainted.push_back(double(m_took.nsecsElapsed()) / 1e6);
            m_phase = Phase::idle;
        }
        return false;
    }

private:
    enum class Phase { idle, selecting, painting };

    void click()
    {
        if (m_phase != Phase::idle)
            return;
        const QStringList ids = m_view->stripIds();
        if (ids.isEmpty())
            return;
        m_id = ids.at(m_next++ % ids.size());
        ChannelStripFrame* strip = m_view->stripFrame(m_id);
        const QPointF at(strip->width() / 2.0, strip->height() / 2.0);
        const QPointF global = strip->mapToGlobal(at);
        m_postedAt = timedApp()->delivered;
        m_took.start();
        m_phase = Phase::selecting;
        QCoreApplication::postEvent(strip, new QMouseEvent(QEvent::MouseButtonPress, at, global,
                                                           Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
        QCoreApplication::postEvent(strip, new QMouseEvent(QEvent::MouseButtonRelease, at, global,
                                                           Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
    }
    void afterEach()
    {
        if (m_phase == Phase::selecting && m_view->selection() == QSet<QString>{m_id}) {
            m_selectedAt = timedApp()->delivered;
            toSelected.push_back(m_selectedAt - m_postedAt);
            m_phase = Phase::painting;
        }
    }

    AxientView* m_view;
    QWidget* m_inspector;
    QTimer m_timer;
    QElapsedTimer m_took;
    Phase m_phase = Phase::idle;
    QString m_id;
    int m_next = 0;
    qint64 m_postedAt = 0;
    qint64 m_selectedAt = 0;
};

template<class T> double median(std::vector<T> v)
{
    if (v.empty())
        return -1;
    std::sort(v.begin(), v.end());
    return double(v[v.size() / 2]);
}
template<class T> double most(const std::vector<T>& v)
{
    return v.empty() ? -1 : double(*std::max_element(v.begin(), v.end()));
}

bool axientConnected()
{
    const std::optional<AXDevice> d = AxientManager::shared().state(kAxient);
    return d && d->connected && !d->channels.isEmpty();
}
bool chargerConnected()
{
    return SBCManager::shared().state(kCharger).value_or(SBCCharger{}).connected;
}

/// The page on screen over the connected receiver and charger, once.
AxientScreen* screen()
{
    static AxientScreen* shown = [] {
        AXSimulator::shared().setPortBase(0);
        SBCSimulator::shared().setPortBase(0);
        UserDefaults::standard().set(AxientManager::kHostsKey, QVariantList{kAxient});
        UserDefaults::standard().set(SBCManager::kHostsKey, QVariantList{kCharger});
        for (const OtherSystemKind kind : {OtherSystemKind::axient, OtherSystemKind::sbc}) {
            OtherSystems::shared().setEnabled(true, kind);
            OtherSystems::shared().setAccess(SystemAccess::online, kind);
        }
        AxientManager::shared().start();
        (void)SBCManager::shared();
        QCoreApplication::sendPostedEvents();
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 20'000 && !(axientConnected() && chargerConnected()))
            IdleBench::spin(50);
        auto* s = new AxientScreen;
        s->resize(UIScale::px(s, 1100), UIScale::px(s, 720));
        s->show();
        IdleBench::spin(1000); // laid out, painted once, meters moving
        return s;
    }();
    return shown;
}

/// Stops the simulated charger whenever its link has been up a moment, so
/// the manager connects again; counts the reconnections.
class ChargerBouncer final : public QObject
{
public:
    ChargerBouncer()
    {
        connect(&m_timer, &QTimer::timeout, this, [this] {
            const bool up = chargerConnected();
            if (up && !m_wasUp)
                ++reconnects;
            m_wasUp = up;
            if (up && ++m_upTicks >= 5) {
                m_upTicks = 0;
                SBCSimulator::shared().stop(kCharger);
            }
        });
        m_timer.start(100);
    }
    int reconnects = 0;

private:
    QTimer m_timer;
    bool m_wasUp = true;
    int m_upTicks = 0;
};

struct Stretch
{
    double longestMs = 0;
    double p50Ms = 0;
    double p99Ms = 0;
    double p999Ms = 0;
    double shareOver16 = 0;
    double guiCpuShare = 0;
    double passesPerS = 0;
    double paintsPerS = 0;
    double layoutsPerS = 0;
    double refreshesPerS = 0;
    double linkKBPerS = 0;
    double clickEventsMedian = 0;
    double clickEventsMost = 0;
    double paintEventsMedian = 0;
    double paintEventsMost = 0;
    double clickMsMedian = 0;
    double clickMsMost = 0;
    int reconnects = 0;
    int clicks = 0;
    QHash<QByteArray, TimedApplication::Cost> costs;
};

Stretch measure(bool flood)
{
    AxientScreen* s = screen();
    AxientView* view = s->view();
    const quint16 port = AXSimulator::shared().portOf(kAxient).value_or(0);
    std::vector<std::unique_ptr<FloodClient>> clients;
    if (flood) {
        QByteArray toggles;
        for (int ch = 1; ch <= 4; ++ch)
            toggles += "< SET " + QByteArray::number(ch) + " AUDIO_MUTE TOGGLE >";
        for (int i = 0; i < kFlooders; ++i) {
            clients.push_back(std::make_unique<FloodClient>(port));
            clients.back()->flood(toggles.repeated(200'000));
        }
        IdleBench::spin(300); // the flood under way
    }
    ChargerBouncer bouncer;
    WindowCounter counter(s);
    Clicker clicker(view, view->inspector());
    Heartbeat beat;
    TimedApplication* app = timedApp();
    app->costs.clear();
    app->timing = true;
    const double cpu0 = BenchClocks::threadCpuMs();
    QElapsedTimer wall;
    wall.start();
    IdleBench::spin(stretchMs());
    const double seconds = double(wall.nsecsElapsed()) / 1e9;
    const double cpu = BenchClocks::threadCpuMs() - cpu0;
    app->timing = false;

    Stretch r;
    r.longestMs = beat.quantileMs(1.0);
    r.p50Ms = beat.quantileMs(0.5);
    r.p99Ms = beat.quantileMs(0.99);
    r.p999Ms = beat.quantileMs(0.999);
    r.shareOver16 = beat.shareOver(16);
    r.guiCpuShare = cpu / 1000.0 / seconds;
    r.passesPerS = double(counter.passes) / seconds;
    r.paintsPerS = double(counter.paints) / seconds;
    r.layoutsPerS = double(counter.layouts) / seconds;
    r.refreshesPerS = double(counter.refreshes) / seconds;
    r.linkKBPerS = double(counter.linkBytes()) / 1e3 / seconds;
    r.clickEventsMedian = median(clicker.toSelected);
    r.clickEventsMost = most(clicker.toSelected);
    r.paintEventsMedian = median(clicker.toPainted);
    r.paintEventsMost = most(clicker.toPainted);
    r.clickMsMedian = median(clicker.msToPainted);
    r.clickMsMost = most(clicker.msToPainted);
    r.clicks = int(clicker.toPainted.size());
    r.reconnects = bouncer.reconnects;
    r.costs = app->costs;
    return r;
}

void report(const char* name, const Stretch& r)
{
    std::vector<std::pair<QByteArray, TimedApplication::Cost>> rows;
    for (auto it = r.costs.cbegin(); it != r.costs.cend(); ++it)
        rows.emplace_back(it.key(), it.value());
    std::sort(rows.begin(), rows.end(),
              [](const auto& a, const auto& b) { return a.second.ns > b.second.ns; });
    std::fprintf(stderr, "%s: the GUI thread's deliveries, most time first\n", name);
    std::fprintf(stderr, "  %-60s %8s %10s %10s %6s\n", "receiver event", "count", "total_ms", "longest_ms",
                 ">8ms");
    for (std::size_t i = 0; i < std::min<std::size_t>(rows.size(), 14); ++i)
        std::fprintf(stderr, "  %-60s %8lld %10.1f %10.2f %6lld\n", rows[i].first.constData(),
                     rows[i].second.count, double(rows[i].second.ns) / 1e6,
                     double(rows[i].second.longestNs) / 1e6, rows[i].second.over8ms);
}

void counters(benchmark::State& state, const Stretch& r)
{
    state.counters["gap_ms"] = r.longestMs;
    state.counters["gap_p50_ms"] = r.p50Ms;
    state.counters["gap_p99_ms"] = r.p99Ms;
    state.counters["gap_p999_ms"] = r.p999Ms;
    state.counters["share_in_gaps_over_16ms"] = r.shareOver16;
    state.counters["gui_core"] = r.guiCpuShare;
    state.counters["passes_per_s"] = r.passesPerS;
    state.counters["paints_per_s"] = r.paintsPerS;
    state.counters["layouts_per_s"] = r.layoutsPerS;
    state.counters["refreshes_per_s"] = r.refreshesPerS;
    state.counters["link_kB_per_s"] = r.linkKBPerS;
    state.counters["click_events_median"] = r.clickEventsMedian;
    state.counters["click_events_most"] = r.clickEventsMost;
    state.counters["paint_events_median"] = r.paintEventsMedian;
    state.counters["paint_events_most"] = r.paintEventsMost;
    state.counters["click_ms_median"] = r.clickMsMedian;
    state.counters["click_ms_most"] = r.clickMsMost;
    state.counters["clicks"] = r.clicks;
    state.counters["charger_reconnects"] = r.reconnects;
}

Stretch g_baseline;

void BM_Baseline(benchmark::State& state)
{
    for (auto _ : state) {
        g_baseline = measure(false);
        state.SetIterationTime(double(stretchMs()) / 1000.0);
    }
    state.counters["connected"] = axientConnected() ? 1 : 0;
    counters(state, g_baseline);
    report("baseline", g_baseline);
}
BENCHMARK(BM_Baseline)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

void BM_ThreeFlooding(benchmark::State& state)
{
    Stretch r;
    for (auto _ : state) {
        r = measure(true);
        state.SetIterationTime(double(stretchMs()) / 1000.0);
    }
    state.counters["connected"] = axientConnected() ? 1 : 0;
    counters(state, r);
    if (g_baseline.longestMs > 0) {
        state.counters["x_idle_gap"] = r.longestMs / g_baseline.longestMs;
        state.counters["x_idle_p99"] = g_baseline.p99Ms > 0 ? r.p99Ms / g_baseline.p99Ms : 0;
        state.counters["x_idle_gui_core"] =
            g_baseline.guiCpuShare > 0 ? r.guiCpuShare / g_baseline.guiCpuShare : 0;
    }
    report("three flooding", r);
}
BENCHMARK(BM_ThreeFlooding)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char** argv)
{
    const ScratchProfile profile;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TimedApplication app(argc, argv);
    UIScaleController::shared().install();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
