#pragma once

// The yardstick of the widget benchmarks: a plain widget tree of the measured
// view's size built in the same run, so that each figure is reported as
// "x_baseline", its time divided by the tree's, and machines of different
// speed compare.

#include <QCoreApplication>
#include <QEvent>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <functional>
#include <vector>

namespace WidgetBaseline {

/// Seconds that work takes once.
inline double seconds(const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

/// The middle of single passes (the upper middle of an even count): one
/// slow pass, a page fault or a busy neighbour, moves it no more than a fast one.
inline double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    const auto middle = values.begin() + std::ptrdiff_t(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

/// Seconds of the fastest of a few runs of build.
inline double fastest(const std::function<void()>& build)
{
    double best = 1e9;
    for (int i = 0; i < 5; ++i)
        best = std::min(best, seconds(build));
    return best;
}

/// Sets the "x_baseline" counter: seconds over the state's iterations, per baseline second.
inline void report(benchmark::State& state, double seconds, double baseline)
{
    state.counters["x_baseline"] = benchmark::Counter(seconds / double(state.iterations()) / baseline);
}

/// The baseline measured like the others: build once per iteration.
inline void measure(benchmark::State& state, const std::function<void()>& build, double baseline)
{
    double total = 0;
    for (auto _ : state)
        total += seconds(build);
    report(state, total, baseline);
}

/// Seconds of building a view afresh in each of the state's iterations; what
/// a build leaves to delete later goes between them, untimed.
inline double firstBuilds(benchmark::State& state, const std::function<void()>& build)
{
    double total = 0;
    for (auto _ : state) {
        total += seconds(build);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return total;
}

/// Passes of a measured work and of its plain tree taken in turns, a tree
/// build between two measured passes, each side reported as its median: a
/// tree timed once, as the fastest of a few builds while fonts and caches
/// still fill, moved the same view's figure by up to 1.8x between runs.
class Turns
{
public:
    explicit Turns(void (*tree)())
        : m_tree(tree)
    {
    }

    /// Untimed passes of the tree and the work first, so both start with the
    /// fonts, styles and allocator pools their timed passes use.
    void warm(const std::function<void()>& work) const
    {
        for (int i = 0; i < 3; ++i) {
            m_tree();
            work();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }

    /// One tree build, outside the benchmark's own timing, until the tree
    /// has a steady median: a quick work runs for thousands of passes, and a
    /// tree beside each would take minutes.
    void treeTurn(benchmark::State& state)
    {
        if (m_treeSeconds.size() >= 15 && m_treeTotal >= 1.0)
            return;
        state.PauseTiming();
        m_treeSeconds.push_back(seconds(m_tree));
        m_treeTotal += m_treeSeconds.back();
        state.ResumeTiming();
    }

    void measured(double seconds) { m_measured.push_back(seconds); }

    /// What a build leaves to delete later, deleted outside the timing.
    static void deleteLeftovers(benchmark::State& state)
    {
        state.PauseTiming();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }

    /// A view built afresh in each of the state's iterations, warmed first,
    /// a tree between two builds, reported.
    void firstBuilds(benchmark::State& state, const std::function<void()>& build)
    {
        warm(build);
        for (auto _ : state) {
            treeTurn(state);
            measured(seconds(build));
            deleteLeftovers(state);
        }
        report(state);
    }

    /// Sets "ms", "tree_ms" and "x_baseline", the ratio of the two medians.
    void report(benchmark::State& state) const
    {
        const double m = median(m_measured);
        const double t = median(m_treeSeconds);
        state.counters["ms"] = m * 1e3;
        state.counters["tree_ms"] = t * 1e3;
        state.counters["x_baseline"] = t > 0 ? m / t : 0;
    }

private:
    void (*m_tree)();
    std::vector<double> m_measured;
    std::vector<double> m_treeSeconds;
    double m_treeTotal = 0;
};

/// The baseline tree of one benchmark file. Registers "BM_Baseline", which
/// builds it in each iteration; its fastest build is timed once, on first
/// use, and every figure of the run is reported against it.
class Tree
{
public:
    explicit Tree(void (*build)())
        : m_build(build)
    {
        benchmark::RegisterBenchmark("BM_Baseline", [this](benchmark::State& state) {
            measure(state, m_build, seconds());
        })->Unit(benchmark::kMillisecond);
    }
    Tree(const Tree&) = delete;
    Tree& operator=(const Tree&) = delete;

    [[nodiscard]] double seconds() const
    {
        if (m_seconds < 0)
            m_seconds = fastest(m_build);
        return m_seconds;
    }
    /// Sets the "x_baseline" counter from the seconds over the state's iterations.
    void report(benchmark::State& state, double total) const
    {
        WidgetBaseline::report(state, total, seconds());
    }

private:
    void (*m_build)();
    mutable double m_seconds = -1;
};

} // namespace WidgetBaseline
