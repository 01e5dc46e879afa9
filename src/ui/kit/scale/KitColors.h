#pragma once

#include <QColor>
#include <QList>
#include <QPalette>
#include <algorithm>
#include <cmath>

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

/// Relative luminance (sRGB), 0 for black to 1 for white.
inline double luminance(const QColor& c)
{
    const auto linear = [](double v) {
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}

/// Contrast ratio of two opaque colours, 1 to 21.
inline double contrast(const QColor& a, const QColor& b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

/// Text contrast every text meets against its background: 4.5, or 3 for large text.
inline constexpr double kTextContrast = 4.5;
inline constexpr double kLargeTextContrast = 3.0;

/// The colour as text on the background: itself when it stands out enough,
/// else the same hue made darker (on a light background) or lighter (on a
/// dark one) until it does.
inline QColor readable(const QColor& ink, const QColor& background, double ratio = kTextContrast)
{
    if (contrast(ink, background) >= ratio)
        return ink;
    const bool darken = luminance(background) > 0.18;
    float h = 0, sat = 0, light = 0, alpha = 0;
    ink.toHsl().getHslF(&h, &sat, &light, &alpha);
    QColor out = ink;
    for (int step = 1; step <= 40; ++step) {
        const double l = darken ? light * (1.0 - step / 40.0) : light + (1.0 - light) * step / 40.0;
        out = QColor::fromHslF(h, sat, float(std::clamp(l, 0.0, 1.0)), 1.0f);
        if (contrast(out, background) >= ratio)
            break;
    }
    return out;
}

inline bool isDark(const QPalette& palette)
{
    return palette.color(QPalette::Window).lightnessF() < 0.5;
}

/// A signal colour as text on the palette's window (or its base, for text in fields).
inline QColor ink(const QColor& color, const QPalette& palette, QPalette::ColorRole on = QPalette::Window)
{
    return readable(color, palette.color(on));
}

/// Text of lesser weight: the palette's text half-way to its background,
/// kept readable on it.
inline QColor secondary(const QPalette& palette)
{
    const QColor t = palette.color(QPalette::WindowText);
    const QColor b = palette.color(QPalette::Window);
    return readable(QColor::fromRgbF((t.redF() * 0.55 + b.redF() * 0.45),
                                     (t.greenF() * 0.55 + b.greenF() * 0.45),
                                     (t.blueF() * 0.55 + b.blueF() * 0.45)),
                    b);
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
    return QColor::fromRgb(isDark(palette) ? c.dark : c.light);
}

/// A named colour of the table ("teal", "indigo", …) in the palette's appearance; grey when unknown.
inline QColor named(const char* name, const QPalette& palette)
{
    for (const NamedColor& c : kIEMGroupPalette) {
        if (qstrcmp(c.name, name) == 0)
            return QColor::fromRgb(isDark(palette) ? c.dark : c.light);
    }
    return grey();
}

/// One text colour of the kit against the background it is drawn on.
struct ColorPair
{
    const char* name;
    QColor ink;
    QColor background;
    bool large = false; ///< large or bold text: 3:1 is enough
};

/// Every pair of text and background colour the kit draws from a palette:
/// the palette's own text roles, the secondary text, and each signal and
/// named colour as text on the window and on fields.
inline QList<ColorPair> pairs(const QPalette& p)
{
    const QColor window = p.color(QPalette::Window);
    const QColor base = p.color(QPalette::Base);
    QList<ColorPair> out{
        {"window text", p.color(QPalette::WindowText), window},
        {"field text", p.color(QPalette::Text), base},
        {"button text", p.color(QPalette::ButtonText), p.color(QPalette::Button)},
        {"selected text", p.color(QPalette::HighlightedText), p.color(QPalette::Highlight)},
        {"tip text", p.color(QPalette::ToolTipText), p.color(QPalette::ToolTipBase)},
        {"link", p.color(QPalette::Link), window},
        {"link in a field", p.color(QPalette::Link), base},
        {"secondary text", secondary(p), window},
        {"placeholder text", p.color(QPalette::PlaceholderText), window},
        {"placeholder in a field", p.color(QPalette::PlaceholderText), base},
    };
    const std::pair<const char*, QColor> signalColors[] = {{"green", green()},   {"yellow", yellow()},
                                                           {"orange", orange()}, {"red", red()},
                                                           {"blue", blue()},     {"grey", grey()}};
    for (const auto& [name, color] : signalColors) {
        out.append({name, ink(color, p), window});
        out.append({name, ink(color, p, QPalette::Base), base});
    }
    for (const NamedColor& c : kIEMGroupPalette)
        out.append({c.name, ink(named(c.name, p), p), window});
    return out;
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
