#include "ui/kit/chrome/PlainLabel.h"

#include "ui/kit/chrome/MeasuredLabel.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"

#include <QLabel>

namespace PlainLabel {

QLabel* make(const QString& text, QWidget* parent, double relative, bool secondary, QFont::Weight weight)
{
    auto* label = new MeasuredLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    UIScale::followText(label, relative, weight);
    if (secondary) {
        KitLook::followInk(label, KitColors::secondary);
    }
    return label;
}

} // namespace PlainLabel
