#pragma once

#include <QColor>
#include <QRectF>
#include <QStringList>

class QPainter;

/// The symbols of the frequency pages' rows and bars (locks, exclusions,
/// replacements, analysis findings), part of SymbolGlyph's table.
namespace FrequencyGlyphs {

[[nodiscard]] QStringList names();
/// Draws the symbol into the square; false for a name it does not know.
bool paint(QPainter& painter, const QString& name, const QRectF& square, const QColor& color);

} // namespace FrequencyGlyphs
