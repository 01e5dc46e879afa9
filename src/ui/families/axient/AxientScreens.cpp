#include "ui/families/axient/AxientScreens.h"

#include "ui/families/axient/AxientView.h"
#include "ui/shell/ShellSlots.h"

namespace AxientScreens {

void install(ShellSlots& slots)
{
    slots.familyPages.insert(OtherSystemKind::axient, [](const ShellContext&, QWidget* parent) -> QWidget* {
        return new AxientScreen(parent);
    });
}

} // namespace AxientScreens
