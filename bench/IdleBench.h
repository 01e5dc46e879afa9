#pragma once

// What the idle benchmarks share: a window left to itself for a stretch of
// real time, its process's processor time read around it.

#include "BenchClocks.h"

#include <QEventLoop>
#include <QTimer>

namespace IdleBench {

/// The processor time of the whole process so far, in seconds.
inline double cpuSeconds()
{
    return BenchClocks::processCpuMs() / 1000.0;
}

/// Lets the event loop run for `ms` of real time.
inline void spin(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

/// How long one idle stretch lasts: CVAIR_IDLE_SECONDS, else the caller's.
inline double idleSeconds(int fallback)
{
    bool ok = false;
    const int s = qEnvironmentVariableIntValue("CVAIR_IDLE_SECONDS", &ok);
    return ok && s > 0 ? s : fallback;
}

} // namespace IdleBench
