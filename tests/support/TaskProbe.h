#pragma once

#include <QCoroTask>
#include <memory>
#include <optional>

/// The outcome of a coroutine the test lets run while it goes on (advancing
/// the clock, answering as a peer): `done` once it ended, with its value.
template<class T> struct TaskProbe
{
    bool done = false;
    std::optional<T> value;
};

template<class T> std::shared_ptr<TaskProbe<T>> probeTask(QCoro::Task<T> task)
{
    auto probe = std::make_shared<TaskProbe<T>>();
    [](QCoro::Task<T> t, std::shared_ptr<TaskProbe<T>> p) -> QCoro::Task<> {
        p->value.emplace(co_await std::move(t));
        p->done = true;
    }(std::move(task), probe);
    return probe;
}

inline std::shared_ptr<TaskProbe<bool>> probeTask(QCoro::Task<> task)
{
    auto probe = std::make_shared<TaskProbe<bool>>();
    [](QCoro::Task<> t, std::shared_ptr<TaskProbe<bool>> p) -> QCoro::Task<> {
        co_await std::move(t);
        p->value = true;
        p->done = true;
    }(std::move(task), probe);
    return probe;
}
