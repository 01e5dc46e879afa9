#include "ui/zadezavu/devices/PopoverTitle.h"

#include "ui/kit/chrome/TextFit.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/shell/SidebarRow.h"

namespace PopoverTitle {

QLabel* make(const QString& text, QWidget* popover)
{
    auto* title = new ElidedLabel(text, popover);
    TextFit::allowShortening(title);
    UIScale::track(title, [title] { title->setNaturalWidthUpTo(UIScale::px(title, kWidestPt)); });
    return title;
}

} // namespace PopoverTitle
