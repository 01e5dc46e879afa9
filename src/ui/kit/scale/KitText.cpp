#include "ui/kit/scale/KitText.h"

#include "ui/kit/chrome/MeasuredLabel.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"

#include <QFontDatabase>
#include <QLabel>
#include <QStringList>

namespace KitText {

QLabel* label(const QString& text, double relative, QFont::Weight weight, bool secondary, QWidget* parent)
{
    auto* label = new MeasuredLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    UIScale::followText(label, relative, weight);
    if (secondary)
        KitLook::followSecondary(label);
    return label;
}

QFont steadyDigits(QFont font)
{
    QStringList families = QFontDatabase::systemFont(QFontDatabase::FixedFont).families();
    families.append(QStringLiteral("monospace"));
    font.setFamilies(families);
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    return font;
}

void followDigits(QWidget* widget, double relative, QFont::Weight weight)
{
    UIScale::track(widget, "font", [widget, relative, weight] {
        widget->setFont(steadyDigits(UIScale::textFont(widget, relative, weight)));
    });
}

} // namespace KitText
