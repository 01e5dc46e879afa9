/*
 * Fills two shell slots with factories, so installing builds no widget: the tab and the sheet are
 * made when their function is called.
 */
#include "ui/frequency/CoordinationScreens.h"

#include "coordination/live/PlenqoLive.h"
#include "foundation/settings/AppLanguage.h"
#include "ui/frequency/coordination/PlenqoImportSheet.h"
#include "ui/frequency/coordination/PlenqoLiveSettingsTab.h"
#include "ui/shell/ShellSlots.h"

namespace CoordinationScreens {

void install(ShellSlots& slots)
{
    // The title is a function as well, so L() picks the language when asked and not at
    // installation.
    slots.settingsTabs.append({70, [] { return L("Veebikoordineerimine", "Web coordination"); },
                               [](const ShellContext&, QWidget* parent) -> QWidget* {
                                   return new PlenqoLiveSettingsTab(PlenqoLive::shared(), parent);
                               }});
    slots.plenqoImportSheet = [](OtherSystemKind kind, QWidget* parent) -> QDialog* {
        return new PlenqoImportSheet(kind, parent);
    };
}

} // namespace CoordinationScreens
