#pragma once

#include <QString>
#include <functional>

class QObject;

/// The application's first paint: what the first window does not show
/// waits until it has been painted, so that the window comes up sooner.
/// GUI thread.
namespace FirstPaint {

/// With this set, the first paint of the watched window writes
/// "first-paint-ns=<n>" (the monotonic clock's reading, comparable with
/// the launching process's) to standard output and ends the process at
/// once, without its quit-time work: the start-up figure of the first-paint
/// benchmark.
inline const QString kProbeSwitch = QStringLiteral("CVAIR_FIRST_PAINT_PROBE");
/// The work waits no longer than this for a window that does not paint
/// (one that starts minimised or on a hidden desktop).
inline constexpr int kLatestMs = 2000;

/// Watches `window` (the application's top-level window) for its first paint.
void watch(QObject* window);

/// Runs `work` once the watched window has been painted for the first time
/// (after that paint), or kLatestMs after the watch began when no paint
/// came; queued at once when no window is watched or it has painted
/// already. Nothing runs when `context` is gone by then.
void then(QObject* context, std::function<void()> work);

/// Forgets the watch and the waiting work (a test's next case starts afresh).
void resetForTesting();

} // namespace FirstPaint
