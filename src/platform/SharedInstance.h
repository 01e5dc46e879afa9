#pragma once

#include <memory>

/// Holder for the process-wide objects the application calls `shared`.
/// The object is created on first use on the calling (GUI) thread; tests
/// call reset() so that each test case starts from a fresh instance.
template<class T> class SharedInstance
{
public:
    static T& get()
    {
        auto& s = slot();
        if (!s)
            s = std::make_unique<T>();
        return *s;
    }
    static bool exists() { return slot() != nullptr; }
    static void reset() { slot().reset(); }
    /// Installs a prepared instance (for example one bound to a fake).
    static void install(std::unique_ptr<T> instance) { slot() = std::move(instance); }

private:
    static std::unique_ptr<T>& slot()
    {
        static std::unique_ptr<T> instance;
        return instance;
    }
};
