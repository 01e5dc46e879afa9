#include "coordination/engine/EnginePool.h"

#include <atomic>
#include <memory>

namespace FrequencyCoordinator::detail {

EnginePool& EnginePool::shared()
{
    static EnginePool pool;
    return pool;
}

EnginePool::EnginePool()
{
    const unsigned n = std::max(1u, std::thread::hardware_concurrency());
    m_threads.reserve(n);
    for (unsigned i = 0; i < n; ++i)
        m_threads.emplace_back([this] { work(); });
}

EnginePool::~EnginePool()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    for (std::thread& t : m_threads)
        t.join();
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
