#include "ui/kit/scale/KitText.h"

#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"

#include <QLabel>

namespace KitText {

QLabel* label(const QString& text, double relative, QFont::Weight weight, bool secondary, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    UIScale::followText(label, relative, weight);
    if (secondary)
        KitLook::followSecondary(label);
    return label;
}

} // namespace KitText
