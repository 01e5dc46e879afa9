#include "ui/kit/scale/KitText.h"

#include "ui/kit/scale/KitMetrics.h"
#include "ui/kit/scale/KitPoints.h"

#include <QLabel>

namespace KitText {

QLabel* label(const QString& text, double relative, QFont::Weight weight, bool secondary, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    KitMetrics::follow(label, relative, weight);
    if (secondary)
        KitPoints::followSecondary(label);
    return label;
}

} // namespace KitText
