#pragma once

// The engine's own worker threads. A run hands its attempts to them and the
// evaluation its product labels, so neither waits behind (nor holds up) the
// application's shared thread pool. Internal to the engine.

#include <QtGlobal>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace FrequencyCoordinator::detail {

/// One thread per hardware thread, started on first use and joined at exit;
/// more once a caller asks for more at once (reserve()). Thread-safe.
class EnginePool
{
public:
    [[nodiscard]] static EnginePool& shared();

    [[nodiscard]] int size() const { return m_size.load(std::memory_order_relaxed); }
    /// The threads of the machine: what work split for speed alone uses.
    [[nodiscard]] static int hardwareThreads();
    /// Starts threads until there are at least `threads`: jobs posted
    /// together then run together, not one after another.
    void reserve(int threads);
    /// Runs the job on a pool thread, after the jobs posted before it.
    void post(std::function<void()> job);
    /// Calls body(i) for every i from 0 to count − 1, on the calling thread
    /// and on up to `helpers` pool threads at once; returns when all are
    /// done. A helper that gets its turn only after the indices ran out
    /// does nothing, so a busy pool never holds the caller up.
    void parallelFor(qsizetype count, int helpers, const std::function<void(qsizetype)>& body);

    EnginePool(const EnginePool&) = delete;
    EnginePool& operator=(const EnginePool&) = delete;

private:
    EnginePool();
    ~EnginePool();
    void work();

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::function<void()>> m_jobs;
    bool m_stopping = false;
    std::vector<std::thread> m_threads; ///< under m_mutex
    std::atomic<int> m_size{0};
};

} // namespace FrequencyCoordinator::detail
