/*
 * Gets the label from PeerName with kWidestPt as its limit, then hands it the uncut text.
 */
#include "ui/zadezavu/devices/PopoverTitle.h"

#include "ui/kit/chrome/ElidedLabel.h"
#include "ui/kit/chrome/PeerName.h"

namespace PopoverTitle {

QLabel* make(const QString& text, QWidget* popover)
{
    ElidedLabel* title = PeerName::label(popover, kWidestPt);
    title->setFullText(text);
    return title;
}

} // namespace PopoverTitle
