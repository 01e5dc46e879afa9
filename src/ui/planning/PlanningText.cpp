/*
 * Makes labels, symbols and sheet heads whose sizes are recomputed in UIScale::track callbacks, so
 * a change of scale reaches widgets that already exist.
 */
#include "ui/planning/PlanningText.h"

#include "ui/kit/glyphs/SymbolGlyph.h"
#include "ui/kit/scale/KitText.h"
#include "ui/kit/scale/UIScale.h"

#include <QBoxLayout>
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
        SymbolGlyph::show(label, name, color, UIScale::px(label, points));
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
    // Keeps the palette role rather than a colour resolved now; a stored colour would stay the
    // same after a switch between light and dark.
    UIScale::track(
        made, [made, name, role, points] { SymbolGlyph::show(made, name, role, UIScale::px(made, points)); });
    return made;
}

SheetHead sheetHead(const QString& title, double spacing, QWidget* parent)
{
    SheetHead head;
    head.box = new QWidget(parent);
    head.lines = new QVBoxLayout(head.box);
    // Copies the two pointers out of `head`, which is a local and gone by the time the callback
    // runs again.
    UIScale::track(head.box, [box = head.box, lines = head.lines, spacing] {
        const int margin = UIScale::px(box, 20);
        lines->setContentsMargins(margin, margin, margin, margin);
        lines->setSpacing(UIScale::px(box, spacing));
    });
    head.title = KitText::label(title, UIScale::kTitle2, QFont::Bold, false, head.box);
    // The title goes in first, so whatever a sheet adds to `lines` later stands below it.
    head.lines->addWidget(head.title);
    return head;
}

} // namespace PlanningText
