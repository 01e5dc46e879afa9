#include "ui/coordination/CoordinationScreens.h"

#include "coordination/live/PlenqoLive.h"
#include "ui/coordination/PlenqoLiveSettingsTab.h"
#include "ui/main/ShellSlots.h"

namespace CoordinationScreens {

void install(ShellSlots& slots)
{
    slots.settingsView = [](const ShellContext&, QWidget* parent) -> QWidget* {
        return new PlenqoLiveSettingsTab(PlenqoLive::shared(), parent);
    };
}

} // namespace CoordinationScreens
