#include "ui/zadezavu/devices/DeviceTableColumns.h"

#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"

#include <QLabel>

namespace DeviceTableColumns {

void sizeText(QLabel* label, const QWidget* scaleOf, double sizePt)
{
    QFont f = label->font();
    f.setPointSizeF(std::max(8.0, sizePt * UIScale::factorFor(scaleOf)));
    label->setFont(f);
}

QLabel* text(QWidget* parent, bool secondary)
{
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    // A blank column's title stays empty: measured in each new font all the same.
    UIScale::measureInItsFont(label);
    if (secondary)
        KitLook::followSecondary(label);
    return label;
}

} // namespace DeviceTableColumns
