#pragma once

#include <QColor>
#include <QRectF>
#include <QStringList>

class QPainter;

/// The symbols of the device-family pages' strips, chips and headers (the
/// inspector switch, stepper chevrons, identify bulb, transmitter waves,
/// protocol-error bubble, group menu, charger bolt, tag and storage box),
/// part of SymbolGlyph's table.
namespace StripGlyphs {

[[nodiscard]] QStringList names();
/// Draws the symbol into the square; false for a name it does not know.
bool paint(QPainter& painter, const QString& name, const QRectF& square, const QColor& color);

} // namespace StripGlyphs
