#include "foundation/settings/Theme.h"

#include "foundation/settings/AppAppearance.h"

#include <QGuiApplication>
#include <algorithm>

namespace {

bool isDark(const QPalette& palette)
{
    return palette.color(QPalette::Window).lightness() < 128;
}

/// The palette dark colours come from: the application's own when it is dark
/// (ours, or a dark desktop theme), otherwise our dark palette.
QPalette darkSource()
{
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        const QPalette current = QGuiApplication::palette();
        if (isDark(current))
            return current;
    }
    return AppAppearance::darkPalette();
}

QColor lightGrey(double tone, double depth)
{
    // A tone that is not a number counts as none, so the grey stays valid.
    const double t = tone > 0.0 ? std::min(tone, 1.0) : 0.0;
    const double white = 1.0 - depth * t;
    return QColor::fromRgbF(white, white, white, 1.0);
}

} // namespace

namespace Theme {

ColorScheme currentScheme()
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return ColorScheme::light;
    return isDark(QGuiApplication::palette()) ? ColorScheme::dark : ColorScheme::light;
}

QColor background(ColorScheme scheme, double tone)
{
    if (scheme == ColorScheme::dark)
        return darkSource().color(QPalette::Window);
    return lightGrey(tone, 0.12);
}

QColor card(ColorScheme scheme, double tone)
{
    if (scheme == ColorScheme::dark)
        return darkSource().color(QPalette::Base);
    return lightGrey(tone, 0.06);
}

} // namespace Theme
