#pragma once

#include <QColor>
#include <QRectF>
#include <QStringList>

class QPainter;

/// The symbols of the main window's sidebar, toolbar, banners, pills and
/// tile sections (sections, device families, stations, access), part of
/// SymbolGlyph's table.
namespace WindowGlyphs {

[[nodiscard]] QStringList names();
/// Draws the symbol into the square; false for a name it does not know.
bool paint(QPainter& painter, const QString& name, const QRectF& square, const QColor& color);

} // namespace WindowGlyphs
