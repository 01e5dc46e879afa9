#pragma once

#include <QString>

class QObject;

/// The start-up figure of the first-paint benchmark: with kSwitch set, the
/// first paint of the watched window writes "first-paint-ns=<n>" (the
/// monotonic clock's reading, comparable with the launching process's) to
/// standard output and ends the process at once, without its quit-time
/// work. Without the switch it does nothing. GUI thread.
namespace FirstPaintProbe {

inline const QString kSwitch = QStringLiteral("CVAIR_FIRST_PAINT_PROBE");

/// Watches `window` (a top-level widget) when the switch is set.
void watch(QObject* window);

} // namespace FirstPaintProbe
