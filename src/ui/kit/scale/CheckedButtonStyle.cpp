#include "ui/kit/scale/CheckedButtonStyle.h"

#include "ui/kit/scale/KitColors.h"

#include <QStyleOptionButton>
#include <QStyleOptionToolButton>

namespace {

/// The option with its button colour replaced, of its own type: the base
/// style reads a push button's flat and default features from it.
template<typename Option>
void drawTinted(const QStyle* base, QStyle::PrimitiveElement element, const Option& option,
                const QColor& button, QPainter* painter, const QWidget* widget)
{
    Option tinted = option;
    tinted.palette.setColor(QPalette::Button, button);
    base->drawPrimitive(element, &tinted, painter, widget);
}

} // namespace

CheckedButtonStyle::CheckedButtonStyle(QStyle* base)
    : QProxyStyle(base)
{
}

std::optional<QColor> CheckedButtonStyle::checkedButton(const QPalette& palette)
{
    if (!KitColors::isDark(palette))
        return std::nullopt;
    // From the window's colour rather than the button's: the base style
    // draws a button lighter than its colour, and the label stays readable.
    const QColor w = palette.color(QPalette::Window);
    const QColor h = palette.color(QPalette::Highlight);
    const auto mix = [](double a, double b) { return a * 0.6 + b * 0.4; };
    return QColor::fromRgbF(mix(w.redF(), h.redF()), mix(w.greenF(), h.greenF()), mix(w.blueF(), h.blueF()));
}

void CheckedButtonStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                       QPainter* painter, const QWidget* widget) const
{
    // Tool buttons draw their panel through the command button's, so one element covers both.
    const std::optional<QColor> tint =
        element == PE_PanelButtonCommand && option && (option->state & State_On)
            ? checkedButton(option->palette)
            : std::nullopt;
    if (!tint) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    if (const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option))
        drawTinted(baseStyle(), element, *button, *tint, painter, widget);
    else if (const auto* tool = qstyleoption_cast<const QStyleOptionToolButton*>(option))
        drawTinted(baseStyle(), element, *tool, *tint, painter, widget);
    else
        drawTinted(baseStyle(), element, *option, *tint, painter, widget);
}
