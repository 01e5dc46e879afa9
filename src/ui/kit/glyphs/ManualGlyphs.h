#pragma once

#include <QColor>
#include <QRectF>
#include <QStringList>

class QPainter;

/// The symbols of the built-in manual (chapter icons, notes, links, the way
/// back), part of SymbolGlyph's table.
namespace ManualGlyphs {

[[nodiscard]] QStringList names();
/// Draws the symbol into the square; false for a name it does not know.
bool paint(QPainter& painter, const QString& name, const QRectF& square, const QColor& color);

} // namespace ManualGlyphs
