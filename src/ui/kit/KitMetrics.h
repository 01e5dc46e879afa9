#pragma once

#include <QApplication>
#include <QFont>
#include <QWidget>
#include <cmath>

/// Sizes of the painted kit widgets in points, scaled with the interface:
/// the scaled root's font carries the factor, so the ratio of a widget's
/// font to the application's font is the factor that applies to it.
namespace KitMetrics {

[[nodiscard]] inline double factor(const QWidget* widget)
{
    const double base = QApplication::font().pointSizeF();
    const double own = widget ? widget->font().pointSizeF() : base;
    if (!(base > 0) || !(own > 0))
        return 1.0;
    return own / base;
}

[[nodiscard]] inline double pt(const QWidget* widget, double points)
{
    return points * factor(widget);
}

[[nodiscard]] inline int px(const QWidget* widget, double points)
{
    return int(std::lround(pt(widget, points)));
}

/// The widget's font at a size relative to the application's body font
/// (1.0 = body), bold or semibold as asked.
[[nodiscard]] inline QFont font(const QWidget* widget, double relative, QFont::Weight weight = QFont::Normal)
{
    QFont f = widget ? widget->font() : QApplication::font();
    if (f.pointSizeF() > 0)
        f.setPointSizeF(f.pointSizeF() * relative);
    f.setWeight(weight);
    return f;
}

} // namespace KitMetrics
