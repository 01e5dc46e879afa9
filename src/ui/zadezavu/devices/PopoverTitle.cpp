#include "ui/zadezavu/devices/PopoverTitle.h"

#include "ui/shell/PeerName.h"
#include "ui/shell/SidebarRow.h"

namespace PopoverTitle {

QLabel* make(const QString& text, QWidget* popover)
{
    ElidedLabel* title = PeerName::label(popover, kWidestPt);
    title->setFullText(text);
    return title;
}

} // namespace PopoverTitle
