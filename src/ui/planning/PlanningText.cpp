#include "ui/planning/PlanningText.h"

#include "ui/kit/glyphs/SymbolGlyph.h"
#include "ui/kit/scale/KitMetrics.h"
#include "ui/kit/scale/KitPoints.h"
#include "ui/kit/scale/KitText.h"
#include "ui/kit/scale/UIScale.h"

#include <QLabel>

namespace PlanningText {

QLabel* label(const QString& text, double size, bool secondary, QWidget* parent, bool wraps)
{
    QLabel* made = KitText::label(text, size, QFont::Normal, secondary, parent);
    made->setWordWrap(wraps);
    return made;
}

void showSymbol(QLabel* label, const QString& name, const QColor& color, double points)
{
    UIScale::track(label, [label, name, color, points] {
        SymbolGlyph::show(label, name, color, KitPoints::px(label, points));
    });
}

QLabel* symbol(const QString& name, const QColor& color, double points, QWidget* parent)
{
    auto* made = new QLabel(parent);
    showSymbol(made, name, color, points);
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
