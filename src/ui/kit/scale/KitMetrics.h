#pragma once

#include "ui/kit/scale/UIScale.h"

#include <QFont>

class QWidget;

/// Text sizes of the painted kit widgets, named relative to the body text
/// (caption = 10/13 of it), scaled through UIScale like every fixed size.
namespace KitMetrics {

inline constexpr double kCaption = 10.0 / 13.0;
inline constexpr double kCaption2 = 9.0 / 13.0;

[[nodiscard]] inline QFont font(const QWidget* widget, double relative, QFont::Weight weight = QFont::Normal)
{
    const double body = UIScale::baseFont().pointSizeF();
    return UIScale::font(widget, (body > 0 ? body : 10.0) * relative, weight);
}

} // namespace KitMetrics
