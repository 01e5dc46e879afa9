#include "ui/planning/PlanningText.h"

#include "ui/kit/glyphs/SymbolGlyph.h"
#include "ui/kit/scale/KitMetrics.h"
#include "ui/kit/scale/KitPoints.h"
#include "ui/kit/scale/UIScale.h"

#include <QLabel>

namespace PlanningText {

QLabel* label(const QString& text, double size, bool secondary, QWidget* parent, bool wraps)
{
    auto* made = new QLabel(text, parent);
    made->setTextFormat(Qt::PlainText);
    made->setWordWrap(wraps);
    KitMetrics::follow(made, size);
    if (secondary)
        KitPoints::followSecondary(made);
    return made;
}

QLabel* symbol(const QString& name, const QColor& color, double points, QWidget* parent)
{
    auto* made = new QLabel(parent);
    UIScale::track(made, [made, name, color, points] {
        SymbolGlyph::show(made, name, color, KitPoints::px(made, points));
    });
    return made;
}

QLabel* symbol(const QString& name, QPalette::ColorRole role, double points, QWidget* parent)
{
    auto* made = new QLabel(parent);
    UIScale::track(made, [made, name, role, points] {
        SymbolGlyph::show(made, name, role, KitPoints::px(made, points));
    });
    return made;
}

} // namespace PlanningText
