#include "coordination/engine/EnginePool.h"

#include <atomic>
#include <memory>

namespace FrequencyCoordinator::detail {

EnginePool& EnginePool::shared()
{
    static EnginePool pool;
    return pool;
}

int EnginePool::hardwareThreads()
{
    return int(std::max(1u, std::thread::hardware_concurrency()));
}

EnginePool::EnginePool()
{
    reserve(hardwareThreads());
}

EnginePool::~EnginePool()
{
    std::vector<std::thread> threads;
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
        threads.swap(m_threads);
    }
    m_wake.notify_all();
    for (std::thread& t : threads)
        t.join();
}

void EnginePool::reserve(int threads)
{
    const std::lock_guard lock(m_mutex);
    if (m_stopping)
        return;
    while (int(m_threads.size()) < threads)
        m_threads.emplace_back([this] { work(); });
    m_size.store(int(m_threads.size()), std::memory_order_relaxed);
}

void EnginePool::post(std::function<void()> job)
{
    {
        const std::lock_guard lock(m_mutex);
        m_jobs.push_back(std::move(job));
    }
    m_wake.notify_one();
}

void EnginePool::work()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stopping || !m_jobs.empty(); });
        if (m_jobs.empty())
            return;
        std::function<void()> job = std::move(m_jobs.front());
        m_jobs.pop_front();
        lock.unlock();
        job();
        job = nullptr;
        lock.lock();
    }
}

void EnginePool::parallelFor(qsizetype count, int helpers, const std::function<void(qsizetype)>& body)
{
    struct Shared
    {
        std::mutex mutex;
        std::condition_variable idle;
        std::atomic<qsizetype> next{0};
        qsizetype count = 0;
        int active = 0;
        const std::function<void(qsizetype)>* body = nullptr;
    };
    auto shared = std::make_shared<Shared>();
    shared->count = count;
    shared->body = &body;
    auto drain = [](Shared& s) {
        for (qsizetype i = s.next++; i < s.count; i = s.next++)
            (*s.body)(i);
    };
    for (int h = 0; h < std::min<qsizetype>(helpers, count - 1); ++h) {
        post([shared, drain] {
            {
                // Past this point the caller waits for us; before it, the
                // caller may be gone with everything body refers to.
                const std::lock_guard lock(shared->mutex);
                if (shared->next.load() >= shared->count)
                    return;
                ++shared->active;
            }
            drain(*shared);
            const std::lock_guard lock(shared->mutex);
            if (--shared->active == 0)
                shared->idle.notify_all();
        });
    }
    drain(*shared);
    std::unique_lock lock(shared->mutex);
    shared->idle.wait(lock, [&] { return shared->active == 0; });
}

} // namespace FrequencyCoordinator::detail
