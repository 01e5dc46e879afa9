#pragma once

// What the coordination benchmarks read their own times from, besides the
// timings Google Benchmark takes.

#include <chrono>
#include <ctime>

namespace BenchClocks {

inline double msSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

/// The processor time of every thread of the process so far, in ms: on a
/// loaded machine what work on several threads costs, apart from the
/// waiting for a turn that the real time also counts.
inline double processCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1000.0 + double(t.tv_nsec) / 1e6;
}

/// The processor time of the calling thread so far, in ms.
inline double threadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1000.0 + double(t.tv_nsec) / 1e6;
}

} // namespace BenchClocks
