// Searching the whole built-in manual, as the manual page does at every
// keystroke and every redraw of its result list: each section's body reduced
// to plain text and folded anew, nothing cached.

#include "manual/ManualNavigator.h"
#include "platform/UserDefaults.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <chrono>

namespace {

struct Fixture
{
    Fixture() { UserDefaults::setRoot(dir.path()); }
    QTemporaryDir dir;
};

ManualNavigator& navigator()
{
    static Fixture fixture;
    static ManualNavigator nav;
    return nav;
}

const char* const kQueries[] = {"antenna", "HAIRED carrier", "link mode", "zzz"};

void BM_Search(benchmark::State& state)
{
    ManualNavigator& nav = navigator();
    const QString query = QString::fromLatin1(kQueries[state.range(0)]);
    for (auto _ : state) {
        auto hits = nav.search(query);
        benchmark::DoNotOptimize(hits);
    }
    state.SetLabel(query.toStdString());
}
BENCHMARK(BM_Search)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

/// The search against the least a search can do over the same book: a
/// case-insensitive substring test of each raw title and body, without
/// plain text or folding. Timed in turns inside one run, so a loaded
/// machine slows both alike; "ratio" is the search's time over that one's.
void BM_SearchAgainstRawScan(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    ManualNavigator& nav = navigator();
    const QString query = QStringLiteral("HAIRED carrier");
    const QStringList words = query.split(u' ');
    Clock::duration ours{};
    Clock::duration raw{};
    for (auto _ : state) {
        auto start = Clock::now();
        {
            auto hits = nav.search(query);
            benchmark::DoNotOptimize(hits);
        }
        ours += Clock::now() - start;
        start = Clock::now();
        int found = 0;
        for (const ManualChapter& chapter : nav.book().chapters) {
            for (const ManualSection& section : chapter.sections) {
                const QString text = section.title() + u' ' + section.body();
                bool all = true;
                for (const QString& word : words)
                    all = all && text.contains(word, Qt::CaseInsensitive);
                found += all ? 1 : 0;
            }
        }
        benchmark::DoNotOptimize(found);
        raw += Clock::now() - start;
    }
    const auto us = [&](Clock::duration d) {
        return std::chrono::duration<double, std::micro>(d).count() / double(state.iterations());
    };
    state.counters["search_us"] = us(ours);
    state.counters["raw_us"] = us(raw);
    state.counters["ratio"] = double(ours.count()) / double(raw.count());
}
BENCHMARK(BM_SearchAgainstRawScan)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

} // namespace

BENCHMARK_MAIN();
