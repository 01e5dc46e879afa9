#pragma once

#include <QColor>
#include <QPalette>

/// The signal colours of the kit (status, alert levels, battery classes)
/// and the secondary text colour of a palette.
namespace KitColors {

inline QColor green()
{
    return QColor(52, 199, 89);
}
inline QColor yellow()
{
    return QColor(255, 204, 0);
}
inline QColor orange()
{
    return QColor(255, 149, 0);
}
inline QColor red()
{
    return QColor(255, 59, 48);
}
inline QColor blue()
{
    return QColor(0, 122, 255);
}
inline QColor grey()
{
    return QColor(142, 142, 147);
}

/// Text of lesser weight: the palette's text half-way to its background.
inline QColor secondary(const QPalette& palette)
{
    const QColor t = palette.color(QPalette::WindowText);
    const QColor b = palette.color(QPalette::Window);
    return QColor::fromRgbF((t.redF() * 0.55 + b.redF() * 0.45), (t.greenF() * 0.55 + b.greenF() * 0.45),
                            (t.blueF() * 0.55 + b.blueF() * 0.45));
}

inline QColor withAlpha(QColor c, double alpha)
{
    c.setAlphaF(float(alpha));
    return c;
}

/// The tint of an alert level: none for 0, orange for 1, red from 2.
inline QColor alert(int level, const QPalette& palette)
{
    if (level >= 2)
        return red();
    if (level == 1)
        return orange();
    return secondary(palette);
}

} // namespace KitColors
