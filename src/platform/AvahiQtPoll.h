#pragma once

#include <avahi-common/watch.h>

/// Avahi's main-loop interface over the Qt event loop: file watches are
/// socket notifiers, time-outs are Qt timers on real time. Avahi may free a watch or a
/// time-out from inside its own callback, so their memory goes only once
/// control is back in the event loop.
///
/// Thread: the GUI thread. Must outlive every Avahi object created with it.
class AvahiQtPoll
{
public:
    AvahiQtPoll();
    ~AvahiQtPoll();
    AvahiQtPoll(const AvahiQtPoll&) = delete;
    AvahiQtPoll& operator=(const AvahiQtPoll&) = delete;

    [[nodiscard]] const AvahiPoll* api() const { return &m_api; }

private:
    AvahiPoll m_api{};
};
