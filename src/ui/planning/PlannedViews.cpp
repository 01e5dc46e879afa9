/*
 * Binds the shell's planned inspector slot to a factory that makes a new inspector under the
 * caller's parent on each call.
 */
#include "ui/planning/PlannedViews.h"

#include "ui/planning/PlannedChannelInspector.h"
#include "ui/shell/ShellSlots.h"

namespace PlannedViews {

void install(ShellSlots& slots)
{
    slots.plannedInspector = [](OtherSystemKind kind, const QSet<QString>& channelIds,
                                QWidget* parent) -> QWidget* {
        return new PlannedChannelInspector(kind, channelIds, parent);
    };
}

} // namespace PlannedViews
