// Start to first paint: the application started with a fresh profile
// against a plain Qt window of the same size (bench/firstpaint), each a new
// process on the platform this benchmark runs on (offscreen unless
// QT_QPA_PLATFORM says otherwise), taking turns so that all see the same
// load. x_bare is against the window that paints nothing; x_text against
// the same window showing one line of text, which sets the fonts up as the
// application must before it can show a word. Each child reads the
// monotonic clock at its first paint and ends; the time runs from just
// before it was started.

#include "platform/FirstPaint.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <vector>

namespace {

/// Milliseconds from the start of `program` to its first paint; a negative
/// figure when it reported none.
double firstPaintMs(const QString& program, const QStringList& arguments = {})
{
    const QTemporaryDir profile;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // A profile of its own each time: the first window of a first start.
    for (const char* folder : {"home", "config", "data", "cache"})
        QDir(profile.path()).mkpath(QString::fromLatin1(folder));
    environment.insert(QStringLiteral("HOME"), profile.filePath(QStringLiteral("home")));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), profile.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), profile.filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), profile.filePath(QStringLiteral("cache")));
    if (!environment.contains(QStringLiteral("QT_QPA_PLATFORM")))
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(FirstPaint::kProbeSwitch, QStringLiteral("1"));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::SeparateChannels);
    const auto started = std::chrono::steady_clock::now().time_since_epoch();
    process.start(program, arguments);
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return -1;
    }
    const QByteArray out = process.readAllStandardOutput();
    const qsizetype at = out.indexOf("first-paint-ns=");
    if (at < 0)
        return -1;
    const long long painted = std::atoll(out.constData() + at + 15);
    return double(painted - std::chrono::duration_cast<std::chrono::nanoseconds>(started).count()) / 1e6;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n == 0 ? 0 : (n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2);
}

/// One iteration: the plain window, the plain window with its line of text, then the application.
void BM_FirstPaint(benchmark::State& state)
{
    std::vector<double> bare;
    std::vector<double> text;
    std::vector<double> app;
    for (auto _ : state) {
        const double plain = firstPaintMs(QStringLiteral(CVAIR_BARE_WINDOW));
        const double worded = firstPaintMs(QStringLiteral(CVAIR_BARE_WINDOW), {QStringLiteral("--text")});
        const double ours = firstPaintMs(QStringLiteral(CVAIR_APP));
        if (plain < 0 || worded < 0 || ours < 0) {
            state.SkipWithError("a child did not report its first paint");
            return;
        }
        bare.push_back(plain);
        text.push_back(worded);
        app.push_back(ours);
        state.SetIterationTime(ours / 1000);
    }
    state.counters["bare_ms"] = median(bare);
    state.counters["text_ms"] = median(text);
    state.counters["app_ms"] = median(app);
    state.counters["x_bare"] = median(app) / median(bare);
    state.counters["x_text"] = median(app) / median(text);
}
BENCHMARK(BM_FirstPaint)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
