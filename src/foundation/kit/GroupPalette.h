#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

/// The palette of the application's device groups: the colour names in the
/// order they are offered, each with its display colour (sRGB, full opacity)
/// and its label. A name outside the palette, the empty one included, is
/// drawn and labelled as blue. Every view that draws a group (stripe,
/// header tint, swatch) and the LED colour it writes take it from here.
/// Pure functions, any thread.
namespace GroupPalette {

[[nodiscard]] const QStringList& names();
[[nodiscard]] QColor color(const QString& name);
/// In the current language.
[[nodiscard]] QString label(const QString& name);

} // namespace GroupPalette
