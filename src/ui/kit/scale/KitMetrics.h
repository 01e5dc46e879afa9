#pragma once

#include "ui/kit/scale/UIScale.h"

#include <QFont>
#include <QWidget>

/// Text sizes of the painted kit widgets, named relative to the body text
/// (caption = 10/13 of it), scaled through UIScale like every fixed size.
namespace KitMetrics {

inline constexpr double kTitle2 = 17.0 / 13.0;
inline constexpr double kTitle3 = 15.0 / 13.0;
inline constexpr double kCallout = 12.0 / 13.0;
inline constexpr double kCaption = 10.0 / 13.0;
inline constexpr double kCaption2 = 9.0 / 13.0;

[[nodiscard]] inline QFont font(const QWidget* widget, double relative, QFont::Weight weight = QFont::Normal)
{
    const double body = UIScale::baseFont().pointSizeF();
    return UIScale::font(widget, (body > 0 ? body : 10.0) * relative, weight);
}

/// Gives the widget this text size now and again whenever its scale may have
/// changed, so a widget built before it sits in its scaled root still follows it.
inline void follow(QWidget* widget, double relative, QFont::Weight weight = QFont::Normal)
{
    UIScale::track(widget, [widget, relative, weight] { widget->setFont(font(widget, relative, weight)); });
}

} // namespace KitMetrics
