#include "ui/frequency/FrequencyScreens.h"

#include "ui/frequency/CoordinationScreen.h"
#include "ui/main/ShellSlots.h"

namespace FrequencyScreens {

void install(ShellSlots& slots)
{
    slots.freqPages.insert(FreqPage::coordination, [](const ShellContext& c, QWidget* parent) -> QWidget* {
        return CoordinationScreen::embeddedPage(c.manager, parent);
    });
}

} // namespace FrequencyScreens
