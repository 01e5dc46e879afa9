/*
 * Builds the planning sheets' text and symbol labels and hands their sizing to the kit's follow
 * and track helpers, so neither kind is sized just once.
 */
#include "ui/planning/PlanningLabels.h"

#include "ui/kit/glyphs/SymbolGlyph.h"
#include "ui/kit/scale/KitMetrics.h"
#include "ui/kit/scale/KitPoints.h"
#include "ui/kit/scale/UIScale.h"

#include <QLabel>

namespace PlanningLabels {

QLabel* text(const QString& text, double size, bool secondary, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    KitMetrics::follow(label, size);
    if (secondary)
        KitPoints::followSecondary(label);
    return label;
}

void showSymbol(QLabel* label, const QString& name, const QColor& color, double points)
{
    // Captures by value, since the callback runs again after this call has returned.
    UIScale::track(label, [label, name, color, points] {
        SymbolGlyph::show(label, name, color, KitPoints::px(label, points));
    });
}

} // namespace PlanningLabels
