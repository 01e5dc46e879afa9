#pragma once

#include <QColor>
#include <QRectF>
#include <QStringList>

class QPainter;

/// The symbols of buttons and menus that start something (play and stop,
/// save into a tray, import, connect, the log, the country and scan menus,
/// a row's menu, a reply, charging and storage),
/// part of SymbolGlyph's table.
namespace ActionGlyphs {

[[nodiscard]] QStringList names();
/// Draws the symbol into the square; false for a name it does not know.
bool paint(QPainter& painter, const QString& name, const QRectF& square, const QColor& color);

} // namespace ActionGlyphs
