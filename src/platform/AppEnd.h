#pragma once

#include <functional>

/// What must end while the application object is still there: a static
/// or long-lived object whose end sends on a connection driven by the event
/// loop (a DNS-SD daemon's, a network thread's) is otherwise ended by the
/// program's exit, after the application took its event dispatcher, where a
/// timer or socket notifier can no longer be used.
///
///     AppEnd::hold(this, [this] { close(); }); // once it holds a connection
///     AppEnd::release(this);                   // closed or gone first
///
/// Each held end runs once, in the application's post routines (as it goes,
/// before its event dispatcher does). An end held while no application
/// exists is never run.
///
/// Thread: the GUI thread.
namespace AppEnd {

/// Calls `end` as the application goes, unless released first; holding
/// `owner` again replaces its end.
void hold(const void* owner, std::function<void()> end);
/// `owner` ended on its own: nothing is called for it.
void release(const void* owner);

} // namespace AppEnd
