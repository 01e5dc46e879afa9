#pragma once

#include <functional>
#include <latch>
#include <thread>

/// fontconfig's own set-up (reading its XML configuration and its font
/// caches, about a sixth of a start's work, none of it needing Qt) begun on
/// a thread of its own once the application object is made, instead of when
/// Qt first reads the fonts after the single-instance check.
///
/// fontconfig does not wait for a set-up already under way: a second caller
/// meanwhile does the whole of it again. So what reads the fonts first (Qt's
/// font database) waits for this one.
class FontconfigStart
{
public:
    FontconfigStart();
    /// Runs `setUp` in place of fontconfig's (a test's stand-in).
    explicit FontconfigStart(std::function<void()> setUp);
    /// Waits for the set-up: it must not outlive whatever ends the program.
    ~FontconfigStart();
    FontconfigStart(const FontconfigStart&) = delete;
    FontconfigStart& operator=(const FontconfigStart&) = delete;

    /// Returns once the set-up is over (at once after that); any thread.
    void wait() const;

private:
    std::latch m_over{1};
    std::thread m_thread;
};
