#pragma once

// The entry of the widget benchmarks: widgets need a GUI application, which
// runs offscreen unless a platform was asked for; no window is shown.

#include <QApplication>
#include <benchmark/benchmark.h>
#include <functional>
#include <malloc.h>
#include <vector>

namespace GuiBenchMain {

/// Fixed allocator thresholds: no pass hands its memory back to the system
/// for the next one to fault in again, which moved a floor from 0.2 to 0.7 ms
/// between runs.
inline void keepFreedMemory()
{
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
}

/// What a benchmark keeps between its runs (widgets made once) goes before
/// the application does: a function-local static would outlive it.
inline std::vector<std::function<void()>>& endings()
{
    static std::vector<std::function<void()>> all;
    return all;
}
inline void atEnd(std::function<void()> ending)
{
    endings().push_back(std::move(ending));
}

inline int run(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (auto it = endings().rbegin(); it != endings().rend(); ++it)
        (*it)();
    endings().clear();
    return 0;
}

} // namespace GuiBenchMain
