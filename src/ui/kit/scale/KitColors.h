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

/// The twelve named colours that tell IEM groups apart, in their order
/// (blue, green, orange, pink, purple, teal, yellow, red, mint, indigo,
/// brown, cyan), each in a light and a dark appearance variant.
struct NamedColor
{
    const char* name;
    QRgb light;
    QRgb dark;
};
inline constexpr NamedColor kIEMGroupPalette[12] = {
    {"blue", qRgb(0, 122, 255), qRgb(10, 132, 255)},    {"green", qRgb(52, 199, 89), qRgb(48, 209, 88)},
    {"orange", qRgb(255, 149, 0), qRgb(255, 159, 10)},  {"pink", qRgb(255, 45, 85), qRgb(255, 55, 95)},
    {"purple", qRgb(175, 82, 222), qRgb(191, 90, 242)}, {"teal", qRgb(48, 176, 199), qRgb(64, 200, 224)},
    {"yellow", qRgb(255, 204, 0), qRgb(255, 214, 10)},  {"red", qRgb(255, 59, 48), qRgb(255, 69, 58)},
    {"mint", qRgb(0, 199, 190), qRgb(102, 212, 207)},   {"indigo", qRgb(88, 86, 214), qRgb(94, 92, 230)},
    {"brown", qRgb(162, 132, 94), qRgb(172, 142, 104)}, {"cyan", qRgb(50, 173, 230), qRgb(100, 210, 255)},
};

/// The IEM group colour at index (taken modulo 12) for a palette's appearance.
inline QColor iemGroupColor(int index, const QPalette& palette)
{
    const NamedColor& c = kIEMGroupPalette[((index % 12) + 12) % 12];
    return QColor::fromRgb(palette.color(QPalette::Window).lightnessF() < 0.5 ? c.dark : c.light);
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
