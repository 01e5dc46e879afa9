#include "ui/families/network/DanteScreens.h"

#include "foundation/families/OtherSystems.h"
#include "links/dante/network/DanteManager.h"
#include "ui/families/network/DanteScreen.h"
#include "ui/shell/ShellSlots.h"

void DanteScreens::install(ShellSlots& slots)
{
    slots.familyPages.insert(
        OtherSystemKind::dante, [](const ShellContext& context, QWidget* parent) -> QWidget* {
            return new DanteScreen(context.manager, DanteManager::shared(), OtherSystems::shared(), parent);
        });
}
