#pragma once

#include <QColor>
#include <QRectF>
#include <QStringList>

class QPainter;

/// The symbols of the family inspectors' section headers and footer
/// (receiver, meters, walk test, coordination, pending edits), part of
/// SymbolGlyph's table.
namespace InspectorGlyphs {

[[nodiscard]] QStringList names();
/// Draws the symbol into the square; false for a name it does not know.
bool paint(QPainter& painter, const QString& name, const QRectF& square, const QColor& color);

} // namespace InspectorGlyphs
