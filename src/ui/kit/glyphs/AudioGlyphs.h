#pragma once

#include <QColor>
#include <QRectF>
#include <QStringList>

class QPainter;

/// The symbols of the audio interface rows (the rows' disclosure triangle
/// and the speaker that says whether audio passes), part of SymbolGlyph's
/// table.
namespace AudioGlyphs {

[[nodiscard]] QStringList names();
/// Draws the symbol into the square; false for a name it does not know.
bool paint(QPainter& painter, const QString& name, const QRectF& square, const QColor& color);

} // namespace AudioGlyphs
