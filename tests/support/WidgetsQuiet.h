#pragma once

#include "support/LoopbackQuiet.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

/// LoopbackQuiet::settle() for a test of widgets: also the windows' own
/// short single-shot timers have fired, the debounces of a few frames a page
/// coalesces its work with (the sidebar's rebuild), which the event loop
/// does not count as work while they wait.
///
///     manager.setSection(AppSection::overview);
///     QVERIFY(WidgetsQuiet::settle());
namespace WidgetsQuiet {

/// The longest a timer waits that still counts as a debounce of the moment.
inline constexpr int kDebounceMs = 100;

/// No shown or hidden window holds such a timer running.
[[nodiscard]] inline bool noDebounce()
{
    for (const QWidget* top : QApplication::topLevelWidgets())
        for (const QTimer* timer : top->findChildren<QTimer*>())
            if (timer->isActive() && timer->isSingleShot() && timer->interval() <= kDebounceMs)
                return false;
    return true;
}

[[nodiscard]] inline bool settle()
{
    return LoopbackQuiet::settle(noDebounce);
}

} // namespace WidgetsQuiet
