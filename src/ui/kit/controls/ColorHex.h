#pragma once

#include <QColor>
#include <QString>
#include <optional>

/// The base station's colour text: "#" and six hexadecimal digits (RRGGBB).
namespace ColorHex {

/// The sRGB colour of a text such as " #00ff7F "; nothing unless exactly
/// six hexadecimal digits follow at most one "#".
[[nodiscard]] std::optional<QColor> color(const QString& hex);
/// "#RRGGBB" from the colour's sRGB components (× 255, halves away from
/// zero); nothing when the colour has no sRGB form. Opacity is ignored.
[[nodiscard]] std::optional<QString> hexString(const QColor& color);
/// The same from components in 0…1 (clamped); nothing for NaN.
[[nodiscard]] std::optional<QString> hexString(double red, double green, double blue);

} // namespace ColorHex
