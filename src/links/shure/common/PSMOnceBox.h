#pragma once

#include <functional>
#include <utility>

/// The completion of one short network operation (a probe, a connection
/// test) that several events race to finish: a reply, a failure, a timer.
/// The first finish() hands its value on; every later one does nothing.
/// GUI thread: the events all arrive on its event loop, so no lock is needed.
///
///     PSMOnceBox<int> box([](int v) { qDebug() << v; });
///     box.finish(1);   // prints 1
///     box.finish(2);   // nothing
template<class T> class PSMOnceBox
{
public:
    explicit PSMOnceBox(std::function<void(T)> done)
        : m_done(std::move(done))
    {
    }

    /// True for the call that finished the box. The callback runs last, so
    /// it may destroy whatever owns the box.
    bool finish(T value)
    {
        if (m_finished)
            return false;
        m_finished = true;
        if (std::function<void(T)> done = std::exchange(m_done, {}))
            done(std::move(value));
        return true;
    }
    [[nodiscard]] bool isFinished() const { return m_finished; }

private:
    std::function<void(T)> m_done;
    bool m_finished = false;
};
