/*
 * Fills two shell slots with factories, through which the shell makes the planning bar and the
 * rack order sheet.
 */
#include "ui/planning/PlanningScreens.h"

#include "ui/planning/RackOrderSheet.h"
#include "ui/planning/SystemPlanningBar.h"
#include "ui/shell/ShellSlots.h"

namespace PlanningScreens {

void install(ShellSlots& slots)
{
    slots.planningBar = [](OtherSystemKind kind, QWidget* parent) -> QWidget* {
        return new SystemPlanningBar(kind, parent);
    };
    slots.rackOrderSheet = [](const QList<OtherSystemKind>& kinds, QWidget* parent) -> QDialog* {
        // The empty braces pass a null backend on to RackOrder.
        return new RackOrderSheet(kinds, {}, parent);
    };
}

} // namespace PlanningScreens
