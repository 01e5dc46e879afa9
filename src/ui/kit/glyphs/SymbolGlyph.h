#pragma once

#include <QColor>
#include <QIcon>
#include <QPalette>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <functional>

class QLabel;
class QPainter;

/// The application's symbols by their published names ("chevron.right",
/// "exclamationmark.triangle.fill", "play.fill", "sidebar.left", …; names()
/// lists them), drawn with QPainter so they look the same on every desktop
/// and take any colour. The one set for every screen: a test walks the
/// source for symbol names and fails on one drawn nowhere here. An unknown
/// name draws nothing.
namespace SymbolGlyph {

/// Draws the symbol centred in rect, as large as fits.
void paint(QPainter& painter, const QString& name, const QRectF& rect, const QColor& color);
/// The symbol as an icon of the given size in device-independent pixels.
[[nodiscard]] QIcon icon(const QString& name, const QColor& color, int size, double devicePixelRatio = 1.0);
/// The symbol as an icon in a role of the application's palette, read each
/// time it is drawn: it follows a switch between light and dark, and its
/// disabled form takes the disabled colour of the role.
[[nodiscard]] QIcon icon(const QString& name, QPalette::ColorRole role);
/// Shows the symbol on the label, side pixels square, in a role of the
/// label's palette read again after every palette change (a switch between
/// light and dark), or in a fixed colour (a signal colour).
void show(QLabel* label, const QString& name, QPalette::ColorRole role, int side);
void show(QLabel* label, const QString& name, const QColor& color, int side);
/// In a colour worked out from the label's palette, again after every palette change.
void show(QLabel* label, const QString& name, std::function<QColor(const QPalette&)> ink, int side);
/// Whether the name is one of the drawn symbols.
[[nodiscard]] bool knows(const QString& name);
/// Every drawn symbol's name.
[[nodiscard]] QStringList names();

} // namespace SymbolGlyph
