#pragma once

#include <QCoroTask>
#include <QtGlobal>

/// Waits for the application's windows to hold still before a check looks
/// at them: every posted layout has run, and so has every resize, move,
/// show or hide those layouts and the timers and queued calls they set off
/// deferred, so that a few turns of the event loop in a row change no
/// widget's geometry. A loaded machine takes longer to get there, never
/// shows a window half laid out. A value that changes a text without
/// changing a widget's geometry does not count. GUI thread.
namespace LayoutSettle {

/// One turn: long enough for a short timer that the turn before set off
/// (a page that builds a section a turn) to have come due.
inline constexpr qint64 kTurnMs = 20;
/// The turns in a row that change no geometry.
inline constexpr int kQuietTurns = 3;
/// Only a guard against a window that never holds still (an animation of
/// its geometry): far above what any page needs on a loaded machine.
inline constexpr qint64 kGuardMs = 30000;

/// True once the windows hold still; false when they still moved after kGuardMs.
[[nodiscard]] QCoro::Task<bool> settled();

} // namespace LayoutSettle
