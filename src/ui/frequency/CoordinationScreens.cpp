#include "ui/frequency/CoordinationScreens.h"

#include "coordination/live/PlenqoLive.h"
#include "foundation/settings/AppLanguage.h"
#include "ui/frequency/coordination/PlenqoLiveSettingsTab.h"
#include "ui/shell/ShellSlots.h"

namespace CoordinationScreens {

void install(ShellSlots& slots)
{
    slots.settingsTabs.append({70, [] { return L("Veebikoordineerimine", "Web coordination"); },
                               [](const ShellContext&, QWidget* parent) -> QWidget* {
                                   return new PlenqoLiveSettingsTab(PlenqoLive::shared(), parent);
                               }});
}

} // namespace CoordinationScreens
