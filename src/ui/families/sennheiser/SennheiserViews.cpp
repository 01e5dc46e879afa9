#include "ui/families/sennheiser/SennheiserViews.h"

#include "ui/families/sennheiser/SennheiserView.h"
#include "ui/kit/chrome/SoftBackground.h"
#include "ui/shell/ShellSlots.h"

void SennheiserViews::installPage(ShellSlots& slots)
{
    slots.hubPages[HubPage::sennheiser] = [](const ShellContext&, QWidget* parent) -> QWidget* {
        auto* page = new SennheiserView(parent);
        SoftBackground::apply(page);
        return page;
    };
}
