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
