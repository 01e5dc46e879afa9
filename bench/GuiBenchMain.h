#pragma once

// The entry of the widget benchmarks: widgets need a GUI application, which
// runs offscreen unless a platform was asked for; no window is shown.

#include <QApplication>
#include <benchmark/benchmark.h>

namespace GuiBenchMain {

inline int run(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace GuiBenchMain
