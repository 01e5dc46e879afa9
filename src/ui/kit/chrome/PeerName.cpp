#include "ui/kit/chrome/PeerName.h"

#include "ui/kit/chrome/ElidedLabel.h"
#include "ui/kit/chrome/TextFit.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"

namespace PeerName {

ElidedLabel* label(QWidget* parent, double widestPt)
{
    auto* name = new ElidedLabel(QString(), parent);
    follow(name, widestPt);
    return name;
}

void follow(ElidedLabel* label, double widestPt)
{
    TextFit::allowShortening(label);
    label->setTipWhileShortened(true);
    UIScale::track(label, [label, widestPt] { label->setNaturalWidthUpTo(UIScale::px(label, widestPt)); });
}

ElidedLabel* make(const QString& name, QWidget* parent, double relative, bool secondary, QFont::Weight weight)
{
    ElidedLabel* shown = label(parent);
    UIScale::followText(shown, relative, weight);
    if (secondary)
        KitLook::followInk(shown, KitColors::secondary);
    shown->setFullText(name);
    return shown;
}

} // namespace PeerName
