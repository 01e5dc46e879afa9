#pragma once

#include <QColor>
#include <QIcon>
#include <QRectF>
#include <QString>

class QPainter;

/// The symbols of the main window (sidebar rows, toolbar buttons) by their
/// published names, drawn with QPainter so they take any colour and look
/// the same on every desktop. Names the kit draws go to SymbolGlyph; an
/// unknown name draws a small dot.
namespace ShellGlyph {

void paint(QPainter& painter, const QString& name, const QRectF& rect, const QColor& color);
[[nodiscard]] QIcon icon(const QString& name, const QColor& color, int size, double devicePixelRatio = 1.0);

} // namespace ShellGlyph
